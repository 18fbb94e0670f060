#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPaintDevice;

// The printable page of a printer, in the printer's own pixels.
struct TPageGeometry {
    int Width = 0;
    int Height = 0;
    int Dpi = 0; // vertical dots per inch
};

// One print job: a device to draw on, page after page.
class TPrintJob {
public:
    virtual ~TPrintJob() = default;
    virtual QPaintDevice* Device() = 0;
    // Starts the next sheet.
    virtual bool NewPage() = 0;
    // Ends the job; false, with the reason, when it could not be finished.
    virtual bool End(QString& pvError) = 0;
    // Ends the job without printing it (its drawing has ended): nothing of
    // it reaches the paper or stays in a file.
    virtual void Abandon() = 0;
};

// The printers the kiosk can print to. There is always at least the built-in
// PDF printer, as a Windows machine always has its print-to-PDF printer.
class TPrinterLayer {
public:
    virtual ~TPrinterLayer() = default;
    virtual QStringList Printers() const = 0;
    // Empty when there is no printer at all.
    virtual QString DefaultPrinter() const = 0;
    virtual std::optional<TPageGeometry> PageGeometry(const QString& pvPrinter) const = 0;
    // pvTitle names the job (and the file of the PDF printer).
    virtual std::unique_ptr<TPrintJob> StartJob(const QString& pvPrinter, const QString& pvTitle,
                                                QString& pvError) = 0;
    // The file the last job went to, when it went to a file (the PDF
    // printer); empty for paper.
    virtual QString LastFile() const { return QString(); }
};

inline const QString BUILT_IN_PDF_PRINTER = QStringLiteral("Save as PDF");

// The built-in PDF printer: A4 pages at 300 dots per inch, each job a file in
// pvFolder named from the job's title and the time.
class TPdfPrinter final {
public:
    explicit TPdfPrinter(const QString& pvFolder) : FFolder(pvFolder) {}
    static TPageGeometry Geometry();
    std::unique_ptr<TPrintJob> StartJob(const QString& pvTitle, QString& pvError) const;
    // The file the last job wrote.
    const QString& LastFile() const { return FLastFile; }

private:
    QString FFolder;
    mutable QString FLastFile;
};

// Only the built-in PDF printer: what the command line prints to.
class TPdfPrinterLayer final : public TPrinterLayer {
public:
    explicit TPdfPrinterLayer(const QString& pvFolder) : FPdf(pvFolder) {}
    QStringList Printers() const override { return {BUILT_IN_PDF_PRINTER}; }
    QString DefaultPrinter() const override { return BUILT_IN_PDF_PRINTER; }
    std::optional<TPageGeometry> PageGeometry(const QString&) const override {
        return TPdfPrinter::Geometry();
    }
    std::unique_ptr<TPrintJob> StartJob(const QString&, const QString& pvTitle,
                                        QString& pvError) override {
        return FPdf.StartJob(pvTitle, pvError);
    }
    QString LastFile() const override { return FPdf.LastFile(); }

private:
    TPdfPrinter FPdf;
};
