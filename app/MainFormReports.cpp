// "Print Reports": the selection dialog, then the report to the preview, the
// printer, a text file or a CSV file.
#include "app/MainForm.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxCheckBox.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "library/gxEdit.h"
#include "library/gxSpinButton.h"
#include "platform/PrinterLayer.h"
#include "reports/PrintPreviewForm.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/ApplicationsConstants.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>

#include <map>

namespace {
// Lets the user pick a report, its options and an output, then makes the report and delivers it.
// PrintClick owns a TReportDialog, BuildReportDialog fills it with controls bound to its fields,
// and the loop in PrintClick runs the dialog until a report is chosen or the user gives up. The
// fields are then copied into a TReportChoice, which StartReport turns into a print system. The
// dialog stays open as the progress display until that system is closed, and only then is the
// result previewed or announced.
const QString CRLF = QStringLiteral("\r\n");

// The controls of the selection dialog and the values they are bound to.
struct TReportDialog {
    TCustomDialogForm* Dialog = nullptr;
    // Holds only the reports that AvailableReports offers under the present settings, so a kind
    // may be absent. Look it up with find, since operator[] would add a null button that
    // PrintClick's search would then call.
    std::map<TReportKind, QRadioButton*> Reports;
    QRadioButton* Outputs[4] = {};
    // From here to IncludeUnfinancial, the controls are given the addresses of these fields. The
    // struct must therefore stay where it is while the dialog is in use: a copy would not receive
    // what the user enters.
    TDateTime Month = 0;
    TDateTime Day = 0;
    int SkipDays = 14;
    TDateTime Since = 0;
    bool FullDetails = false;
    int FontSize = 10;
    bool IncludeUnfinancial = false;
    // Edits and Boxes gather the bound controls that PrintClick closes before it reads the fields.
    // A number edit or check box added to the dialog has to be put in here too; AddNumberEdit does
    // so for its own edits.
    QList<TgxEdit*> Edits;
    QList<TgxCheckBox*> Boxes;
};

// Names, captions and destinations share one index with TReportDialog::Outputs, so the order must
// agree in all of them. Index 2, for example, is "OutputFile", "Output to File" and the file
// destination. A fifth output also means changing the size of Outputs and both loops that count to
// 4.
const QString OUTPUT_NAMES[] = {QStringLiteral("OutputScreen"), QStringLiteral("OutputPrinter"),
                                QStringLiteral("OutputFile"), QStringLiteral("OutputCSV")};
const QString OUTPUT_CAPTIONS[] = {
    QStringLiteral("Output to Screen"), QStringLiteral("Output to Printer"),
    QStringLiteral("Output to File"), QStringLiteral("Output to CSV")};
const QChar OUTPUT_DESTINATIONS[] = {PRINT_SYSTEM_DESTINATION_SCREEN,
                                     PRINT_SYSTEM_DESTINATION_PRINTER,
                                     PRINT_SYSTEM_DESTINATION_FILE, PRINT_SYSTEM_DESTINATION_CSV};

int Scaled(int pvDesignSize) {
    return AdjustforWindowsScaling(pvDesignSize);
}

// Makes a picker for either whole dates or months and years, never both, as pvMonthsYears decides.
// pvValue is handed to the control as its bound variable, so it has to point to something that
// outlives this call, here a field of TReportDialog.
TgxDateTimePick* AddPicker(QWidget* pvParent, const QString& pvName, int pvLeft, int pvTop,
                           TDateTime* pvValue, bool pvMonthsYears) {
    auto* lvPick = new TgxDateTimePick(pvParent);
    lvPick->setObjectName(pvName);
    lvPick->SetUseTimes(false);
    lvPick->SetUseDates(!pvMonthsYears);
    lvPick->SetUseMonthsYears(pvMonthsYears);
    lvPick->SetPosition(pvLeft, pvTop);
    lvPick->Setup(pvValue, GX_REAL_NUMBER);
    return lvPick;
}

// Makes an integer edit with a spin button tied to it, and binds the edit to pvValue. The edit is
// also entered in pvDialog.Edits, which is how PrintClick finds it to close it before using the
// number.
TgxEdit* AddNumberEdit(TReportDialog& pvDialog, QWidget* pvParent, const QString& pvName,
                       int pvLeft, int pvTop, int* pvValue) {
    auto* lvEdit = new TgxEdit(pvParent);
    lvEdit->setObjectName(pvName);
    lvEdit->setGeometry(pvLeft, pvTop, Scaled(50), lvEdit->sizeHint().height());
    lvEdit->FitDigits(5);
    lvEdit->Setup(pvValue, GX_INTEGER_NUMBER);
    auto* lvSpin = new TgxSpinButton(pvParent);
    lvSpin->SetFocusControl(lvEdit);
    pvDialog.Edits.append(lvEdit);
    return lvEdit;
}

// Sets the starting values first, because the controls are bound to those fields as they are made.
// The layout then runs downwards: the reports box decides the dialog's width and where the outputs
// box begins, and the outputs box decides where the font size and the last check box go. The
// dialog is built but not shown.
void BuildReportDialog(TReportDialog& d, const TSettings& pvSettings, TDateTime pvNow) {
    d.Month = pvNow;
    d.Day = WholeDay(pvNow);
    d.Since = DefaultAttendanceSince(pvNow);
    d.FontSize = pvSettings.uvPrinterDefaultFontSize;

    TCustomDialogForm* lvDialog = new TCustomDialogForm(nullptr, 560);
    d.Dialog = lvDialog;
    lvDialog->setWindowTitle(QStringLiteral("Print Reports"));
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->SetText(QStringLiteral("Print Reports Selection"));
    // The choice is confirmed with the countdown's OK.
    lvDialog->OKButton->setEnabled(false);

    auto* lvReports = new QGroupBox(QStringLiteral("Select which report to be printed"), lvDialog);
    lvReports->setObjectName(QStringLiteral("ReportsGroupBox"));
    const int lvLine = Scaled(28);
    // The first row starts one line down, leaving room for the group's title. After the loop lvTop
    // is also the height of the box: with a line of 28 and three reports, the rows are at 28, 56
    // and 84 and the height is 112.
    int lvTop = lvLine;
    for (const TReportKind lvKind : AvailableReports(pvSettings)) {
        auto* lvRadio = new QRadioButton(ReportCaption(lvKind), lvReports);
        lvRadio->setObjectName(QStringLiteral("Report%1").arg(int(lvKind)));
        lvRadio->setLayoutDirection(Qt::RightToLeft); // the caption on the left
        lvRadio->setGeometry(10, lvTop, Scaled(240), Scaled(19));
        SetCheckBoxOnWhite(lvRadio);
        d.Reports[lvKind] = lvRadio;
        const int lvExtra = Scaled(280);
        // Only these kinds have an option of their own, placed on the same row as their button. A
        // kind that is not offered gets no control, and its field keeps the starting value.
        switch (lvKind) {
        case TReportKind::TotalTeaMoney:
            AddPicker(lvReports, QStringLiteral("TeaMonthPick"), lvExtra, lvTop, &d.Month, true);
            break;
        case TReportKind::LastLogonOnDay:
            AddPicker(lvReports, QStringLiteral("LogonDayPick"), lvExtra, lvTop, &d.Day, false);
            break;
        case TReportKind::LastActive: {
            auto* lvLabel = new TgxLabel(QStringLiteral("Skip dates within (days):"), lvReports);
            lvLabel->adjustSize();
            lvLabel->move(lvExtra, lvTop + 2);
            AddNumberEdit(d, lvReports, QStringLiteral("SkipDaysEdit"),
                          lvLabel->geometry().right() + 8, lvTop, &d.SkipDays);
            break;
        }
        case TReportKind::Attendance:
            AddPicker(lvReports, QStringLiteral("SincePick"), lvExtra, lvTop, &d.Since, false);
            break;
        case TReportKind::FirstAid: {
            auto* lvBox = new TgxCheckBox(lvReports);
            lvBox->setObjectName(QStringLiteral("FullDetailsCheckBox"));
            lvBox->setText(QStringLiteral("Full Details"));
            lvBox->setGeometry(lvRadio->geometry().right() + 20, lvTop, Scaled(220), Scaled(19));
            lvBox->Setup(&d.FullDetails, GX_CHECKBOX_BOOLEAN);
            SetCheckBoxOnWhite(lvBox);
            d.Boxes.append(lvBox);
            break;
        }
        default:
            break;
        }
        lvTop += lvLine;
    }
    // Wide enough for the pickers, which are wider here than the design's.
    int lvNeeded = 0;
    for (const QWidget* lvChild :
         lvReports->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The larger of the actual and the preferred width is taken, so a control not yet given
        // its full size still counts in full.
        lvNeeded =
            qMax(lvNeeded, lvChild->x() + qMax(lvChild->width(), lvChild->sizeHint().width()));
    }
    // The dialog is widened before the box is placed, since the box takes its width from it. If
    // the widest row ends at 600 and the dialog is narrower than 640, it becomes 640 and the box
    // 620, which leaves 20 to the right of that row.
    lvDialog->resize(qMax(lvDialog->width(), lvNeeded + 40), lvDialog->height());
    lvReports->setGeometry(10, lvDialog->TopOfUserArea + 10, lvDialog->width() - 20, lvTop);

    // A separate group box keeps these radio buttons apart from the reports: Qt makes buttons with
    // the same parent exclusive, so choosing an output does not clear the report.
    auto* lvOutputs = new QGroupBox(lvDialog);
    lvOutputs->setObjectName(QStringLiteral("OutputGroupBox"));
    int lvOutputTop = Scaled(10);
    for (int i = 0; i < 4; ++i) {
        auto* lvRadio = new QRadioButton(OUTPUT_CAPTIONS[i], lvOutputs);
        lvRadio->setObjectName(OUTPUT_NAMES[i]);
        lvRadio->setGeometry(10, lvOutputTop, Scaled(175), Scaled(19));
        SetCheckBoxOnWhite(lvRadio);
        d.Outputs[i] = lvRadio;
        lvOutputTop += lvLine;
    }
    // Outside a development run no output is ticked at first. PrintClick takes that as output to
    // the screen.
    d.Outputs[0]->setChecked(DEVELOPMENT_RUN());
    lvOutputs->setGeometry(10, lvReports->geometry().bottom() + 10, Scaled(200), lvOutputTop);

    const int lvRight = lvOutputs->geometry().right() + 20;
    auto* lvSizeLabel = new TgxLabel(QStringLiteral("Default Font Size:"), lvDialog);
    lvSizeLabel->adjustSize();
    lvSizeLabel->move(lvRight, lvOutputs->y() + 10);
    AddNumberEdit(d, lvDialog, QStringLiteral("FontSizeEdit"), lvSizeLabel->geometry().right() + 8,
                  lvOutputs->y() + 8, &d.FontSize);
    auto* lvUnfinancial = new TgxCheckBox(lvDialog);
    lvUnfinancial->setObjectName(QStringLiteral("IncludeUnfinancialCheckBox"));
    lvUnfinancial->setText(QStringLiteral("Include \"Unfinancial\" members"));
    lvUnfinancial->adjustSize();
    lvUnfinancial->move(lvRight, lvSizeLabel->geometry().bottom() + 15);
    lvUnfinancial->Setup(&d.IncludeUnfinancial, GX_CHECKBOX_BOOLEAN);
    SetCheckBoxOnWhite(lvUnfinancial);
    d.Boxes.append(lvUnfinancial);
}
} // namespace

void TMainForm::PrintClick() {
    const TSettings& lvSettings = FState.Settings;
    const TMemberRegister& lvRegister = FState.Register;
    // A refusal has already shown its message and returned the focus, so nothing is left to do
    // here.
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysPrintReports)) {
        return;
    }
    ClearProgressiveSearch();
    // One reading of the clock serves both the dialog's starting dates and the report, so the two
    // agree even if the dialog is left open past midnight.
    const TDateTime lvNow = Now();
    TReportDialog d;
    BuildReportDialog(d, lvSettings, lvNow);
    d.Dialog->SetupCountdownTimer(lvSettings.uvSoundAwaitingReply,
                                  lvSettings.uvSoundAwaitingTimedOut, 3);
    TReportChoice lvChoice;
    bool lvShown = false;
    // Repeats until a report is chosen; any result other than mrOk ends the command. OK without a
    // report shows an error and then the same dialog again, with what was entered still in it.
    for (;;) {
        const int lvResult = d.Dialog->ShowLockAndWait(lvShown);
        lvShown = true;
        if (lvResult != mrOk) {
            d.Dialog->CloseLock();
            ReturnFocus();
            return;
        }
        for (TgxEdit* lvEdit : std::as_const(d.Edits)) {
            lvEdit->Close();
        }
        for (TgxCheckBox* lvBox : std::as_const(d.Boxes)) {
            lvBox->Close();
        }
        const auto lvChosen =
            std::find_if(d.Reports.begin(), d.Reports.end(),
                         [](const auto& pvReport) { return pvReport.second->isChecked(); });
        if (lvChosen != d.Reports.end()) {
            lvChoice.Kind = lvChosen->first;
            break;
        }
        PopupError(QStringLiteral("Please choose a report."), nullptr,
                   lvSettings.uvSoundAwaitingReply);
    }
    // The screen stands unless a ticked button says otherwise, which covers the case of no output
    // chosen.
    QChar lvDestination = PRINT_SYSTEM_DESTINATION_SCREEN;
    for (int i = 0; i < 4; ++i) {
        if (d.Outputs[i]->isChecked()) {
            lvDestination = OUTPUT_DESTINATIONS[i];
        }
    }
    lvChoice.Month = d.Month;
    lvChoice.Day = d.Day;
    lvChoice.SkipDays = d.SkipDays;
    lvChoice.Since = d.Since;
    lvChoice.FullDetails = d.FullDetails;
    lvChoice.IncludeUnfinancial = d.IncludeUnfinancial;
    // A font size of zero or less falls back to the setting: 0 gives the default size, 12 stays
    // 12.
    lvChoice.FontSize = d.FontSize > 0 ? d.FontSize : lvSettings.uvPrinterDefaultFontSize;
    lvChoice.Member = SelectedMember();
    // The log history is about one member, so with nobody selected the command ends without a
    // report. As on every way out once the dialog has been shown, its lock is closed and the focus
    // given back.
    if (lvChoice.Kind == TReportKind::LogHistory && lvChoice.Member == 0) {
        d.Dialog->CloseLock();
        ReturnFocus();
        return;
    }
    // The report's own print settings: the folder chosen is for this report only.
    TPrintSystemSettings lvPrint = PrintSystemSettings();
    if (lvDestination == PRINT_SYSTEM_DESTINATION_FILE ||
        lvDestination == PRINT_SYSTEM_DESTINATION_CSV) {
        const QString lvFolder = FServices.ChooseFile(
            {QStringLiteral("Folder for the report"), FState.uvHomeDir, QString(), true});
        // An empty path means no folder was chosen, and the whole command is dropped before a
        // report is started.
        if (lvFolder.isEmpty()) {
            d.Dialog->CloseLock();
            ReturnFocus();
            return;
        }
        lvPrint.PrintSystemFileOutputDirectory = lvFolder;
    }
    // The dialog stays while the report is made and sent, its countdown going
    // silently: its heading says how far the pages have gone, and Cancel
    // abandons them.
    d.Dialog->SetupCountdownTimer(QString(), QString(), 2);
    // The report may outlive the dialog (a preview left open prints later).
    const QPointer<TCustomDialogForm> lvShowing = d.Dialog;
    lvPrint.PrintSystemMessageProc = [lvShowing](const QString& pvText, QChar) {
        if (lvShowing && lvShowing->isVisible()) {
            lvShowing->SetText(InertMarkup(pvText));
        }
    };
    // Cancel counts only while the dialog is still on show. Once it is closed or destroyed the
    // answer is false, so a preview that prints later is not stopped by it.
    lvPrint.PrintSystemCancelled = [lvShowing] {
        return lvShowing && lvShowing->isVisible() && lvShowing->Result() == mrCancel;
    };
    std::unique_ptr<TPrintSystem> lvSystem = StartReport(
        lvChoice, QString(lvDestination), lvRegister, lvSettings, lvNow, QString(), lvPrint);
    // The system is closed before the dialog, so that progress and Cancel still work during this
    // step. StartReport can return null, which is why the pointer is tested here and again below.
    if (lvSystem) {
        lvSystem->PrinterClose(true);
    }
    d.Dialog->CloseLock();
    if (!lvSystem || lvSystem->Cancelled()) {
        ReturnFocus();
        return;
    }
    if (lvDestination == PRINT_SYSTEM_DESTINATION_SCREEN) {
        // The preview takes over the print system, and lvSystem is empty from here on. The other
        // branches use it, but they do not run after this one.
        auto* lvPreview = new TPrintPreviewForm(std::move(lvSystem));
        lvPreview->ShowCountdown(lvSettings.uvSoundAwaitingReply, 3);
        if (lvSettings.uvPrinterPreviewNonModally) {
            lvPreview->show();
        } else {
            lvPreview->ShowModalAndWait();
        }
    } else if (lvDestination == PRINT_SYSTEM_DESTINATION_PRINTER) {
        // Only paper and file outputs are announced. The message for a file or CSV is held back
        // when OutputError has text, so a failed report is not said to have been sent.
        SayWhereThePdfWent(*lvSystem, lvSettings.uvSoundAwaitingReply);
    } else if (lvSystem->OutputError().isEmpty()) {
        PopupOk(QStringLiteral("Report sent to ") + InertMarkup(lvSystem->OutputFilename) + CRLF +
                    CRLF,
                nullptr, lvSettings.uvSoundAwaitingReply);
    }
    ReturnFocus();
}
