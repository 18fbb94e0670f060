#pragma once

#include <QString>

#include <optional>

// The speech engine marks up each text as
// <PITCH MIDDLE="p"><RATE SPEED="s">[<VOLUME LEVEL="v">]text[</VOLUME>]</RATE></PITCH>
// with p and s from -10 to 10 and v from 0 to 100. This is what it asks for.
struct TProsodyText {
    int Pitch = 0;
    int Rate = 0;
    std::optional<int> Volume;
    QString Text;
};

// The text comes with a space for each control character or direction
// override.
TProsodyText ParseSpeechMarkup(const QString& pvMarkup);

// The synthesizer's settings for it: words per minute (80 to 450, 175 at
// rate 0, three times faster at 10), base pitch (0 to 100, 50 at 0) and
// volume (0 to 100, 100 when not given).
int SpeechRateWordsPerMinute(int pvRate);
int SpeechBasePitch(int pvPitch);
int SpeechVolume(const std::optional<int>& pvVolume);
