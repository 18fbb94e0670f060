#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// The music player: one file at a time, opened, played to its end, closed.
// What goes wrong while a track plays (a file that cannot be decoded, no
// decoder) arrives later and is handed to OnError; nothing waits for it.
class TMediaPlayerLayer {
public:
    virtual ~TMediaPlayerLayer() = default;
    virtual void Close() = 0;
    // False with the reason when the file cannot be opened at all.
    virtual bool Open(const QString& pvFilename, QString& pvError) = 0;
    virtual void Play() = 0;
    // 0 (silent) to 1000 (full).
    virtual void SetVolume(int pvVolume) = 0;

    std::function<void(const QString& pvError)> OnError;
    std::function<void()> OnEnded;
};

// QMediaPlayer and QAudioOutput, made on the first Open so that a kiosk
// without music never loads the media backend.
class QtMediaPlayer final : public QObject, public TMediaPlayerLayer {
public:
    QtMediaPlayer();
    ~QtMediaPlayer() override;
    void Close() override;
    bool Open(const QString& pvFilename, QString& pvError) override;
    void Play() override;
    void SetVolume(int pvVolume) override;

private:
    void MakePlayer();

    std::unique_ptr<QMediaPlayer> FPlayer;
    std::unique_ptr<QAudioOutput> FOutput;
    int FVolume = 50;
};
