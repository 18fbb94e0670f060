/*
 * Prints to PDF files in a folder. StartJob creates a new file under a free name and hands its
 * descriptor to a TPdfJob, whose QPdfWriter is the device the caller draws on. Geometry and the
 * job share one layout and resolution, so pages measured beforehand fit the pages written.
 */
#include "platform/PrinterLayer.h"

#include "support/ErrorBox.h"
#include "support/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>

#include <cerrno>
#include <fcntl.h>

namespace {
constexpr int PDF_DPI = 300;

QPageLayout PdfLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// Letters, digits, spaces, "-" and "_" only: a title never leads out of the
// folder.
QString PlainFileName(const QString& pvTitle) {
    QString lvName;
    for (const QChar lvChar : pvTitle.trimmed()) {
        // Spaces and other characters become "_": "Day 3/4" gives "Day_3_4". An empty title
        // becomes "Report", and names are cut at 80 characters.
        lvName += lvChar.isLetterOrNumber() || lvChar == u'-' ? lvChar : QChar(u'_');
    }
    return lvName.isEmpty() ? QStringLiteral("Report") : lvName.left(80);
}

// The PDF goes into a file the job made itself, new and private: never
// through a link put at its name.
QFile* OpenedOn(QFile& pvFile, int pvFd) {
    // AutoCloseHandle gives the descriptor to the QFile, which closes it when the job is
    // destroyed.
    pvFile.open(pvFd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    return &pvFile;
}

class TPdfJob final : public TPrintJob {
public:
    TPdfJob(const QString& pvFilename, int pvFd)
        : FFilename(pvFilename), FWriter(OpenedOn(FFile, pvFd)) {
        FWriter.setResolution(PDF_DPI);
        FWriter.setPageLayout(PdfLayout());
        FWriter.setCreator(QStringLiteral("Tallyboard"));
    }
    QPaintDevice* Device() override { return &FWriter; }
    bool NewPage() override { return FWriter.newPage(); }
    bool End(QString&) override { return true; }
    // Linux lets an open file be removed: the name goes now, the contents when the descriptor
    // closes.
    void Abandon() override { QFile::remove(FFilename); }

private:
    QString FFilename;
    // Must stay declared before FWriter, which is built on it and has to be destroyed first.
    QFile FFile;
    QPdfWriter FWriter;
};
} // namespace

TPageGeometry TPdfPrinter::Geometry() {
    // The page less 10 mm on each side: about 2244 by 3272 pixels at 300 dots per inch.
    const QRect lvPaint = PdfLayout().paintRectPixels(PDF_DPI);
    return {lvPaint.width(), lvPaint.height(), PDF_DPI};
}

std::unique_ptr<TPrintJob> TPdfPrinter::StartJob(const QString& pvTitle, QString& pvError) const {
    if (!MakePrivateFolder(FFolder)) {
        pvError = QStringLiteral("cannot create the folder ") + FFolder;
        return nullptr;
    }
    const QString lvStem = QDir(FFolder).filePath(
        PlainFileName(pvTitle) + QLatin1Char('_') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    // Two jobs in one second keep both files.
    for (int n = 1; n < 1000; ++n) {
        // The first try has no number, then come "_2", "_3" and so on up to "_999".
        FLastFile = lvStem + (n == 1 ? QString() : QLatin1Char('_') + QString::number(n)) +
                    QStringLiteral(".pdf");
        // O_EXCL makes the system test and create in one step, and fails with EEXIST if the name
        // is taken, even by a link.
        const int lvFd =
            ::open(QFile::encodeName(FLastFile).constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PRIVATE_FILE_MODE);
        if (lvFd >= 0) {
            return std::make_unique<TPdfJob>(FLastFile, lvFd);
        }
        // Only a taken name is worth another try; other errors, such as a full disk, end the loop.
        if (errno != EEXIST) {
            break;
        }
    }
    pvError =
        QStringLiteral("cannot create ") + FLastFile + QStringLiteral(": ") + LastSystemErrorText();
    return nullptr;
}
