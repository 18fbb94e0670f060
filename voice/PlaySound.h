#pragma once

#include "library/gxConstants.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TMemberRegister;
class TSoundLibrary;
struct TRecentSpeech;
struct TSettings;

// What speaking to the members needs: the engine (none when speech is off),
// whose voice each member has, the program's voice, the installed voices and
// the list of what was said lately.
struct TVoices {
    TSoundLibrary* Speech;
    const TMemberRegister& Register;
    TSettings& Settings;
    QStringList& VoiceEngines;
    TRecentSpeech& RecentSounds;
};

// The one way the register speaks: in the voice of the member concerned
// (pvVoice a member number; 0 or less for none, which takes the program's
// voice), queued ("Q") or interrupting ("I"). A member set to silence hears
// nothing and the answer is false, as it is for an empty text. What is said
// goes to the top of the recent-speech list.
bool PlaySound(const TVoices& pvVoices, const QString& pvSpeech, int pvVoice, QChar pvBusyAction);

// Start-up: the installed voices are read once; the program's voice number is
// kept within them and selected.
void SetupVoices(const TVoices& pvVoices);
