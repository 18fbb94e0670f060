// The music player's real layer over Qt Multimedia and gstreamer.
#include "platform/MediaPlayerLayer.h"
#include "tools/DemoMusic.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What one playback came to. If the wait runs out first, Ended stays false and Errors stays empty,
// so a test can tell a hang from an error.
struct TPlayed {
    bool Ended = false;
    QStringList Errors;
};

// Plays the file and waits for its end or an error, at most pvWaitMs.
TPlayed PlayToTheEnd(QtMediaPlayer& pvPlayer, const QString& pvFile, int pvWaitMs) {
    TPlayed lvPlayed;
    // Both callbacks are set before Open, so an error raised while the file is being opened is
    // recorded as well.
    pvPlayer.OnEnded = [&lvPlayed] { lvPlayed.Ended = true; };
    pvPlayer.OnError = [&lvPlayed](const QString& pvError) { lvPlayed.Errors.append(pvError); };
    QString lvError;
    if (!pvPlayer.Open(pvFile, lvError)) {
        lvPlayed.Errors.append(lvError);
        return lvPlayed;
    }
    pvPlayer.SetVolume(500);
    pvPlayer.Play();
    QElapsedTimer lvWaited;
    lvWaited.start();
    // qWait runs the event loop between the checks, which lets the player's queued signals reach
    // the callbacks. A plain sleep would hold them up until the time ran out.
    while (!lvPlayed.Ended && lvPlayed.Errors.isEmpty() && lvWaited.elapsed() < pvWaitMs) {
        QTest::qWait(20);
    }
    return lvPlayed;
}

TEST(QtMediaPlayerLayer, AFileThatIsNotThereIsRefusedAtOnce) {
    QtMediaPlayer lvPlayer;
    QString lvError;
    EXPECT_FALSE(lvPlayer.Open(QStringLiteral("/nonexistent/track.mp3"), lvError));
    EXPECT_TRUE(lvError.contains(QStringLiteral("/nonexistent/track.mp3")));
}

TEST(QtMediaPlayerLayer, AShortTrackPlaysToItsEndWithoutAnError) {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        GTEST_SKIP() << "no sound server: Qt has no audio output to play to";
    }
    QTemporaryDir lvFolder;
    const QString lvTrack = lvFolder.filePath(QStringLiteral("tune.mp3"));
    QString lvError;
    // Making the track can fail on a machine without the means for it. That says nothing about the
    // player, so the test is skipped with the reason.
    if (!WriteTuneMp3(lvTrack, {440, 660}, 250, lvError)) {
        GTEST_SKIP() << qPrintable(lvError);
    }
    QtMediaPlayer lvPlayer;
    const TPlayed lvPlayed = PlayToTheEnd(lvPlayer, lvTrack, 15000);
    EXPECT_TRUE(lvPlayed.Errors.isEmpty()) << qPrintable(lvPlayed.Errors.join(QLatin1Char('\n')));
    EXPECT_TRUE(lvPlayed.Ended);
    // The next track opens on the same player.
    const TPlayed lvAgain = PlayToTheEnd(lvPlayer, lvTrack, 15000);
    EXPECT_TRUE(lvAgain.Ended);
}

TEST(QtMediaPlayerLayer, AFileThatIsNotMusicIsReportedNotHung) {
    QTemporaryDir lvFolder;
    const QString lvTrack = lvFolder.filePath(QStringLiteral("broken.mp3"));
    QFile lvFile(lvTrack);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    // The name promises music but the content is 4096 equal letters. A refusal by Open and a later
    // OnError both land in Errors, so either passes, while a silent wait of 15 seconds leaves the
    // list empty and fails.
    lvFile.write(QByteArray(4096, 'x'));
    lvFile.close();
    QtMediaPlayer lvPlayer;
    const TPlayed lvPlayed = PlayToTheEnd(lvPlayer, lvTrack, 15000);
    EXPECT_FALSE(lvPlayed.Errors.isEmpty()) << "neither an error nor a hang expected";
}

} // namespace
