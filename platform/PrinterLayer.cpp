#include "platform/PrinterLayer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>

namespace {
constexpr int PDF_DPI = 300;

QPageLayout PdfLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// Letters, digits, spaces, "-" and "_" only: a title never leads out of the
// folder.
QString PlainFileName(const QString& pvTitle) {
    QString lvName;
    for (const QChar lvChar : pvTitle.trimmed()) {
        lvName += lvChar.isLetterOrNumber() || lvChar == u'-' ? lvChar : QChar(u'_');
    }
    return lvName.isEmpty() ? QStringLiteral("Report") : lvName.left(80);
}

class TPdfJob final : public TPrintJob {
public:
    explicit TPdfJob(const QString& pvFilename) : FFilename(pvFilename), FWriter(pvFilename) {
        FWriter.setResolution(PDF_DPI);
        FWriter.setPageLayout(PdfLayout());
        FWriter.setCreator(QStringLiteral("Tallyboard"));
    }
    QPaintDevice* Device() override { return &FWriter; }
    bool NewPage() override { return FWriter.newPage(); }
    bool End(QString&) override { return true; }
    void Abandon() override { QFile::remove(FFilename); }

private:
    QString FFilename;
    QPdfWriter FWriter;
};
} // namespace

TPageGeometry TPdfPrinter::Geometry() {
    const QRect lvPaint = PdfLayout().paintRectPixels(PDF_DPI);
    return {lvPaint.width(), lvPaint.height(), PDF_DPI};
}

std::unique_ptr<TPrintJob> TPdfPrinter::StartJob(const QString& pvTitle, QString& pvError) const {
    if (!QDir().mkpath(FFolder)) {
        pvError = QStringLiteral("cannot create the folder ") + FFolder;
        return nullptr;
    }
    const QString lvStem =
        QDir(FFolder).filePath(PlainFileName(pvTitle) + QLatin1Char('_') +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    // Two jobs in one second keep both files.
    FLastFile = lvStem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(FLastFile); ++n) {
        FLastFile = lvStem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".pdf");
    }
    return std::make_unique<TPdfJob>(FLastFile);
}
