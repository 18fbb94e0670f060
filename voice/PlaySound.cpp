/*
 * Chooses a voice for a message, speaks it through the shared engine and then selects the
 * program's voice again. SetupVoices should run first, because PlaySound checks voice numbers
 * against the list it fills.
 */
#include "voice/PlaySound.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"
#include "voice/RecentSpeech.h"
#include "voice/SoundLibrary.h"

bool PlaySound(const TVoices& pvVoices, const QString& pvSpeech, int pvVoice, QChar pvBusyAction) {
    LoggingSystemEnterProc(QStringLiteral("PlaySound, ") + QString::number(pvVoice));
    if (pvSpeech.trimmed().isEmpty()) {
        return false;
    }
    int lvVoice = pvVoice >= 1 ? pvVoices.Register.uvMembersVoice.GetValue(pvVoice) : VOICE_DEFAULT;
    if (lvVoice == VOICE_SILENT) {
        return false;
    }
    // With three voices installed, 0 to 2 are kept and 3 falls back to the default.
    if (lvVoice >= pvVoices.VoiceEngines.size()) {
        lvVoice = VOICE_DEFAULT;
    }
    if (lvVoice < 0) {
        lvVoice = pvVoices.Settings.uvSoundVoice;
    }
    TSoundLibrary* lvSpeech = pvVoices.Speech;
    if (lvSpeech) {
        lvSpeech->SoundSetVoice(lvVoice);
        TSpeechInfo lvRequest;
        lvRequest.UseSpeech = true;
        lvRequest.SpeechText = pvSpeech;
        // A negative volume makes SpeechMarkup leave out the volume element.
        lvRequest.Volume = -1;
        lvRequest.Speed = 0;
        lvRequest.Pitch = 0;
        lvRequest.BusyAction = pvBusyAction;
        lvSpeech->Sound(lvRequest);
    }
    // Recorded even when there is no engine to speak it.
    pvVoices.RecentSounds.Add(pvSpeech, pvVoices.Settings.uvRecentSoundsNumber);
    if (lvSpeech && lvVoice != pvVoices.Settings.uvSoundVoice) {
        lvSpeech->SoundSetVoice(pvVoices.Settings.uvSoundVoice);
    }
    return true;
}

void SetupVoices(const TVoices& pvVoices) {
    if (!pvVoices.Speech) {
        return;
    }
    pvVoices.VoiceEngines = pvVoices.Speech->GetVoiceEngines();
    int& lvVoice = pvVoices.Settings.uvSoundVoice;
    // A reference into the settings is changed here: with three voices a stored 7 becomes 2, and
    // with none it becomes 0.
    if (lvVoice > pvVoices.VoiceEngines.size() - 1) {
        lvVoice = qMax(0, int(pvVoices.VoiceEngines.size()) - 1);
    }
    pvVoices.Speech->SoundSetVoice(lvVoice);
}
