// The evacuation roll on paper: everyone in now, printed while the names
// are called.
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/gxControls.h"
#include "platform/PrinterLayer.h"
#include "reports/EvacuationRoll.h"
#include "reports/PrintSystem.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "voice/PlaySound.h"

#include <QLabel>

void TMainForm::PrintRollButtonClick() {
    const QString lvCaller = QStringLiteral("PrintRollButtonClick");
    LoggingSystemEnterProc(lvCaller);
    if (FPrintingRoll) {
        return; // one roll at a time: the pages answer the window while they go out
    }
    FPrintingRoll = true;
    PrintRollLabel->setText(QStringLiteral("Printing the roll..."));
    PrintRollLabel->adjustSize();
    PrintRollLabel->show();
    PrintRollLabel->repaint();
    const TEvacuationRoll lvRoll = EvacuationRollOf(FState.Register, FState.Settings,
                                                    FState.uvHomeDir, &FState.Officers, Now());
    // Errors are kept for the board: no dialog stops the roll call.
    TPrintSystemSettings lvPrint = PrintSystemSettings();
    QString lvError;
    lvPrint.PrintSystemErrorProc = [&lvError](const QString& pvText) {
        if (lvError.isEmpty()) {
            lvError = pvText;
        }
    };
    lvPrint.PrintSystemMessageProc = nullptr;
    std::unique_ptr<TPrintSystem> lvSystem = StartEvacuationRoll(
        lvRoll, QString(PRINT_SYSTEM_DESTINATION_PRINTER), FState.Settings, QString(), lvPrint);
    if (lvSystem) {
        lvSystem->PrinterClose(false);
        // The printer's own reason says more than the engine's heading.
        if (!lvSystem->PrintError().isEmpty()) {
            lvError = lvSystem->PrintError();
        }
    } else if (lvError.isEmpty()) {
        lvError = QStringLiteral("no printer");
    }
    QString lvShown;
    if (!lvError.isEmpty()) {
        lvShown = QStringLiteral("The roll was not printed: ") + lvError;
        FKiosk->Say(QStringLiteral("The roll was not printed"));
    } else {
        const QString lvFile = lvPrint.Printers ? lvPrint.Printers->LastFile() : QString();
        lvShown = QStringLiteral("Roll of %1 printed").arg(lvRoll.Members.size()) +
                  (lvFile.isEmpty() ? QString() : QStringLiteral(" to ") + lvFile);
    }
    LoggingSystemLogMessage(lvCaller, lvShown);
    PrintRollLabel->setText(lvShown);
    PrintRollLabel->adjustSize();
    FPrintingRoll = false;
}
