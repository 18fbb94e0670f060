// The music panel: the current track, the number of tracks, the volume and
// the change-track dialog, over the half-hourly music player.
#include "kiosk/KioskServices.h"
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"
#include "voice/MusicPlayer.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSlider>

// Builds the music panel and links it to the kiosk's music player. The player reports changes
// through OnChanged, which redraws the track and the count, while the slider and the Change button
// send the volume and the chosen track the other way. This method has to run before the others,
// because it sets FMusic and creates the widgets they use without testing them. The panel starts
// hidden and is shown by BuildMusicList once there are tracks.
QWidget* TMainForm::BuildMusicPanel(QWidget* pvParent) {
    FMusic = &FKiosk->Music();
    // The callback uses this form and its labels, so it must not be called before the labels below
    // exist or after the form has gone.
    FMusic->OnChanged = [this] { ShowMusicTrack(); };
    MusicPanel = new QWidget(pvParent);
    MusicPanel->setObjectName(QStringLiteral("MusicPanel"));
    auto* lvRow = new QHBoxLayout(MusicPanel);
    lvRow->setContentsMargins(AdjustforWindowsScaling(10), 0, 0, 0);
    CurrentTrackLabel = new TgxLabel(QString(), MusicPanel);
    CurrentTrackLabel->setObjectName(QStringLiteral("CurrentTrackLabel"));
    CurrentTrackLabel->setMinimumWidth(AdjustforWindowsScaling(220));
    TotalMusicLabel = new TgxPanel(MusicPanel);
    TotalMusicLabel->setObjectName(QStringLiteral("TotalMusicLabel"));
    TotalMusicLabel->OnClick = [this] { TotalMusicLabelClick(); };
    VolumeTrackBar = new QSlider(Qt::Horizontal, MusicPanel);
    VolumeTrackBar->setObjectName(QStringLiteral("VolumeTrackBar"));
    VolumeTrackBar->setRange(0, 100);
    VolumeTrackBar->setTickInterval(5);
    VolumeTrackBar->setTickPosition(QSlider::TicksBelow);
    // Keeps a click on the slider from taking the keyboard focus; the Change button is set the
    // same way.
    VolumeTrackBar->setFocusPolicy(Qt::NoFocus);
    VolumeTrackBar->setFixedWidth(AdjustforWindowsScaling(100));
    ChangeTrackButton = new TgxButton(QStringLiteral("Change"), MusicPanel);
    ChangeTrackButton->setObjectName(QStringLiteral("ChangeTrackButton"));
    ChangeTrackButton->setFocusPolicy(Qt::NoFocus);
    connect(ChangeTrackButton, &QPushButton::clicked, this, [this] { ChangeTrackButtonClick(); });
    // valueChanged is also sent when the code sets the value, which is why BuildMusicList blocks
    // signals first.
    connect(VolumeTrackBar, &QSlider::valueChanged, this, [this] { VolumeTrackBarChange(); });
    lvRow->addWidget(CurrentTrackLabel);
    lvRow->addWidget(TotalMusicLabel);
    lvRow->addWidget(VolumeTrackBar);
    lvRow->addWidget(ChangeTrackButton);
    MusicPanel->hide();
    return MusicPanel;
}

void TMainForm::ShowMusicTrack() {
    // With no tracks or no current one, the labels keep their earlier text.
    if (FMusic->Tracks().isEmpty() || FMusic->CurrentIndex() < 0) {
        return;
    }
    CurrentTrackLabel->setText(FMusic->CurrentTrack());
    TotalMusicLabel->setText(QString::number(FMusic->Tracks().size()) + QStringLiteral(" tracks"));
}

void TMainForm::BuildMusicList() {
    // The slider is set without saving: the setting is what it shows.
    {
        // Blocks signals only up to the closing brace, so later moves by the user still reach
        // VolumeTrackBarChange. A setting outside 0 to 100 is shown at the nearer end.
        const QSignalBlocker lvQuiet(VolumeTrackBar);
        VolumeTrackBar->setValue(FState.Settings.uvSoundMusicVolume);
    }
    FMusic->BuildMusicList();
    // ShowMusicTrack writes nothing while no track is current, so the count is written here. With
    // 12 tracks and index -1, the label reads "12 tracks".
    if (FMusic->CurrentIndex() < 0 && !FMusic->Tracks().isEmpty()) {
        TotalMusicLabel->setText(QString::number(FMusic->Tracks().size()) +
                                 QStringLiteral(" tracks"));
    }
    MusicPanel->setVisible(!FMusic->Tracks().isEmpty());
}

void TMainForm::TotalMusicLabelClick() {
    // Has the player build its list again; the slider is left as it stands.
    FMusic->BuildMusicList();
    ReturnFocus();
}

void TMainForm::VolumeTrackBarChange() {
    FMusic->SetVolume(VolumeTrackBar->value());
}

void TMainForm::ChangeTrackButtonClick() {
    const QString lvCaller = QStringLiteral("ChangeTrackButtonClick");
    LoggingSystemEnterProc(lvCaller);
    if (FMusic->Tracks().isEmpty()) {
        return;
    }
    ClearProgressiveSearch();
    auto* lvDialog = new TCustomDialogForm(nullptr, 350);
    lvDialog->setWindowTitle(QStringLiteral("Change Next Track"));
    lvDialog->SetText(QStringLiteral("Change next track"));
    auto* lvTracks = new QListWidget(lvDialog);
    lvTracks->setObjectName(QStringLiteral("TrackListBox"));
    lvTracks->addItems(FMusic->Tracks());
    // An index of -1 opens the list with no track selected.
    lvTracks->setCurrentRow(FMusic->CurrentIndex());
    lvTracks->setGeometry(DIALOG_MARGIN, lvDialog->TopOfUserArea, lvDialog->width() - 20,
                          AdjustforWindowsScaling(350));
    const TSettings& lvSettings = FState.Settings;
    lvDialog->SetupCountdownTimer(lvSettings.uvSoundAwaitingReply,
                                  lvSettings.uvSoundAwaitingTimedOut, 1);
    // The list is read before the dialog goes.
    int lvChosen = -1;
    // Runs as the dialog closes, while lvTracks still exists, and writes to the local lvChosen.
    // Any result but OK leaves it at -1, as does OK with no track selected, and the current choice
    // then stands.
    lvDialog->SetCallBackOnClose([&lvChosen, lvTracks](TCustomDialogForm*, int pvResult) {
        if (pvResult == mrOk) {
            lvChosen = lvTracks->currentRow();
        }
    });
    RunDialog(lvDialog);
    if (lvChosen >= 0) {
        FMusic->ChooseTrack(lvChosen);
    }
    ReturnFocus();
    LoggingSystemExitProc(lvCaller + QStringLiteral(", ") + FMusic->CurrentTrack());
}
