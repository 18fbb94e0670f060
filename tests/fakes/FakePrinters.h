/*
 * Hands out print jobs that draw on one sheet in memory and store finished pages in the owning
 * ImagePrinters. A job keeps a reference to its owner, so the owner must outlive it.
 */
#pragma once

#include "platform/PrinterLayer.h"

#include <QImage>
#include <QList>
#include <QPainter>

// Printers that print onto images: a page of 1275 x 1650 pixels at 150 dots
// per inch (US letter), kept for the test to look at.
class ImagePrinters final : public TPrinterLayer {
public:
    QStringList Printers() const override { return Names; }
    QString DefaultPrinter() const override { return Names.value(0); }
    std::optional<TPageGeometry> PageGeometry(const QString& pvPrinter) const override {
        if (!PageReadable || !Names.contains(pvPrinter)) {
            return std::nullopt;
        }
        return TPageGeometry{1275, 1650, 150};
    }
    std::unique_ptr<TPrintJob> StartJob(const QString& pvPrinter, const QString& pvTitle,
                                        QString& pvError) override {
        // Noted before the refusal check, so refused jobs are listed too. A refusal also leaves
        // the pages of the previous job in place.
        Jobs.append(pvPrinter + QLatin1Char('|') + pvTitle);
        if (!JobRefusal.isEmpty()) {
            pvError = JobRefusal;
            return nullptr;
        }
        Pages.clear();
        return std::make_unique<Job>(*this);
    }

    QStringList Names = {QStringLiteral("Office")};
    bool PageReadable = true;
    QString JobRefusal;
    QString EndRefusal;
    QStringList Jobs;
    QList<QImage> Pages;
    bool Abandoned = false;

private:
    // The sheet is one image; a new page keeps a copy and wipes it.
    class Job final : public TPrintJob {
    public:
        explicit Job(ImagePrinters& pvOwner)
            : FOwner(pvOwner), FSheet(1275, 1650, QImage::Format_RGB32) {
            // 150 dots per inch divided by 0.0254 metres per inch is 5905.5, rounded to 5906,
            // which matches the resolution PageGeometry reports.
            FSheet.setDotsPerMeterX(5906);
            FSheet.setDotsPerMeterY(5906);
            FSheet.fill(Qt::white);
        }
        QPaintDevice* Device() override { return &FSheet; }
        bool NewPage() override {
            // The copy has pixels of its own, so wiping the sheet does not touch the stored page.
            FOwner.Pages.append(FSheet.copy());
            FSheet.fill(Qt::white);
            return true;
        }
        bool End(QString& pvError) override {
            // The last page has no NewPage after it, so it is stored here, even when EndRefusal
            // makes the job fail.
            FOwner.Pages.append(FSheet.copy());
            pvError = FOwner.EndRefusal;
            return pvError.isEmpty();
        }
        void Abandon() override {
            FOwner.Pages.clear();
            FOwner.Abandoned = true;
        }

    private:
        ImagePrinters& FOwner;
        QImage FSheet;
    };
};
