/*
 * Keeps the list of music tracks and moves through it, by hand or at the clock's quarter-hours.
 * BuildMusicList fills the list that the other methods index, so until it has run there is nothing
 * to play. The current index and the volume live in the shared TSettings, not in the player
 * object, and are written out through the save callback. QuarterHour chains MoveToTrack and
 * PlaySelectedTrack, while ChooseTrack sets the index itself and then joins the same playing path.
 */
#include "voice/MusicPlayer.h"

#include "platform/MediaPlayerLayer.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"

#include <QDir>

// Quarters count from the hour, and the remainder lets a running count work as well: 5 % 4 is 1, a
// quarter past, while 4 and 6 give 0 and 2 and are refused.
bool IsMusicQuarter(int pvQuarter) {
    return pvQuarter % 4 == 1 || pvQuarter % 4 == 3;
}

QStringList MusicTracksIn(const QString& pvFolder) {
    const QString lvCaller = QStringLiteral("BuildMusicList");
    QStringList lvTracks;
    const QDir lvFolder(pvFolder);
    if (!lvFolder.exists()) {
        return lvTracks;
    }
    // Hidden files are listed as well, so the log names each file found, including those the test
    // below leaves out.
    for (const QFileInfo& lvEntry :
         lvFolder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString lvName = lvEntry.fileName();
        LoggingSystemLogMessage(lvCaller, lvName);
        if (!lvName.startsWith(QLatin1Char('.')) && lvName.endsWith(QLatin1String(".mp3"))) {
            lvTracks.append(lvName);
        }
    }
    // The saved track number is a position in this order, so changing the sort would make it point
    // at another track.
    lvTracks.sort(Qt::CaseInsensitive);
    return lvTracks;
}

// The folder is home directory and setting joined with no separator, so one of them must supply
// the slash. It is fixed here: a later change of the setting does not move it. pvPlayer may be
// null, in which case tracks can still be chosen but nothing sounds; it is not deleted here.
TMusicPlayer::TMusicPlayer(TSettings& pvSettings, const QString& pvHomeDir,
                           TMediaPlayerLayer* pvPlayer, std::function<void()> pvSaveSettings)
    : FSettings(pvSettings), FMusicFolder(pvHomeDir + pvSettings.uvMusicDirectory),
      FPlayer(pvPlayer), FSaveSettings(std::move(pvSaveSettings)) {
    if (FPlayer) {
        FPlayer->OnError = [](const QString& pvError) {
            LoggingSystemLogMessage(QStringLiteral("PlaySelectedTrack"),
                                    QStringLiteral("=== ERROR ") + pvError);
        };
    }
}

int TMusicPlayer::CurrentIndex() const {
    return FSettings.uvSoundMusicPlayNo;
}

QString TMusicPlayer::CurrentTrack() const {
    const int lvIndex = CurrentIndex();
    return lvIndex >= 0 && lvIndex < uvMusicFiles.size() ? uvMusicFiles.at(lvIndex) : QString();
}

void TMusicPlayer::Changed() {
    if (OnChanged) {
        OnChanged();
    }
}

void TMusicPlayer::BuildMusicList() {
    LoggingSystemEnterProc(QStringLiteral("BuildMusicList"));
    uvMusicFiles = MusicTracksIn(FMusicFolder);
    // With 5 tracks a saved 7 becomes 0. A negative index passes untouched, since it means the
    // music is off.
    if (FSettings.uvSoundMusicPlayNo >= uvMusicFiles.size()) {
        FSettings.uvSoundMusicPlayNo = 0;
    }
    Changed();
    LoggingSystemExitProc(QStringLiteral("BuildMusicList"));
}

void TMusicPlayer::MoveToTrack(bool pvForward) {
    const QString lvCaller = QStringLiteral("MoveToTrack");
    LoggingSystemEnterProc(lvCaller);
    const int lvCount = int(uvMusicFiles.size());
    if (lvCount == 0) {
        return;
    }
    // A reference, so the assignment below changes the setting itself. With 3 tracks, forward
    // takes 2 to 0 and back takes 0 to 2. From -1, forward gives 0 and back gives 2, so any move
    // switches the music on.
    int& lvIndex = FSettings.uvSoundMusicPlayNo;
    LoggingSystemLogMessage(lvCaller, QString::fromLatin1(pvForward ? "True" : "False") +
                                          QStringLiteral(", ") + QString::number(lvIndex) +
                                          QStringLiteral(", ") + CurrentTrack());
    // An index out of range (a list that shrank) starts again at either end.
    lvIndex = pvForward ? (lvIndex + 1 >= lvCount || lvIndex < 0 ? 0 : lvIndex + 1)
                        : (lvIndex - 1 < 0 || lvIndex > lvCount ? lvCount - 1 : lvIndex - 1);
    // Called without a check, unlike OnChanged, so the constructor must be given a callable
    // function.
    FSaveSettings();
    Changed();
    LoggingSystemExitProc(lvCaller + QStringLiteral(", ") + QString::number(lvIndex) +
                          QStringLiteral(", ") + CurrentTrack());
}

// Closes whatever was open, then opens and starts the current track. With no current track or no
// player it returns before touching anything; when opening fails, the old track is already closed
// and listeners are not told.
void TMusicPlayer::PlaySelectedTrack() {
    const QString lvCaller = QStringLiteral("PlaySelectedTrack");
    LoggingSystemEnterProc(lvCaller);
    const QString lvTrack = CurrentTrack();
    if (lvTrack.isEmpty() || !FPlayer) {
        return;
    }
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Closing"));
    FPlayer->Close();
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Opening"));
    QString lvError;
    if (!FPlayer->Open(FMusicFolder + QLatin1Char('/') + lvTrack, lvError)) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("=== ERROR ") + lvError);
        return;
    }
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Playing"));
    FPlayer->Play();
    // Gives the newly opened track the stored volume. SetVolume also saves the settings, which is
    // how an index set by ChooseTrack gets stored.
    SetVolume(FSettings.uvSoundMusicVolume);
    Changed();
    LoggingSystemExitProc(lvCaller);
}

void TMusicPlayer::ChooseTrack(int pvIndex) {
    if (pvIndex < 0 || pvIndex >= uvMusicFiles.size()) {
        return;
    }
    FSettings.uvSoundMusicPlayNo = pvIndex;
    Changed();
    PlaySelectedTrack();
}

// Clamps first, so 120 is stored as 100 and sent to the player as 1000; 35 is sent as 350. The
// value is stored and saved even without a player.
void TMusicPlayer::SetVolume(int pvPosition) {
    FSettings.uvSoundMusicVolume = qBound(0, pvPosition, 100);
    FSaveSettings();
    if (FPlayer) {
        FPlayer->SetVolume(FSettings.uvSoundMusicVolume * 10);
    }
}

void TMusicPlayer::QuarterHour(int pvQuarter) {
    // A quarter past goes on even with an empty list, where both calls below return without
    // effect; a quarter to needs at least one track.
    if (pvQuarter % 4 != 1 && !(pvQuarter % 4 == 3 && !uvMusicFiles.isEmpty())) {
        return;
    }
    LoggingSystemLogMessage(QStringLiteral("ClockTimerTimer"), QStringLiteral("Half hour ... music"));
    // This test keeps switched-off music off: MoveToTrack would turn -1 into 0 and
    // PlaySelectedTrack would then start the first track.
    if (FSettings.uvSoundMusicPlayNo >= 0) {
        MoveToTrack(true);
        PlaySelectedTrack();
    }
}
