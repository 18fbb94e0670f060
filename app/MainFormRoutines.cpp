// The small routines of the main window that every command handler uses.
#include "app/MainForm.h"
#include "app/MemberPanel.h"
#include "attendance/KeystrokeAccess.h"
#include "kiosk/Door.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxCheckBox.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "platform/Clock.h"
#include "support/ApplicationsConstants.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"

#include <QFile>
#include <QPixmap>

// Gives the command handlers their shared helpers: focus, the selected member, keystroke access,
// colours and captions, and the enlarged photo. Handlers typically hide the search panel, ask
// CheckForKeystrokeAccess where a command is restricted, and end by giving the focus back to the
// members list. Most helpers only pass a state on to the widgets; the photo routines also depend
// on a duration setting and note in FState when the photo was enlarged. Focus is moved only while
// the window is visible.
void TMainForm::ReturnFocus() {
    if (isVisible()) {
        MembersListBox->setFocus();
    }
}

int TMainForm::SelectedMember() const {
    // Anything below zero from the list becomes 0, so callers have a single value for "no member":
    // -1 gives 0, while 57 stays 57.
    return qMax(0, GetMemberNumberFromList(*FListLines, MembersListBox->currentRow()));
}

void TMainForm::ErrorBeep() {
    FKiosk->Door().ErrorBeep();
}

void TMainForm::ClearProgressiveSearch() {
    KeySearchPanel1->hide();
}

// Reads the countdown flag afresh each time, so it can be called at any moment and in any order:
// red with a caption while a countdown is in use, blank silver otherwise.
void TMainForm::SetupUserInputPanel() {
    if (GetCountdownInUse()) {
        UserInputPanel->setText(QStringLiteral("User Input"));
        SetWidgetColours(UserInputPanel, NamedColour(clRed), NamedColour(clWhite));
    } else {
        UserInputPanel->setText(QString());
        SetWidgetColours(UserInputPanel, NamedColour(clSilver), NamedColour(clBlack));
    }
}

void TMainForm::UserInputChanged() {
    SetupUserInputPanel();
}

void TMainForm::UserInputPanelClick() {
    SetCountdownInUse(false);
}

// A development run passes without the keys being looked at; otherwise FServices.KeyState must be
// set, as it is dereferenced. On refusal the user has been told and the focus returned before
// false comes back, so the caller need only stop.
bool TMainForm::CheckForKeystrokeAccess(const QString& pvKeys) {
    if (DEVELOPMENT_RUN() || KeystrokeCombinationHeld(pvKeys, *FServices.KeyState)) {
        return true;
    }
    PopupError(QStringLiteral("This command requires keystroke combination to access"), nullptr,
               FState.Settings.uvSoundAwaitingReply);
    ReturnFocus();
    return false;
}

// Changes the settings shared by the custom dialogs, not a scale belonging to this window.
void TMainForm::SetDialogScale(double pvScale) {
    CustomDialogSettings().DialogIncreaseSize = pvScale;
}

void TMainForm::ApplyColours() {
    const TSettings& lvSettings = FState.Settings;
    SetWidgetColours(this, TColorToQColor(lvSettings.uvColourScreenBackground), Qt::white);
    SetWidgetColours(MembersListBox, TColorToQColor(lvSettings.uvColourMembersListBackground),
                     Qt::white);
    const QColor lvInfo = TColorToQColor(lvSettings.uvColourMemberInfoForeground);
    for (QObject* lvChild : MemberInfoPanel->children()) {
        if (auto* lvLabel = dynamic_cast<TgxLabel*>(lvChild)) {
            // An underlined font is what marks a label as a link, so the underline must be set
            // before the colours are applied. Only direct children of the panel are reached, not
            // widgets nested deeper.
            if (lvLabel->font().underline()) {
                SetWidgetColours(lvLabel, TColorToQColor(lvSettings.uvColourLinksBackground),
                                 TColorToQColor(lvSettings.uvColourLinksForeground));
            } else {
                SetWidgetTextColour(lvLabel, lvInfo);
            }
        } else if (auto* lvCheckBox = dynamic_cast<TgxCheckBox*>(lvChild)) {
            // The caption only: the box keeps its black tick on white.
            QPalette lvPalette = lvCheckBox->palette();
            lvPalette.setColor(QPalette::WindowText, lvInfo);
            lvCheckBox->setPalette(lvPalette);
        }
    }
}

// Two labels carry the same text and are sized to it, with the first kept in front of the second.
// Change them together, or the old name shows behind the new one.
void TMainForm::SetTitle(const QString& pvShedName) {
    TitleLabel1->setText(pvShedName);
    TitleLabel2->setText(pvShedName);
    TitleLabel1->adjustSize();
    TitleLabel2->adjustSize();
    TitleLabel1->raise();
}

void TMainForm::SetShedImage(const QString& pvFilename) {
    ShedImage->setPixmap(QPixmap(pvFilename));
}

void TMainForm::SetInformationLine(const QString& pvText) {
    InformationLabel->setText(pvText);
}

void TMainForm::SetSortButtonsVisible(bool pvFirstAid, bool pvAccess) {
    // Hidden buttons leave no gap in the row, so "1st Aid" takes the place
    // of a hidden "Access" by itself.
    SortButtons.at(SORT_FIRST_AID - 1)->setVisible(pvFirstAid);
    // The SORT_ constants count from 1 and the list from 0, hence the subtraction.
    SortButtons.at(SORT_ACCESS - 1)->setVisible(pvAccess);
}

void TMainForm::SetSearchLabelVisible(bool pvVisible) {
    SearchLabel->setVisible(pvVisible);
}

// A duration of 0 turns enlarging off altogether. Otherwise the tick count is stored as the moment
// the photo grew.
void TMainForm::GrowMemberImage() {
    if (FState.Settings.uvMembersLargeImageDurn == 0) {
        return;
    }
    MemberPanel->GrowPhoto();
    FState.uvMembersLargeImageTime = TheClock().TickCountMs();
}

void TMainForm::ShrinkMemberImage() {
    if (FState.Settings.uvMembersLargeImageDurn != 0) {
        MemberPanel->ShrinkPhoto();
    }
}

// Shrinks first, so that the photo grows from its normal size and its time starts again, even if
// it was already large.
void TMainForm::EnlargePhoto() {
    ShrinkMemberImage();
    GrowMemberImage();
}

void TMainForm::MemberPhotoImageClick() {
    ClearProgressiveSearch();
    if (MemberPanel->PhotoGrown()) {
        ShrinkMemberImage();
    } else {
        GrowMemberImage();
    }
}
