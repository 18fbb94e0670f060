#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The text before the first pvChar, or all of it when pvChar is absent.
QString CopyToPossibleChar(const QString& pvString, QChar pvChar);
// The text after the first pvChar, or all of it when pvChar is absent.
QString DeleteToPossibleChar(const QString& pvString, QChar pvChar);
bool IfThen(bool pvTest, bool pvTrue, bool pvFalse);
// Replaces the characters that do not belong in a file name with "-" in the
// name part of the path; an ".eml" or ".html" extension is kept.
void RemoveDirectoryCharsFromFilename(QString& pvFilename);
// The number right-aligned in pvDigits characters; a longer number keeps all
// its digits.
QString RightJustify(int pvValue, int pvDigits);

// The fields as one CSV line: a field holding a space, a control character,
// a comma or a quotation mark is quoted, its quotation marks doubled; a line
// of one empty field is two quotation marks.
QString CommaText(const QStringList& pvFields);
// The fields of a line CommaText wrote: a quoted field keeps its commas and
// its doubled quotation marks come back single.
QStringList FieldsOfCommaText(const QString& pvLine);
