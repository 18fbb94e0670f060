// Pictures from outside are read as what their names say and refused from
// their header when they would take the door seconds to decode.
#include "support/OutsidePicture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 20000 × 20000 is 400 million pixels, ten times the 40 megapixels allowed.
const QString HUGE_PNG = QStringLiteral(TALLYBOARD_FIXTURES "/pictures/Huge 20000x20000.png");

class OutsidePictures : public ::testing::Test {
protected:
    // The format is given apart from the name, so a test can save PNG bytes under a name that says
    // JPG or svg.
    QString Saved(const QString& pvName, const char* pvFormat, QSize pvSize = QSize(80, 60)) {
        QImage lvImage(pvSize, QImage::Format_RGB32);
        lvImage.fill(Qt::blue);
        const QString lvPath = FFolder.path() + QLatin1Char('/') + pvName;
        EXPECT_TRUE(lvImage.save(lvPath, pvFormat));
        return lvPath;
    }
    QTemporaryDir FFolder;
};

TEST_F(OutsidePictures, APictureIsReadAsItsNameSaysAndNoLargerThanItsPlace) {
    QString lvWhy;
    const QImage lvPhoto = ReadOutsidePicture(
        Saved(QStringLiteral("Ann.JPG"), "JPG", QSize(800, 600)), QSize(200, 200), lvWhy);
    EXPECT_EQ(lvWhy, QString());
    // 800 × 600 has to fit in 200 × 200: the width sets the scale of 1/4, and 600 / 4 gives 150.
    EXPECT_EQ(lvPhoto.size(), QSize(200, 150)) << "decoded at the size shown, proportions kept";

    // The svg holds good PNG bytes, so it is its name that gets it refused. A missing file gets
    // the same reason as one with the wrong contents.
    const struct {
        QString Path;
        const char* Why;
    } REFUSED[] = {
        {Saved(QStringLiteral("png inside.JPG"), "PNG"), "is not a JPEG picture"},
        {Saved(QStringLiteral("drawing.svg"), "PNG"), "is not a photo"},
        {FFolder.path() + QStringLiteral("/none.png"), "is not a PNG picture"},
        {HUGE_PNG, "is too large a picture: 20000 × 20000 pixels (at most 40 megapixels)"},
    };
    for (const auto& lvCase : REFUSED) {
        EXPECT_TRUE(ReadOutsidePicture(lvCase.Path, QSize(100, 100), lvWhy).isNull());
        EXPECT_TRUE(lvWhy.startsWith(lvCase.Path) && lvWhy.contains(QString::fromUtf8(lvCase.Why)))
            << lvWhy.toStdString();
        // The check that returns no picture must give word for word the reason that reading gave,
        // path included.
        EXPECT_EQ(OutsidePictureRefusal(lvCase.Path), lvWhy);
    }
}

} // namespace
