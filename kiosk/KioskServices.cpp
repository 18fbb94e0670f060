/*
 * Builds the set of real platform layers for the program, each owned by the returned struct, which
 * the caller must keep for as long as the kiosk uses them.
 */
#include "kiosk/KioskServices.h"

#include "platform/AudioOutput.h"
#include "platform/SpeechChannels.h"

#include <QCoreApplication>

TKioskServices TKioskServices::Real(const QString& pvHomeDir) {
    TKioskServices lvServices;
    lvServices.SingleInstance =
        std::make_unique<FlockSingleInstance>(FlockSingleInstance::DefaultLockFile(pvHomeDir));
    lvServices.PowerOff = std::make_unique<LogindPowerOff>();
    lvServices.KeyState = std::make_unique<QtKeyState>();
    lvServices.Beep = std::make_unique<AudioBeep>(std::make_unique<QtAudioOutput>());
    // Kept as a factory: the voices are made when StartSpeech calls it, not here.
    lvServices.CreateVoices = [] { return TSpeechChannels::CreateReal(); };
    lvServices.Shell = std::make_unique<LinuxShell>();
    lvServices.Drives = std::make_unique<TMountedDrives>();
    lvServices.MusicPlayer = std::make_unique<QtMediaPlayer>();
    lvServices.EndProgram = [] { QCoreApplication::exit(0); };
    return lvServices;
}
