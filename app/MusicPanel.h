#pragma once

#include <QWidget>

#include <functional>

class QSlider;
class TgxButton;
class TgxLabel;
class TgxPanel;
class TMusicPlayer;
struct TSettings;

// The bottom bar's music panel over the kiosk's half-hourly music: the
// current track, the number of tracks (a click reads the folder again), the
// volume, and "Change" with its list of tracks. Hidden while there is no
// track.
class TMusicPanel final : public QWidget {
public:
    TMusicPanel(TMusicPlayer& pvMusic, const TSettings& pvSettings, QWidget* pvParent);
    // The tracks read again from the music folder, the slider at the setting.
    void BuildMusicList();
    // After a command of the panel: the door's keyboard and search as they
    // were.
    std::function<void()> OnDone;

private:
    void ShowTrack();
    void ChangeTrack();
    void Done();

    TMusicPlayer& FMusic;
    const TSettings& FSettings;
    TgxLabel* CurrentTrackLabel;
    TgxPanel* TotalMusicLabel;
    QSlider* VolumeTrackBar;
    TgxButton* ChangeTrackButton;
};
