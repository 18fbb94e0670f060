#pragma once

#include "library/gxConstants.h"

#include <QChar>
#include <QString>

struct TMainState;

// The one way the register speaks: in the voice of the member concerned
// (pvVoice a member number; 0 or less for none, which takes the program's
// voice), queued ("Q") or interrupting ("I"). A member set to silence hears
// nothing and the answer is false. What is said goes to the top of the
// recent-speech list.
bool PlaySound(TMainState& pvState, const QString& pvSpeech, int pvVoice, QChar pvBusyAction);

// Start-up: the installed voices are read once; the program's voice number is
// kept within them and selected.
void SetupVoices(TMainState& pvState);
