#pragma once

#include "platform/Synthesizer.h"

// Reads a PCM ".wav" file of 8 or 16 bits into 16-bit samples.
bool ReadWaveFile(const QString& pvFilename, TAudio& pvAudio, QString& pvError);
bool ParseWave(const QByteArray& pvBytes, TAudio& pvAudio, QString& pvError);
