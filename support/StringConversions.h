#pragma once

#include <QChar>
#include <QString>

// The text before the first pvChar, or all of it when pvChar is absent.
QString CopyToPossibleChar(const QString& pvString, QChar pvChar);
// The text after the first pvChar, or all of it when pvChar is absent.
QString DeleteToPossibleChar(const QString& pvString, QChar pvChar);
bool IfThen(bool pvTest, bool pvTrue, bool pvFalse);
// Replaces the characters that do not belong in a file name with "-" in the
// name part of the path; an ".eml" or ".html" extension is kept.
void RemoveDirectoryCharsFromFilename(QString& pvFilename);
// The number right-aligned in exactly pvDigits characters; a longer number
// keeps its last pvDigits characters.
QString RightJustify(int pvValue, int pvDigits);
