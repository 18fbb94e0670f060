/*
 * Turns command-line text into a moment and a print destination, and runs the print engine in a
 * temporary folder. TAdminPrintOutput supplies the settings the engine starts with; Deliver then
 * closes the engine, finds the file it made and passes the bytes to the caller's writer. Deliver
 * has to be called while the object lives, because the folder goes with it.
 */
#include "tools/AdminOutput.h"

#include "reports/PrintSystem.h"
#include "tools/AdminHome.h"

#include <QFile>

QDateTime AsOfFromText(const QString& pvText) {
    const QStringList lvParts = pvText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDate lvDay = QDate::fromString(lvParts.value(0), QStringLiteral("yyyy-MM-dd"));
    const QTime lvTime = lvParts.size() == 1
                             ? QTime(12, 0)
                             : QTime::fromString(lvParts.value(1), QStringLiteral("HH:mm"));
    if (!lvDay.isValid() || !lvTime.isValid() || lvParts.size() > 2) {
        return QDateTime();
    }
    constexpr int MINUTES_A_CLOCK_CAN_SPRING = 180;
    // Both tests are needed, since Qt may answer a skipped time as invalid or move it to another
    // time. If clocks jump from 02:00 to 03:00, 02:30 fails until lvLater is 30, and 03:00 is
    // returned.
    for (int lvLater = 0; lvLater <= MINUTES_A_CLOCK_CAN_SPRING; ++lvLater) {
        const QDateTime lvWhen(lvDay, lvTime.addSecs(60 * lvLater));
        if (lvWhen.isValid() && lvWhen.time() == lvTime.addSecs(60 * lvLater)) {
            return lvWhen;
        }
    }
    return QDateTime();
}

TAsOf::TAsOf(const QDateTime& pvNow) : FClock(pvNow) {
    SetClock(&FClock);
}

// Sets no clock rather than the one set before, so two of these must not be nested.
TAsOf::~TAsOf() {
    SetClock(nullptr);
}

// FPdf is built from FWork's path, so FWork must stay declared before it. FPrint keeps a pointer
// to FPdf and a lambda holding this, so the object must outlive the print system that uses them.
TAdminPrintOutput::TAdminPrintOutput(const QString& pvHomeDir, const QString& pvShedImage)
    : FPdf(FWork.path()) {
    FPrint.Printers = &FPdf;
    FPrint.CloseWaitMs = 0;
    FPrint.PrintSystemUseIntelligentFF = true;
    FPrint.PrintSystemLogRawPrintout = false;
    FPrint.PrintSystemFileOutputDirectory = FWork.path();
    FPrint.PrintSystemLogoFile = pvHomeDir + pvShedImage;
    FPrint.PrintSystemMessageProc = [this](const QString& pvText, QChar) {
        FProgress.Show(pvText);
    };
}

int TAdminPrintOutput::Deliver(TPrintSystem& pvSystem,
                               const std::function<int(const QByteArray&)>& pvWrite) {
    // Closing comes first, so that the errors tested and the file read below are those of a
    // finished output.
    pvSystem.PrinterClose(false);
    if (!pvSystem.OutputError().isEmpty() || !pvSystem.PrintError().isEmpty()) {
        return ADMIN_OUTPUT_FAILED;
    }
    const QString lvMade = pvSystem.PrinterDestination == PRINT_SYSTEM_DESTINATION_PRINTER
                               ? FPdf.LastFile()
                               : pvSystem.OutputFilename;
    QFile lvFile(lvMade);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        AdminSay(QStringLiteral("the output was not made: ") + lvFile.errorString());
        return ADMIN_OUTPUT_FAILED;
    }
    return pvWrite(lvFile.readAll());
}

QChar AdminDestinationOf(const QString& pvFormat) {
    if (pvFormat == QLatin1String("csv")) {
        return PRINT_SYSTEM_DESTINATION_CSV;
    }
    if (pvFormat == QLatin1String("text")) {
        return PRINT_SYSTEM_DESTINATION_FILE;
    }
    if (pvFormat == QLatin1String("html")) {
        return PRINT_SYSTEM_DESTINATION_HTML;
    }
    // ParseRequest lets only "pdf" through to here; a format added there without a case above
    // would become a PDF.
    return PRINT_SYSTEM_DESTINATION_PRINTER;
}
