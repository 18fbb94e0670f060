/*
 * Checks a picture's name and header before its pixels are decoded, and reports refusals as text
 * for a person. One shared preparation step sets up the reader, so asking for a refusal and
 * reading the picture apply the same tests. Reading then goes on with that prepared reader,
 * shrinks to the wanted size and decodes. The deferred variant runs the same read on a pool thread
 * and queues the answer back to the application's thread.
 */
#include "support/OutsidePicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

namespace {
// The decoder a picture's name asks for; empty for anything that is not a
// photo (an SVG can read other files).
QByteArray FormatOfName(const QString& pvPath) {
    const QString lvSuffix = QFileInfo(pvPath).suffix().toLower();
    if (lvSuffix == QLatin1String("jpg") || lvSuffix == QLatin1String("jpeg") ||
        lvSuffix == QLatin1String("jpe")) {
        return "jpeg";
    }
    if (lvSuffix == QLatin1String("png") || lvSuffix == QLatin1String("bmp") ||
        lvSuffix == QLatin1String("gif")) {
        return lvSuffix.toLatin1();
    }
    return QByteArray();
}

// A reader pinned to the format of the name, or the reason there is none.
QString PrepareReader(QImageReader& pvReader, const QString& pvPath) {
    const QByteArray lvFormat = FormatOfName(pvPath);
    if (lvFormat.isEmpty()) {
        return pvPath + QStringLiteral(" is not a photo (JPEG, PNG, BMP or GIF)");
    }
    pvReader.setFileName(pvPath);
    pvReader.setFormat(lvFormat);
    pvReader.setDecideFormatFromContent(false);
    if (!pvReader.canRead()) {
        return pvPath + QStringLiteral(" is not a %1 picture: %2")
                            .arg(QString::fromLatin1(lvFormat.toUpper()), pvReader.errorString());
    }
    const QSize lvSize = pvReader.size();
    // An invalid size needs its own test, since -1 by -1 multiplies to 1 and would pass the limit.
    // The product is taken in 64 bits because two large sides overflow an int. 8000 by 5000 is
    // exactly the limit and passes.
    if (!lvSize.isValid() || qint64(lvSize.width()) * lvSize.height() > PICTURE_PIXEL_LIMIT) {
        return pvPath + QStringLiteral(" is too large a picture: %1 × %2 pixels (at most %3 "
                                       "megapixels)")
                            .arg(lvSize.width())
                            .arg(lvSize.height())
                            .arg(PICTURE_PIXEL_LIMIT / 1'000'000);
    }
    return QString();
}
} // namespace

QString OutsidePictureRefusal(const QString& pvPath) {
    QImageReader lvReader;
    return PrepareReader(lvReader, pvPath);
}

QImage ReadOutsidePicture(const QString& pvPath, const QSize& pvFit, QString& pvError) {
    QImageReader lvReader;
    pvError = PrepareReader(lvReader, pvPath);
    if (!pvError.isEmpty()) {
        return QImage();
    }
    lvReader.setAutoTransform(true);
    const QSize lvSize = lvReader.size();
    // Pictures are only ever shrunk, and an invalid pvFit means full size. With 4000 by 3000 and a
    // fit of 800 by 800, the decoder is asked for 800 by 600.
    if (pvFit.isValid() && (lvSize.width() > pvFit.width() || lvSize.height() > pvFit.height())) {
        lvReader.setScaledSize(lvSize.scaled(pvFit, Qt::KeepAspectRatio));
    }
    const QImage lvImage = lvReader.read();
    if (lvImage.isNull()) {
        pvError = pvPath + QStringLiteral(": ") + lvReader.errorString();
    }
    return lvImage;
}

void ReadOutsidePictureLater(QObject* pvReceiver, const QString& pvPath, const QSize& pvFit,
                             std::function<void(const QImage&, const QString& pvWhy)> pvDone) {
    QPointer<QObject> lvReceiver(pvReceiver);
    // The job holds its own copies of the path and size, because the caller's references may be
    // gone when it runs.
    QThreadPool::globalInstance()->start([lvReceiver, pvPath, pvFit, pvDone = std::move(pvDone)] {
        QString lvWhy;
        const QImage lvImage = ReadOutsidePicture(pvPath, pvFit, lvWhy);
        // The answer goes by the application, which outlives every window;
        // the receiver is only looked at there, on the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [lvReceiver, lvImage, lvWhy, pvDone] {
                if (lvReceiver) {
                    pvDone(lvImage, lvWhy);
                }
            },
            Qt::QueuedConnection);
    });
}
