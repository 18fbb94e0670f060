#include "app/PlaySound.h"

#include "app/MainState.h"
#include "speech/SoundLibrary.h"
#include "support/LoggingLibrary.h"

bool PlaySound(TMainState& pvState, const QString& pvSpeech, int pvVoice, QChar pvBusyAction) {
    LoggingSystemEnterProc(QStringLiteral("PlaySound, ") + QString::number(pvVoice));
    int lvVoice = pvVoice >= 1 ? pvState.Register.uvMembersVoice.GetValue(pvVoice) : VOICE_DEFAULT;
    if (lvVoice == VOICE_SILENT) {
        return false;
    }
    if (lvVoice >= pvState.uvVoiceEngines.size()) {
        lvVoice = VOICE_DEFAULT;
    }
    if (lvVoice < 0) {
        lvVoice = pvState.Settings.uvSoundVoice;
    }
    TSoundLibrary* lvSpeech = pvState.Speech.get();
    if (lvSpeech) {
        lvSpeech->SoundSetVoice(lvVoice);
        TSpeechInfo lvRequest;
        lvRequest.UseSpeech = true;
        lvRequest.SpeechText = pvSpeech;
        lvRequest.Volume = -1;
        lvRequest.Speed = 0;
        lvRequest.Pitch = 0;
        lvRequest.BusyAction = pvBusyAction;
        lvSpeech->Sound(lvRequest);
    }
    pvState.RecentSounds.Add(pvSpeech, pvState.Settings.uvRecentSoundsNumber);
    if (lvSpeech && lvVoice != pvState.Settings.uvSoundVoice) {
        lvSpeech->SoundSetVoice(pvState.Settings.uvSoundVoice);
    }
    return true;
}

void SetupVoices(TMainState& pvState) {
    if (!pvState.Speech) {
        return;
    }
    pvState.uvVoiceEngines = pvState.Speech->GetVoiceEngines();
    int& lvVoice = pvState.Settings.uvSoundVoice;
    if (lvVoice > pvState.uvVoiceEngines.size() - 1) {
        lvVoice = qMax(0, int(pvState.uvVoiceEngines.size()) - 1);
    }
    pvState.Speech->SoundSetVoice(lvVoice);
}
