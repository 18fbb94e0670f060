// Speaks the words given on the command line through the kiosk's speech
// engine and audio output, then exits: "tallyboard-say Hello there".
// "tallyboard-say --music FILE" plays a music track through the kiosk's music
// player instead, to its end.
#include "platform/MediaPlayerLayer.h"
#include "platform/SpeechChannels.h"
#include "voice/SoundLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace {
// Runs a small event loop of its own: OnEnded or OnError sets lvDone, and only an error turns the
// result into 1. A track longer than 600000 ms (ten minutes) is cut off there.
int PlayMusic(const QString& pvFile) {
    QtMediaPlayer lvPlayer;
    bool lvDone = false;
    int lvStatus = 0;
    lvPlayer.OnEnded = [&lvDone] { lvDone = true; };
    lvPlayer.OnError = [&](const QString& pvError) {
        std::fprintf(stderr, "error: %s\n", qPrintable(pvError));
        lvDone = true;
        lvStatus = 1;
    };
    QString lvError;
    if (!lvPlayer.Open(pvFile, lvError)) {
        std::fprintf(stderr, "%s\n", qPrintable(lvError));
        return 1;
    }
    // TMusicPlayer::SetVolume hands the player ten times its 0 to 100 slider position, so 1000 is
    // the slider's top end.
    lvPlayer.SetVolume(1000);
    QElapsedTimer lvTimer;
    lvTimer.start();
    lvPlayer.Play();
    while (!lvDone && lvTimer.elapsed() < 600000) {
        // No exec() runs here, so queued Qt events are delivered only by this call. The short
        // sleep after it keeps the wait from using a whole processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    std::printf("played \"%s\" in %lld ms\n", qPrintable(pvFile), lvTimer.elapsed());
    return lvStatus;
}
} // namespace

int main(int argc, char* argv[]) {
    // Set before any Qt Multimedia object exists, because the backend is chosen when the first one
    // is made. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
    QCoreApplication lvApplication(argc, argv);
    QStringList lvWords = QCoreApplication::arguments().mid(1);
    // Only the exact pair of option and file plays music; "--music" alone, or with two files, is
    // spoken as ordinary words.
    if (lvWords.size() == 2 && lvWords.first() == QLatin1String("--music")) {
        return PlayMusic(lvWords.at(1));
    }
    const QString lvText = lvWords.isEmpty() ? QStringLiteral("Welcome to the workshop")
                                             : lvWords.join(QLatin1Char(' '));
    auto lvChannels = TSpeechChannels::CreateReal();
    // Taken before the move, which leaves lvChannels empty; the wait loop below still needs to ask
    // the channels whether they are speaking.
    TSpeechChannels* lvVoices = lvChannels.get();
    TSoundLibrary lvEngine(std::move(lvChannels));
    // Installed ahead of SoundCreate so that messages logged while the engine starts reach
    // standard error too.
    lvEngine.SoundSetLogProcedure([](const QString& pvCaller, const QString& pvText) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(pvCaller), qPrintable(pvText));
    });
    lvEngine.SoundCreate();
    if (lvEngine.uvDoNotUseSpeech) {
        return 1;
    }
    QElapsedTimer lvTimer;
    lvTimer.start();
    lvEngine.Sound(lvText);
    while (lvVoices->MainSpeaking() && lvTimer.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    std::printf("spoke \"%s\" in %lld ms\n", qPrintable(lvText), lvTimer.elapsed());
    return 0;
}
