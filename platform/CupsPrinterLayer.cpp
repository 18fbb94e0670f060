/*
 * Offers the CUPS printers and the built-in PDF printer under one interface, choosing between them
 * by name. PDF requests go to TPdfPrinter, while other names are looked up in Qt and printed by a
 * TCupsJob that owns its QPrinter.
 */
#include "platform/CupsPrinterLayer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {
class TCupsJob final : public TPrintJob {
public:
    TCupsJob(const QPrinterInfo& pvPrinter, const QString& pvTitle)
        : FPrinter(pvPrinter, QPrinter::HighResolution) {
        FPrinter.setDocName(pvTitle);
    }
    QPaintDevice* Device() override { return &FPrinter; }
    bool NewPage() override { return FPrinter.newPage(); }
    // Only reads the printer's state; on an error the reason goes into pvError.
    bool End(QString& pvError) override {
        if (FPrinter.printerState() == QPrinter::Error) {
            pvError = QStringLiteral("the printer reported an error");
            return false;
        }
        return true;
    }
    void Abandon() override { FPrinter.abort(); }

private:
    QPrinter FPrinter;
};
} // namespace

// The PDF printer is appended last, so the list is never empty.
QStringList TCupsPrinterLayer::Printers() const {
    QStringList lvNames = QPrinterInfo::availablePrinterNames();
    lvNames.append(BUILT_IN_PDF_PRINTER);
    return lvNames;
}

QString TCupsPrinterLayer::DefaultPrinter() const {
    const QString lvDefault = QPrinterInfo::defaultPrinterName();
    return lvDefault.isEmpty() ? BUILT_IN_PDF_PRINTER : lvDefault;
}

// Gives no geometry for an unknown printer or an empty printable area.
std::optional<TPageGeometry> TCupsPrinterLayer::PageGeometry(const QString& pvPrinter) const {
    if (pvPrinter == BUILT_IN_PDF_PRINTER) {
        return TPdfPrinter::Geometry();
    }
    const QPrinterInfo lvInfo = QPrinterInfo::printerInfo(pvPrinter);
    if (lvInfo.isNull()) {
        return std::nullopt;
    }
    // The same resolution mode as TCupsJob uses, so sizes measured here fit the pages a job
    // paints.
    QPrinter lvPrinter(lvInfo, QPrinter::HighResolution);
    const QRect lvPage = lvPrinter.pageLayout().paintRectPixels(lvPrinter.resolution());
    if (lvPage.isEmpty()) {
        return std::nullopt;
    }
    return TPageGeometry{lvPage.width(), lvPage.height(), lvPrinter.resolution()};
}

std::unique_ptr<TPrintJob> TCupsPrinterLayer::StartJob(const QString& pvPrinter,
                                                       const QString& pvTitle, QString& pvError) {
    // Set before the job starts, even if starting fails; LastFile then names a file only when the
    // latest request was for the PDF printer.
    FLastWasPdf = pvPrinter == BUILT_IN_PDF_PRINTER;
    if (FLastWasPdf) {
        return FPdf.StartJob(pvTitle, pvError);
    }
    const QPrinterInfo lvInfo = QPrinterInfo::printerInfo(pvPrinter);
    if (lvInfo.isNull()) {
        pvError = QStringLiteral("no printer named ") + pvPrinter;
        return nullptr;
    }
    return std::make_unique<TCupsJob>(lvInfo, pvTitle);
}
