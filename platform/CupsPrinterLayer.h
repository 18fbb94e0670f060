#pragma once

#include "platform/PrinterLayer.h"

// The printers CUPS knows, and the built-in PDF printer, which is the default
// when CUPS has none. Without cupsd the CUPS list is empty and nothing waits.
class TCupsPrinterLayer final : public TPrinterLayer {
public:
    // pvPdfFolder: where the PDF printer writes its files.
    explicit TCupsPrinterLayer(const QString& pvPdfFolder) : FPdf(pvPdfFolder) {}
    QStringList Printers() const override;
    QString DefaultPrinter() const override;
    std::optional<TPageGeometry> PageGeometry(const QString& pvPrinter) const override;
    std::unique_ptr<TPrintJob> StartJob(const QString& pvPrinter, const QString& pvTitle,
                                        QString& pvError) override;
    QString LastFile() const override { return FLastWasPdf ? FPdf.LastFile() : QString(); }

private:
    TPdfPrinter FPdf;
    bool FLastWasPdf = false;
};
