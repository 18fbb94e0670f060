#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TMediaPlayerLayer;
struct TSettings;

// A quarter past and a quarter to the hour start the next track.
bool IsMusicQuarter(int pvQuarter);

// The tracks of a music folder: files ending in ".mp3" (that exact, lower-case
// extension), no names beginning with ".", sorted by name whatever the case.
QStringList MusicTracksIn(const QString& pvFolder);

// The half-hourly music: the list of tracks, the current one (its index is
// the "SoundMusicPlayNo" setting, below 0 for no music), the volume, and the
// player. Each change of track or volume is saved with the settings.
class TMusicPlayer {
public:
    TMusicPlayer(TSettings& pvSettings, const QString& pvHomeDir, TMediaPlayerLayer* pvPlayer,
                 std::function<void()> pvSaveSettings);

    void BuildMusicList();
    void MoveToTrack(bool pvForward);
    void PlaySelectedTrack();
    // The change-track dialog's choice: it becomes current and plays at once.
    void ChooseTrack(int pvIndex);
    // The volume slider, 0 to 100.
    void SetVolume(int pvPosition);
    // The clock's step at each new quarter-hour.
    void QuarterHour(int pvQuarter);

    const QStringList& Tracks() const { return uvMusicFiles; }
    int CurrentIndex() const;
    // Empty when there is no track or the music is switched off.
    QString CurrentTrack() const;

    // Called whenever the current track or the list changed.
    std::function<void()> OnChanged;

private:
    void Changed();

    TSettings& FSettings;
    QString FMusicFolder;
    TMediaPlayerLayer* FPlayer;
    std::function<void()> FSaveSettings;
    QStringList uvMusicFiles;
};
