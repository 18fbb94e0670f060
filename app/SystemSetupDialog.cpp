/*
 * Shows the system settings in one scrolling dialog whose inputs are bound straight to the live
 * settings, with no working copy between. TSetupRows places the inputs and remembers them, so that
 * Run can close them all and so write them back before the settings are checked. Colours and the
 * shed image are set by their own click handlers, which count their changes on the dialog through
 * FDialog. Saving is on hold from the start of Run until EndSystemSetup is told how the dialog
 * ended.
 */
#include "app/SystemSetupDialog.h"

#include "kiosk/HeldEdits.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxCheckBox.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxSpinButton.h"
#include "register/SettingsFile.h"
#include "register/SystemSetupRules.h"
#include "support/ApplicationsConstants.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTimer>

#include <vector>

namespace {
const QString CRLF = QStringLiteral("\r\n");
constexpr int SETUP_WIDTH = 680;
constexpr int SCROLL_BOX_HEIGHT = 500;
constexpr int PANEL_BACKGROUND = 0x333333;

// Lays the rows out one under the other: the caption at the left, the input
// right-aligned.
class TSetupRows {
public:
    static constexpr int LABEL_GAP = 8;

    // Inputs end 45 pixels short of the given width: at a width of 640 the right edge is 595. The
    // pitch is measured on a throwaway label and edit, so a row has room for the taller of the two
    // in the current font.
    TSetupRows(QWidget* pvPanel, int pvWidth) : FPanel(pvPanel), FRight(pvWidth - 45) {
        FPitch = qMax(TgxLabel(QStringLiteral("Ag")).sizeHint().height(),
                      TgxEdit().sizeHint().height()) +
                 AdjustforWindowsScaling(3);
    }

    // Does not move FTop, so a control can be put on the same line. The caller moves on to the
    // next row.
    TgxLabel* Label(const QString& pvCaption) {
        auto* lvLabel = new TgxLabel(pvCaption, FPanel);
        lvLabel->adjustSize();
        lvLabel->move(10, FTop + 3);
        return lvLabel;
    }

    // Adds a caption and its edit, and moves down a row. The edit is returned so that the caller
    // can set options on it.
    TgxEdit* Edit(const QString& pvCaption, const QString& pvName, int pvWidth,
                  const TgxBinding& pvBinding, TgxVariableType pvKind, bool pvSpin = false) {
        TgxLabel* lvLabel = Label(pvCaption);
        auto* lvEdit = new TgxEdit(FPanel);
        lvEdit->setObjectName(pvName);
        // Room kept at the right of the edit for the spin button, so that edits with and without
        // one end within the same right edge.
        const int lvSpinWidth = pvSpin ? AdjustforWindowsScaling(15) + 1 : 0;
        // Must come before the width is worked out, which counts the digits of the value loaded
        // here.
        lvEdit->Setup(pvBinding, pvKind);
        int lvWidth = AdjustforWindowsScaling(pvWidth);
        if (pvKind == GX_INTEGER_NUMBER) {
            // Room for any sensible value, and a digit more than today's.
            lvWidth =
                qMax(lvWidth, lvEdit->WidthForDigits(qMax(6, int(lvEdit->text().size()) + 1)));
        }
        // Measured back from the right edge: with FRight at 595, a width of 80 and 16 for the spin
        // button, the edit starts at 499.
        lvEdit->setGeometry(FRight - lvWidth - lvSpinWidth, FTop, lvWidth,
                            lvEdit->sizeHint().height());
        if (pvSpin) {
            auto* lvSpin = new TgxSpinButton(FPanel);
            lvSpin->SetFocusControl(lvEdit);
        }
        // Run writes back the edits it finds in this list; one left out would lose what was typed.
        Edits.push_back(lvEdit);
        // A caption that wrapped to a second line pushes the next row down by the height it
        // gained.
        FTop += FPitch + KeepClearOf(lvLabel, lvEdit->x());
        return lvEdit;
    }

    // Built as Edit is, but the box is as wide as its own size hint and goes into Checks.
    TgxCheckBox* Check(const QString& pvCaption, const QString& pvName,
                       const TgxBinding& pvBinding) {
        TgxLabel* lvLabel = Label(pvCaption);
        auto* lvBox = new TgxCheckBox(FPanel);
        lvBox->setObjectName(pvName);
        lvBox->adjustSize();
        lvBox->move(FRight - lvBox->width(), FTop);
        lvBox->Setup(pvBinding, GX_CHECKBOX_BOOLEAN);
        Checks.push_back(lvBox);
        FTop += FPitch + KeepClearOf(lvLabel, lvBox->x());
        return lvBox;
    }

    // A caption that would reach its control wraps before it; answers the
    // height it gained, which the rows below move down by.
    int KeepClearOf(TgxLabel* pvLabel, int pvControlLeft) {
        // For a control at 400 and a caption at 10 the room is 382. A caption 500 wide is wrapped
        // to that, and if it grows from 20 high to 40 the answer is 20.
        const int lvRoom = pvControlLeft - LABEL_GAP - pvLabel->x();
        // With no room at all the caption is left on one line, as there is no width to wrap it to.
        if (pvLabel->geometry().right() + LABEL_GAP < pvControlLeft || lvRoom <= 0) {
            return 0;
        }
        const int lvHeight = pvLabel->height();
        pvLabel->setWordWrap(true);
        pvLabel->resize(lvRoom, pvLabel->heightForWidth(lvRoom));
        return qMax(0, pvLabel->height() - lvHeight);
    }

    QWidget* Panel() const { return FPanel; }
    int Right() const { return FRight; }
    // Handed out by reference so that Run can move past the rows it places itself.
    int& Top() { return FTop; }
    int Pitch() const { return FPitch; }

    // Plain pointers: the panel owns the widgets as their parent, so these lists are good for as
    // long as the panel lives.
    std::vector<TgxEdit*> Edits;
    std::vector<TgxCheckBox*> Checks;

private:
    QWidget* FPanel;
    int FRight;
    int FPitch = 0;
    int FTop = 10;
};

// A relative name is joined directly to the home directory, which must bring its own closing
// separator: C:/Kiosk/ and shed.jpg give C:/Kiosk/shed.jpg. An absolute path is shown as it
// stands.
QString ShedImageCaption(const QString& pvHomeDir, const QString& pvShedImage) {
    const bool lvFullPath = QDir::isAbsolutePath(pvShedImage);
    return QStringLiteral("Shed Image: ") + (lvFullPath ? pvShedImage : pvHomeDir + pvShedImage);
}
} // namespace

TSystemSetupDialog::TSystemSetupDialog(TKioskState& pvState, TKioskServices& pvServices)
    : FState(pvState), FServices(pvServices) {}

// Runs the dialog to its end and returns true if the user agreed to a restart; the restart itself
// is the caller's work.
bool TSystemSetupDialog::Run() {
    TSettings& s = FState.Settings;
    // Taken before any input exists, because values reach the live settings before they have been
    // checked.
    FState.SaveHold.Hold(QStringLiteral("System Setup"));
    auto* lvDialog = new TCustomDialogForm(nullptr, SETUP_WIDTH);
    // Lets the colour and image handlers reach the open dialog to count their changes.
    FDialog = lvDialog;
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->SetText(QStringLiteral("System Setup"));
    lvDialog->setWindowTitle(QStringLiteral("System Setup"));
    auto* lvScrollBox = new QScrollArea(lvDialog);
    lvScrollBox->setObjectName(QStringLiteral("SystemSettingsScrollBox"));
    lvScrollBox->setFrameShape(QFrame::NoFrame);
    // Below the heading, so that the icon covers no row.
    lvScrollBox->setGeometry(DIALOG_MARGIN, lvDialog->TopOfUserArea, lvDialog->width() - 20,
                             AdjustforWindowsScaling(SCROLL_BOX_HEIGHT));
    // Made without a parent, as setWidget below hands it over to the scroll area.
    auto* lvPanel = new QWidget;
    SetWidgetColours(lvPanel, TColorToQColor(PANEL_BACKGROUND), Qt::white);
    TSetupRows lvRows(lvPanel, lvScrollBox->width() - AdjustforWindowsScaling(20));

    lvRows.Edit(QStringLiteral("Shed Name"), QStringLiteral("ShedNameEdit"), 350, &s.uvShedName,
                GX_LONG_STRING);
    FShedImageLabel = lvRows.Label(ShedImageCaption(FState.uvHomeDir, s.uvShedImage));
    FShedImageLabel->setObjectName(QStringLiteral("ShedImageLabel"));
    auto* lvBrowse = new TgxButton(QStringLiteral("Browse"), lvPanel);
    lvBrowse->setObjectName(QStringLiteral("ShedImageBrowseButton"));
    lvBrowse->setGeometry(lvRows.Right() - AdjustforWindowsScaling(100), lvRows.Top(),
                          AdjustforWindowsScaling(100), AdjustforWindowsScaling(BUTTON_HEIGHT));
    connect(lvBrowse, &QPushButton::clicked, this, [this] { ChooseShedImage(); });
    // Label left the row where it was so that the button could share it; this moves past both.
    lvRows.Top() += lvRows.Pitch();
    lvRows.Edit(QStringLiteral("Maximum no. of Full Members"), QStringLiteral("MaxFullMembersEdit"),
                40, &s.uvMaxNumberFullMembers, GX_INTEGER_NUMBER, true);
    lvRows.Edit(QStringLiteral("Maximum no. of Social Members"),
                QStringLiteral("MaxSocialMembersEdit"), 40, &s.uvMaxNumberSocialMembers,
                GX_INTEGER_NUMBER, true);
    const QString DAYS[] = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                            QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                            QStringLiteral("Thursday"), QStringLiteral("Friday"),
                            QStringLiteral("Saturday")};
    // Days count from 1 for Sunday to 7 for Saturday, while the names count from 0, hence d - 1.
    // All seven boxes are bound to the one setting, told apart by d.
    for (int d = 1; d <= 7; ++d) {
        lvRows.Check(QStringLiteral("Shed open on ") + DAYS[d - 1],
                     QStringLiteral("ShedOpen") + DAYS[d - 1], TgxBinding(&s.uvShedOpenDays, d));
    }
    lvRows.Check(QStringLiteral("Auto log everyone out at end of day (via \"Shutdown\")"),
                 QStringLiteral("LogEveryoneOutCheckBox"), &s.uvLogEveryoneOut);
    lvRows.Edit(QStringLiteral("Tea Money Per Day (zero to switch off) $"),
                QStringLiteral("TeaMoneyPerDayEdit"), 40, &s.uvTeaMoneyPerDay, GX_INTEGER_NUMBER,
                true);
    lvRows.Edit(QStringLiteral("Auto close dialog boxes after (sec's)"),
                QStringLiteral("CountdownEdit"), 45, &s.DefaultCountdownMax, GX_INTEGER_NUMBER,
                true);
    lvRows.Edit(QStringLiteral("Display large member image when logging in/out for (m'sec's) "),
                QStringLiteral("LargeImageEdit"), 80, &s.uvMembersLargeImageDurn,
                GX_INTEGER_NUMBER);
    lvRows.Check(QStringLiteral("Use First Aid options"), QStringLiteral("UseFirstAidCheckBox"),
                 &s.uvUseFirstAid);
    // Paths and volume labels are taken exactly as typed.
    lvRows
        .Edit(QStringLiteral("Remote Machine Access path (blank to switch off)"),
              QStringLiteral("AccessPathEdit"), 190, &s.uvAccessFilename, GX_LONG_STRING)
        ->DoNotUseCaseConversion = true;
    lvRows.Edit(QStringLiteral("Number of backup disks (zero to switch off, not recommended)"),
                QStringLiteral("BackupDisksEdit"), 45, &s.uvBackupNumberBackups, GX_INTEGER_NUMBER,
                true);
    lvRows
        .Edit(QStringLiteral("Backup disk prefix"), QStringLiteral("BackupPrefixEdit"), 120,
              &s.uvBackupPrimaryName, GX_LONG_STRING)
        ->DoNotUseCaseConversion = true;
    lvRows.Check(QStringLiteral("Use Member Messages"), QStringLiteral("UseMessagesCheckBox"),
                 &s.uvUseMessages);
    lvRows.Check(QStringLiteral("Display News"), QStringLiteral("DisplayNewsCheckBox"),
                 &s.uvDisplayNews);
    lvRows.Edit(QStringLiteral("Flash news dur'n"), QStringLiteral("FlashNewsEdit"), 45,
                &s.uvFlashNewsMax, GX_INTEGER_NUMBER);
    lvRows.Edit(QStringLiteral("Bar Codes - minimum"), QStringLiteral("KeyCodeMinEdit"), 80,
                &s.uvKeyCodeMin, GX_INTEGER_NUMBER);
    lvRows.Edit(QStringLiteral("Bar Codes -  maximum"), QStringLiteral("KeyCodeMaxEdit"), 80,
                &s.uvKeyCodeMax, GX_INTEGER_NUMBER);
    lvRows.Edit(QStringLiteral("Scanner record prefix (ASCII value, requires scanner to be same)"),
                QStringLiteral("KeyCodePrefixEdit"), 80, &s.uvKeyCodePrefix, GX_INTEGER_NUMBER);
    lvRows.Edit(QStringLiteral("Scanner record suffix (ASCII value, requires scanner to be same)"),
                QStringLiteral("KeyCodeSuffixEdit"), 80, &s.uvKeyCodeSuffix, GX_INTEGER_NUMBER);
    lvRows.Edit(QStringLiteral("Scanner record time out (m'secs) (used if no prefix/suffix)"),
                QStringLiteral("KeyCodeTimeoutEdit"), 50, &s.uvKeyCodeTimeoutTicks,
                GX_INTEGER_NUMBER);
    lvRows.Edit(QStringLiteral("Scanner-minimum time between reads (sec's)"),
                QStringLiteral("SecondsBetweenReadsEdit"), 15, &s.uvSecondsSinceLastScanRead,
                GX_INTEGER_NUMBER, true);
    lvRows.Check(QStringLiteral("Call Jokes"), QStringLiteral("CallJokesCheckBox"), &s.uvCallJokes);
    lvRows.Check(QStringLiteral("Use progressive key search"),
                 QStringLiteral("ProgressiveSearchCheckBox"), &s.uvUseProgressiveSearch);
    lvRows.Edit(QStringLiteral("Progressive search key timout (m'secs)"),
                QStringLiteral("ProgressiveTimeoutEdit"), 65, &s.uvProgressiveSearchTimeoutTicks,
                GX_INTEGER_NUMBER);
    lvRows.Check(QStringLiteral("Display print previews NON modal (NOT recommended)"),
                 QStringLiteral("PreviewNonModalCheckBox"), &s.uvPrinterPreviewNonModally);
    lvRows.Check(QStringLiteral("Auto load Tallyboard with Windows"),
                 QStringLiteral("AutoLoadCheckBox"), &s.uvAutoLoadWithWindows);
    // One row for each entry of ColourSettings. References count from 1, so reference 3 is the
    // entry at index 2.
    for (int lvRef = 1; lvRef <= ColourSettings().size(); ++lvRef) {
        AddColourLabel(lvPanel, lvRef, lvRows.Right() - 10, lvRows.Top());
        lvRows.Top() += lvRows.Pitch();
    }
    // The panel has no layout, so it must be given its full size here for the area to scroll over
    // it. The 45 puts back what TSetupRows took off the width.
    lvPanel->resize(lvRows.Right() + 45, lvRows.Top() + 10);
    lvScrollBox->setWidget(lvPanel);

    lvDialog->SetupCountdownTimer(QString(), QString(), -1);
    int lvResult = lvDialog->ShowLockAndWait(false);
    // Each turn writes the inputs back, then checks the result. It ends when the user did not
    // press OK, when nothing was changed, or when the check finds no problem; otherwise the reason
    // is shown and the same dialog comes back with its entries.
    for (;;) {
        // The inputs are closed whatever the result was, Cancel included, so on leaving the loop
        // the live settings may hold values the user gave up.
        for (TgxCheckBox* lvBox : lvRows.Checks) {
            lvBox->Close();
        }
        // A field left as it was keeps its value exactly (trailing spaces
        // included): only what was edited is written back.
        for (TgxEdit* lvEdit : lvRows.Edits) {
            if (lvEdit->HasChanged()) {
                lvEdit->Close();
            }
        }
        // Without a change there is no check, so settings that were already on file cannot keep
        // the user in the dialog.
        if (lvResult != mrOk || lvDialog->ChangesMade == 0) {
            break;
        }
        const QString lvProblem = CheckSystemSettings(s);
        if (lvProblem.isEmpty()) {
            break;
        }
        LoggingSystemLogMessage(QStringLiteral("SystemSetup"),
                                QStringLiteral("refused: ") + lvProblem);
        PopupError(lvProblem + CRLF + CRLF +
                       QStringLiteral("Nothing is saved until it is put right."),
                   nullptr, s.uvSoundAwaitingReply);
        // The new result takes the place of the refused OK, so Cancel now leaves the loop.
        lvResult = lvDialog->ShowLockAndWait(true);
    }

    const bool lvChanged = lvDialog->ChangesMade != 0;
    // Told both whether anything changed and whether OK ended the dialog, since the live settings
    // alone cannot show which values were accepted.
    TSetupEnd lvEnd = EndSystemSetup(FState, lvChanged, lvResult == mrOk);
    if (!lvEnd.Saved) {
        PopupError(QStringLiteral("The changes could not be saved to the settings file: they "
                                  "hold until the kiosk restarts, and the next change tries "
                                  "again."),
                   nullptr, s.uvSoundAwaitingReply);
    }
    // The tests before the question stop it from being asked after a cancel, without a change, or
    // when saving failed. Answering No gives false, though the changes are saved.
    const bool lvRestart =
        lvChanged && lvResult == mrOk && lvEnd.Saved &&
        PopupAskYesNo(QStringLiteral("The system needs to restart for changes to take effect"),
                      QStringLiteral("Yes to restart, No to continue (changes are saved but may "
                                     "not take effect until a reboot)"),
                      nullptr, s.uvSoundAwaitingReply);
    // Cleared before the dialog closes, so that both handlers find null and not a widget that has
    // gone.
    FDialog = nullptr;
    FShedImageLabel = nullptr;
    lvDialog->CloseLock();
    // Comes last, when the dialog is closed and saving is no longer held up by it.
    RunHeldWork(lvEnd.Waiting);
    return lvRestart;
}

// Makes a panel look and act like a link. The click keeps the reference number, not a pointer to
// the colour, which is looked up afresh each time.
void TSystemSetupDialog::AddColourLabel(QWidget* pvPanel, int pvLabelRef, int pvWidth,
                                        int pvLineTop) {
    auto* lvLabel = new TgxPanel(pvPanel);
    lvLabel->setObjectName(QStringLiteral("ColourLabel") + QString::number(pvLabelRef));
    lvLabel->setText(ColourSettings().at(pvLabelRef - 1).Caption);
    QFont lvFont = lvLabel->font();
    lvFont.setUnderline(true);
    lvLabel->setFont(lvFont);
    lvLabel->setFrameShape(QFrame::NoFrame);
    lvLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lvLabel->setGeometry(10, pvLineTop, pvWidth, lvLabel->sizeHint().height());
    lvLabel->setCursor(Qt::PointingHandCursor);
    lvLabel->OnClick = [this, pvLabelRef] { ChooseColour(pvLabelRef); };
}

// Lets the user pick one colour. The setting is written here when the dialog ends with OK, and a
// reference without a setting is ignored.
void TSystemSetupDialog::ChooseColour(int pvLabelRef) {
    TColor* lvColour = ColourSettingOf(FState.Settings, pvLabelRef);
    if (!lvColour) {
        return;
    }
    auto* lvDialog = new TCustomDialogForm(nullptr, 500);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(QStringLiteral("Select Colour"));
    lvDialog->SetText(ColourSettings().at(pvLabelRef - 1).Caption);
    lvDialog->ColourSelectionPanel->show();
    lvDialog->ColourSelectionPointer = lvColour;
    lvDialog->SetupColourPanels(*lvColour);
    lvDialog->SetupCountdownTimer(QString(), QString(), -1);
    // The dialog frees itself later; its working colour is read at once.
    if (RunDialog(lvDialog) == mrOk) {
        *lvColour = lvDialog->ColourSelectionWorking;
        // A colour has no edit or box to count its change. Without this, Run would see nothing
        // changed and skip both the check and the restart question.
        if (FDialog) {
            ++FDialog->ChangesMade;
        }
    }
}

// An empty answer means no file was picked, and the present image stays. A picked path is stored
// just as it was returned and counted as a change, for the same reason as a colour.
void TSystemSetupDialog::ChooseShedImage() {
    const QString lvChosen =
        FServices.ChooseFile({QStringLiteral("Shed Image"), FState.uvHomeDir,
                              QStringLiteral("Shed Image (*.jpg *.jpeg *.png)"), false});
    if (lvChosen.isEmpty()) {
        return;
    }
    FState.Settings.uvShedImage = lvChosen;
    if (FDialog) {
        ++FDialog->ChangesMade;
    }
    if (FShedImageLabel) {
        FShedImageLabel->setText(QStringLiteral("Shed Image: ") + lvChosen);
        // The label has no layout to size it, so it must be fitted to the new path or a longer one
        // would be cut short.
        FShedImageLabel->adjustSize();
    }
}
