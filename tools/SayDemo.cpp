// Speaks the words given on the command line through the kiosk's speech
// engine and audio output, then exits: "tallyboard-say Hello there".
#include "platform/SpeechChannels.h"
#include "voice/SoundLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication lvApplication(argc, argv);
    QStringList lvWords = QCoreApplication::arguments().mid(1);
    const QString lvText = lvWords.isEmpty() ? QStringLiteral("Welcome to the workshop")
                                             : lvWords.join(QLatin1Char(' '));
    auto lvChannels = TSpeechChannels::CreateReal();
    TSpeechChannels* lvVoices = lvChannels.get();
    TSoundLibrary lvEngine(std::move(lvChannels));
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
