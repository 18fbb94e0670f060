/*
 * Plays one local file at a time through Qt Multimedia. Open creates the player and its output on
 * first use and sets the source; Play and Close do nothing before that. Errors and the end of a
 * track come back through OnError and OnEnded.
 */
#include "platform/MediaPlayerLayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

QtMediaPlayer::QtMediaPlayer() = default;

QtMediaPlayer::~QtMediaPlayer() {
    if (FPlayer) {
        // Disconnected before stopping, so that no status change calls back into an object being
        // destroyed.
        FPlayer->disconnect(this);
        FPlayer->stop();
    }
}

void QtMediaPlayer::MakePlayer() {
    if (FPlayer) {
        return;
    }
    FPlayer = std::make_unique<QMediaPlayer>();
    FOutput = std::make_unique<QAudioOutput>();
    FPlayer->setAudioOutput(FOutput.get());
    // Applies a volume set before the player existed. Qt takes 0 to 1, so 50 becomes 0.05.
    FOutput->setVolume(float(FVolume) / 1000.0f);
    connect(FPlayer.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& pvText) {
                if (OnError) {
                    OnError(pvText);
                }
            });
    connect(FPlayer.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus pvStatus) {
                // Only the natural end of a track counts; stopping it through Close does not call
                // OnEnded.
                if (pvStatus == QMediaPlayer::EndOfMedia && OnEnded) {
                    OnEnded();
                }
            });
}

void QtMediaPlayer::Close() {
    if (FPlayer) {
        FPlayer->stop();
        // An empty source makes the player let go of the file.
        FPlayer->setSource(QUrl());
    }
}

bool QtMediaPlayer::Open(const QString& pvFilename, QString& pvError) {
    const QFileInfo lvFile(pvFilename);
    if (!lvFile.isFile() || !lvFile.isReadable()) {
        pvError = QStringLiteral("Cannot open the file ") + pvFilename;
        return false;
    }
    MakePlayer();
    FPlayer->setSource(QUrl::fromLocalFile(lvFile.absoluteFilePath()));
    return true;
}

void QtMediaPlayer::Play() {
    if (FPlayer) {
        FPlayer->play();
    }
}

void QtMediaPlayer::SetVolume(int pvVolume) {
    FVolume = std::clamp(pvVolume, 0, 1000);
    if (FOutput) {
        FOutput->setVolume(float(FVolume) / 1000.0f);
    }
}
