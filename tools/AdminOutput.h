#pragma once

#include "platform/Clock.h"
#include "platform/PrinterLayer.h"
#include "reports/PrintSystemSettings.h"
#include "tools/TerminalProgress.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class TPrintSystem;

// "YYYY-MM-DD HH:MM", or a day alone at noon; invalid when it is neither. A
// minute that does not exist that night (the clock springs past it) is
// taken as the next one that does.
QDateTime AsOfFromText(const QString& pvText);

// The time the output counts as now, in force for its scope.
class TAsOf {
public:
    explicit TAsOf(const QDateTime& pvNow);
    ~TAsOf();
    TAsOf(const TAsOf&) = delete;
    TAsOf& operator=(const TAsOf&) = delete;

private:
    class TFixedClock final : public Clock {
    public:
        explicit TFixedClock(const QDateTime& pvNow) : FNow(pvNow) {}
        qint64 TickCountMs() const override { return 0; }
        QDateTime LocalNow() const override { return FNow; }

    private:
        QDateTime FNow;
    };
    TFixedClock FClock;
};

// An output of the print engine made in a folder of its own, then put
// where it was asked: a PDF through the built-in PDF printer, the files as
// the engine writes them. Progress goes to a terminal.
class TAdminPrintOutput {
public:
    explicit TAdminPrintOutput(const QString& pvHomeDir, const QString& pvShedImage);
    TAdminPrintOutput(const TAdminPrintOutput&) = delete;
    TAdminPrintOutput& operator=(const TAdminPrintOutput&) = delete;

    const TPrintSystemSettings& Settings() const { return FPrint; }
    // The name the engine writes its file under, in the folder of its own.
    QString WorkFile() const { return FWork.path() + QStringLiteral("/report"); }
    // Closes the print system and hands what it made to pvWrite. Answers
    // an exit status, having said what went wrong.
    int Deliver(TPrintSystem& pvSystem, const std::function<int(const QByteArray&)>& pvWrite);

private:
    QTemporaryDir FWork;
    TPdfPrinterLayer FPdf;
    TTerminalProgress FProgress;
    TPrintSystemSettings FPrint;
};

// The destination letter of a --format; pdf goes to the PDF printer.
QChar AdminDestinationOf(const QString& pvFormat);
