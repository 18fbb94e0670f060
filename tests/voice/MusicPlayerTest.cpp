// The half-hourly music: which files are tracks, the order, the quarter-hours
// that start one, and the index kept in the settings.
#include "fakes/FakeKioskServices.h"
#include "register/Settings.h"
#include "voice/MusicPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests add their files and change the settings before the first call of Player(), because that
// call builds the track list. Every test gets a fresh temporary home, so files from one never show
// up in another.
class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(FHome.path()).mkdir(FSettings.uvMusicDirectory)); }

    // The file stays empty; only its name counts here, since FMedia records commands and decodes
    // nothing.
    void AddFile(const QString& pvName) {
        QFile lvFile(FHome.filePath(FSettings.uvMusicDirectory + QLatin1Char('/') + pvName));
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    }

    // Built on first use and then reused. BuildMusicList runs once, so a file added after the
    // first call would not be in Tracks(). The callback stands for saving the settings and merely
    // counts.
    TMusicPlayer& Player() {
        if (!FPlayer) {
            FPlayer = std::make_unique<TMusicPlayer>(FSettings, FHome.path() + QLatin1Char('/'),
                                                     &FMedia, [this] { ++FSaves; });
            FPlayer->BuildMusicList();
        }
        return *FPlayer;
    }

    QTemporaryDir FHome;
    TSettings FSettings;
    RecordingMediaPlayer FMedia;
    std::unique_ptr<TMusicPlayer> FPlayer;
    int FSaves = 0;
};

TEST_F(MusicPlayerTest, OnlyLowerCaseMp3FilesAreTracksSortedWhateverTheirCase) {
    for (const char* lvName : {"b.mp3", "A.mp3", "c.MP3", ".hidden.mp3", "notes.txt", "d.mp3.wav"}) {
        AddFile(QString::fromLatin1(lvName));
    }
    // A folder whose name ends like a track: it passes a check of the name alone, so the list has
    // to ask for plain files too.
    ASSERT_TRUE(QDir(FHome.filePath(FSettings.uvMusicDirectory)).mkdir(QStringLiteral("e.mp3")));
    EXPECT_EQ(Player().Tracks(), (QStringList{QStringLiteral("A.mp3"), QStringLiteral("b.mp3")}));
}

TEST_F(MusicPlayerTest, NoFolderMeansNoTracksAndNothingPlays) {
    // rmdir removes only an empty folder, so no AddFile may come before it.
    ASSERT_TRUE(QDir(FHome.path()).rmdir(FSettings.uvMusicDirectory));
    Player().QuarterHour(41);
    Player().PlaySelectedTrack();
    EXPECT_TRUE(Player().Tracks().isEmpty());
    EXPECT_TRUE(FMedia.Calls.isEmpty());
}

TEST_F(MusicPlayerTest, AQuarterPastAndAQuarterToStartTheNextTrackWrappingAtTheEnd) {
    for (const char* lvName : {"one.mp3", "three.mp3", "two.mp3"}) {
        AddFile(QString::fromLatin1(lvName));
    }
    // The sorted list is one, three, two. The step comes before playing, so from index 2 quarter
    // 41 wraps to 0 and plays one.mp3, quarter 43 plays three.mp3 and quarter 45 is back at
    // two.mp3.
    FSettings.uvSoundMusicPlayNo = 2; // "two.mp3", the last
    FSettings.uvSoundMusicVolume = 7;
    struct {
        int Quarter; // 10:00 is quarter 40
        QString Plays;
    } const CASES[] = {{40, QString()},
                       {41, QStringLiteral("open one.mp3")},
                       {42, QString()},
                       {43, QStringLiteral("open three.mp3")},
                       {44, QString()},
                       {45, QStringLiteral("open two.mp3")}};
    for (const auto& lvCase : CASES) {
        FMedia.Calls.clear();
        Player().QuarterHour(lvCase.Quarter);
        EXPECT_EQ(FMedia.Opened().join(QLatin1Char(',')), lvCase.Plays) << lvCase.Quarter;
        if (!lvCase.Plays.isEmpty()) {
            // The old track is closed before the new one is opened, and the volume follows the
            // start of play: setting 7 is sent as 70.
            EXPECT_EQ(FMedia.Calls, (QStringList{QStringLiteral("close"), lvCase.Plays,
                                                 QStringLiteral("play"), QStringLiteral("volume 70")}));
        }
    }
    // Three steps through three tracks end where they began, so this value alone would not show
    // any movement; the count of saves does.
    EXPECT_EQ(FSettings.uvSoundMusicPlayNo, 2);
    EXPECT_GE(FSaves, 3); // each step is kept for a restart
}

TEST_F(MusicPlayerTest, IndexMinusOneKeepsTheClockSilentButTheListCounted) {
    AddFile(QStringLiteral("one.mp3"));
    AddFile(QStringLiteral("two.mp3"));
    // With -1 the quarter-hours neither play nor step: after 41 and 43 the index is still -1, not
    // 0 or 1.
    FSettings.uvSoundMusicPlayNo = -1;
    Player().QuarterHour(41);
    Player().QuarterHour(43);
    EXPECT_TRUE(FMedia.Calls.isEmpty());
    EXPECT_EQ(Player().Tracks().size(), 2);
    EXPECT_EQ(FSettings.uvSoundMusicPlayNo, -1);
}

TEST_F(MusicPlayerTest, AnIndexBeyondTheListStartsAgainAndStepsWrapBothWays) {
    AddFile(QStringLiteral("one.mp3"));
    AddFile(QStringLiteral("two.mp3"));
    // Two tracks allow indexes 0 and 1, so 5 is read as 0. One step back from 0 wraps to 1,
    // two.mp3, and one step forward wraps to 0 again.
    FSettings.uvSoundMusicPlayNo = 5;
    EXPECT_EQ(Player().CurrentIndex(), 0);
    Player().MoveToTrack(false);
    EXPECT_EQ(Player().CurrentTrack(), QStringLiteral("two.mp3"));
    Player().MoveToTrack(true);
    EXPECT_EQ(Player().CurrentTrack(), QStringLiteral("one.mp3"));
}

TEST_F(MusicPlayerTest, ATrackThatCannotBeOpenedIsSkippedUntilTheNextHalfHour) {
    AddFile(QStringLiteral("one.mp3"));
    AddFile(QStringLiteral("two.mp3"));
    FMedia.Unplayable = {QStringLiteral("two.mp3")};
    Player().QuarterHour(41);
    // Only the close is recorded: a failed open is followed by no play, no volume and no try at
    // another track in the same quarter.
    EXPECT_EQ(FMedia.Calls, (QStringList{QStringLiteral("close")}));
    Player().QuarterHour(43);
    EXPECT_EQ(FMedia.Opened(), (QStringList{QStringLiteral("open one.mp3")}));
}

TEST_F(MusicPlayerTest, TheVolumeIsKeptAndGivenToThePlayerTenfold) {
    AddFile(QStringLiteral("one.mp3"));
    Player().SetVolume(35);
    EXPECT_EQ(FSettings.uvSoundMusicVolume, 35);
    EXPECT_EQ(FMedia.Calls.last(), QStringLiteral("volume 350"));
    // One save for one change of volume; building the list and starting up save nothing.
    EXPECT_EQ(FSaves, 1);
}

} // namespace
