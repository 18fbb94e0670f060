#pragma once

#include <QString>

// Writes a short tune as an MP3 file, encoded with the "lame" program: a
// tone of each pitch in turn, pvNoteMs each. False with the reason when the
// file could not be made.
bool WriteTuneMp3(const QString& pvFilename, const QList<int>& pvHertz, int pvNoteMs,
                  QString& pvError);
