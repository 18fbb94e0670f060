#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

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

// A control character (Ctrl-A, a tab) or a direction override, which have no
// place in a name: a synthesizer takes some for commands, and an override
// shows a name back to front. The first one found, or nothing.
std::optional<QChar> CharacterNotForAName(const QString& pvName);
bool IsNotForAName(QChar pvChar);
// "0001" for Ctrl-A: how such a character is named to a person.
QString UnicodeNumber(QChar pvChar);

// A cell a spreadsheet would take for a formula (it starts with "=", "+",
// "-", "@", a tab or a return, and is not a plain number) with a "'" put
// before it, so that it is shown as text; TextOfCell takes it off again.
QString CellText(const QString& pvField);
QString TextOfCell(const QString& pvCell);

// The fields as one CSV line, each as CellText gives it: a field holding a
// space, a control character, a comma or a quotation mark is quoted, its
// quotation marks doubled; a line of one empty field is two quotation marks.
QString CommaText(const QStringList& pvFields);
// The fields of a line CommaText wrote: a quoted field keeps its commas, its
// doubled quotation marks come back single and TextOfCell gives its text.
QStringList FieldsOfCommaText(const QString& pvLine);
