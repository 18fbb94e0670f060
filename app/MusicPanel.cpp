/*
 * Puts a small set of controls over a TMusicPlayer, which owns the tracks and the current index.
 * Commands go from the controls to the player, and news of a change comes back through its
 * OnChanged callback to ShowTrack, so the labels follow the player. BuildMusicList must be called
 * once after construction, as the panel starts hidden and is shown there if tracks are found.
 * Reading the folder by a click and changing the track both end in Done, which lets the owner put
 * its own state back.
 */
#include "app/MusicPanel.h"

#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"
#include "voice/MusicPlayer.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

TMusicPanel::TMusicPanel(TMusicPlayer& pvMusic, const TSettings& pvSettings, QWidget* pvParent)
    : QWidget(pvParent), FMusic(pvMusic), FSettings(pvSettings),
      CurrentTrackLabel(new TgxLabel(QString(), this)), TotalMusicLabel(new TgxPanel(this)),
      VolumeTrackBar(new QSlider(Qt::Horizontal, this)),
      ChangeTrackButton(new TgxButton(QStringLiteral("Change"), this)) {
    setObjectName(QStringLiteral("MusicPanel"));
    FMusic.OnChanged = [this] { ShowTrack(); };
    auto* lvRow = new QHBoxLayout(this);
    lvRow->setContentsMargins(AdjustforWindowsScaling(10), 0, 0, 0);
    CurrentTrackLabel->setObjectName(QStringLiteral("CurrentTrackLabel"));
    CurrentTrackLabel->setMinimumWidth(AdjustforWindowsScaling(220));
    TotalMusicLabel->setObjectName(QStringLiteral("TotalMusicLabel"));
    // The click goes straight to the player, not through the panel's own BuildMusicList, so the
    // slider stays where it is.
    TotalMusicLabel->OnClick = [this] {
        FMusic.BuildMusicList();
        Done();
    };
    VolumeTrackBar->setObjectName(QStringLiteral("VolumeTrackBar"));
    VolumeTrackBar->setRange(0, 100);
    VolumeTrackBar->setTickInterval(5);
    VolumeTrackBar->setTickPosition(QSlider::TicksBelow);
    // Neither the slider nor the button takes the focus, so keystrokes keep going to whatever had
    // it before.
    VolumeTrackBar->setFocusPolicy(Qt::NoFocus);
    VolumeTrackBar->setFixedWidth(AdjustforWindowsScaling(100));
    ChangeTrackButton->setObjectName(QStringLiteral("ChangeTrackButton"));
    ChangeTrackButton->setFocusPolicy(Qt::NoFocus);
    connect(ChangeTrackButton, &QPushButton::clicked, this, [this] { ChangeTrack(); });
    connect(VolumeTrackBar, &QSlider::valueChanged, this,
            [this](int pvValue) { FMusic.SetVolume(pvValue); });
    lvRow->addWidget(CurrentTrackLabel);
    lvRow->addWidget(TotalMusicLabel);
    lvRow->addWidget(VolumeTrackBar);
    lvRow->addWidget(ChangeTrackButton);
    // An explicit hide holds when the parent is shown; without it the empty panel would appear
    // with the window.
    hide();
}

// With no tracks or no current one the labels keep their last text. BuildMusicList therefore
// writes the count itself when the index is still below 0.
void TMusicPanel::ShowTrack() {
    if (FMusic.Tracks().isEmpty() || FMusic.CurrentIndex() < 0) {
        return;
    }
    CurrentTrackLabel->setText(FMusic.CurrentTrack());
    TotalMusicLabel->setText(QString::number(FMusic.Tracks().size()) + QStringLiteral(" tracks"));
}

void TMusicPanel::BuildMusicList() {
    // The slider is set without saving: the setting is what it shows.
    {
        // No valueChanged goes out while the blocker lives, so SetVolume is not called. The inner
        // block ends it before the folder is read. A setting outside 0 to 100 is shown at the
        // nearer end: 120 stands at 100.
        const QSignalBlocker lvQuiet(VolumeTrackBar);
        VolumeTrackBar->setValue(FSettings.uvSoundMusicVolume);
    }
    FMusic.BuildMusicList();
    if (FMusic.CurrentIndex() < 0 && !FMusic.Tracks().isEmpty()) {
        TotalMusicLabel->setText(QString::number(FMusic.Tracks().size()) +
                                 QStringLiteral(" tracks"));
    }
    setVisible(!FMusic.Tracks().isEmpty());
}

void TMusicPanel::ChangeTrack() {
    const QString lvCaller = QStringLiteral("ChangeTrackButtonClick");
    LoggingSystemEnterProc(lvCaller);
    if (FMusic.Tracks().isEmpty()) {
        return;
    }
    auto* lvDialog = new TCustomDialogForm(nullptr, 350);
    lvDialog->setWindowTitle(QStringLiteral("Change Next Track"));
    lvDialog->SetText(QStringLiteral("Change next track"));
    auto* lvTracks = new QListWidget(lvDialog);
    lvTracks->setObjectName(QStringLiteral("TrackListBox"));
    lvTracks->addItems(FMusic.Tracks());
    // The current track starts selected, so OK without another pick chooses that same track again.
    // An index of -1 selects nothing.
    lvTracks->setCurrentRow(FMusic.CurrentIndex());
    lvTracks->setGeometry(DIALOG_MARGIN, lvDialog->TopOfUserArea, lvDialog->width() - 20,
                          AdjustforWindowsScaling(350));
    lvDialog->SetupCountdownTimer(FSettings.uvSoundAwaitingReply, FSettings.uvSoundAwaitingTimedOut,
                                  1);
    // The list is read before the dialog goes.
    int lvChosen = -1;
    // The callback writes to a local by reference, which works because RunDialog returns after the
    // dialog has closed. Any result but OK leaves lvChosen at -1, and the player is then left
    // alone.
    lvDialog->SetCallBackOnClose([&lvChosen, lvTracks](TCustomDialogForm*, int pvResult) {
        if (pvResult == mrOk) {
            lvChosen = lvTracks->currentRow();
        }
    });
    RunDialog(lvDialog);
    if (lvChosen >= 0) {
        FMusic.ChooseTrack(lvChosen);
    }
    Done();
    LoggingSystemExitProc(lvCaller + QStringLiteral(", ") + FMusic.CurrentTrack());
}

void TMusicPanel::Done() {
    if (OnDone) {
        OnDone();
    }
}
