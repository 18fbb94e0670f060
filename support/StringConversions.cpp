/*
 * Cuts text at a character, replaces characters in file names, finds those unfit for a name, and
 * turns lists of fields into CSV lines and back. Writing passes each field through CellText and
 * quotes it afterwards; reading undoes the quotes first and then calls TextOfCell, so the two
 * directions mirror each other. CellText and TextOfCell both rely on StartsAFormula, and must go
 * on sharing it for a field to come back as it was written.
 */
#include "support/StringConversions.h"

#include "support/LoggingLibrary.h"

#include <QRegularExpression>

#include <algorithm>

QString CopyToPossibleChar(const QString& pvString, QChar pvChar) {
    const qsizetype lvPos = pvString.indexOf(pvChar);
    return lvPos < 0 ? pvString : pvString.left(lvPos);
}

QString DeleteToPossibleChar(const QString& pvString, QChar pvChar) {
    const qsizetype lvPos = pvString.indexOf(pvChar);
    return lvPos < 0 ? pvString : pvString.mid(lvPos + 1);
}

bool IfThen(bool pvTest, bool pvTrue, bool pvFalse) {
    return pvTest ? pvTrue : pvFalse;
}

// The folder part stays as it is. Without a slash lastIndexOf gives -1, so the folder is empty and
// the whole text counts as the name. "/tmp/a.b:c.HTML" becomes "/tmp/a-b-c.HTML".
void RemoveDirectoryCharsFromFilename(QString& pvFilename) {
    const QString lvCaller = QStringLiteral("RemoveDirectoryCharsFromFilename, ");
    LoggingSystemEnterProc(lvCaller + pvFilename);
    static const QString BAD_CHARACTERS = QStringLiteral("#<$+%>!`&*'|{?\"=}/:\\@.");

    const qsizetype lvSlash = pvFilename.lastIndexOf(u'/');
    const QString lvFolder = pvFilename.left(lvSlash + 1);
    QString lvName = pvFilename.mid(lvSlash + 1);
    QString lvExtension;
    // The dot is itself a replaced character, so the extension comes off before the loop below and
    // goes back on afterwards, in its own upper or lower case.
    for (const QLatin1String lvKept : {QLatin1String(".eml"), QLatin1String(".html")}) {
        if (lvName.endsWith(lvKept, Qt::CaseInsensitive)) {
            lvExtension = lvName.right(lvKept.size());
            lvName.chop(lvKept.size());
            break;
        }
    }
    for (QChar& lvChar : lvName) {
        if (BAD_CHARACTERS.contains(lvChar)) {
            lvChar = u'-';
        }
    }
    pvFilename = lvFolder + lvName + lvExtension;
    LoggingSystemExitProc(lvCaller + pvFilename);
}

QString RightJustify(int pvValue, int pvDigits) {
    // A number wider than its field keeps every digit: the field widens.
    return QString::number(pvValue).rightJustified(pvDigits, QLatin1Char(' '));
}

namespace {
// A spreadsheet takes a cell that starts so for a formula.
bool StartsAFormula(QStringView pvField) {
    if (pvField.isEmpty()) {
        return false;
    }
    const QChar lvFirst = pvField.front();
    // Leading quotes are looked through, so a field that already reads "'=1" gets one more and is
    // stored as "''=1". Otherwise TextOfCell would take away a quote that belongs to the field.
    if (lvFirst == u'\'') {
        return StartsAFormula(pvField.mid(1));
    }
    if (lvFirst != u'=' && lvFirst != u'+' && lvFirst != u'-' && lvFirst != u'@' &&
        lvFirst != u'\t' && lvFirst != u'\r') {
        return false;
    }
    // A plain number, a negative balance, stays a number.
    static const QRegularExpression NUMBER(QStringLiteral("^[-+]?[0-9]+([.][0-9]+)?$"));
    return !NUMBER.match(pvField).hasMatch();
}
} // namespace

bool IsNotForAName(QChar pvChar) {
    const char16_t lvCode = pvChar.unicode();
    return pvChar.category() == QChar::Other_Control || (lvCode >= 0x202A && lvCode <= 0x202E) ||
           (lvCode >= 0x2066 && lvCode <= 0x2069);
}

std::optional<QChar> CharacterNotForAName(const QString& pvName) {
    for (const QChar lvChar : pvName) {
        if (IsNotForAName(lvChar)) {
            return lvChar;
        }
    }
    return std::nullopt;
}

QString UnicodeNumber(QChar pvChar) {
    return QString::number(pvChar.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString CellText(const QString& pvField) {
    return StartsAFormula(pvField) ? QLatin1Char('\'') + pvField : pvField;
}

QString TextOfCell(const QString& pvCell) {
    return pvCell.startsWith(QLatin1Char('\'')) && StartsAFormula(QStringView(pvCell).mid(1))
               ? pvCell.mid(1)
               : pvCell;
}

QString CommaText(const QStringList& pvFields) {
    // A lone empty field would otherwise give an empty line, just as an empty list does.
    if (pvFields.size() == 1 && pvFields.first().isEmpty()) {
        return QStringLiteral("\"\"");
    }
    QStringList lvFields;
    for (const QString& lvCell : pvFields) {
        const QString lvField = CellText(lvCell);
        const bool lvQuoted = std::any_of(lvField.begin(), lvField.end(), [](QChar pvChar) {
            return pvChar.unicode() <= 32 || pvChar == u',' || pvChar == u'"';
        });
        if (lvQuoted) {
            QString lvDoubled = lvField;
            lvDoubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
            lvFields.append(QLatin1Char('"') + lvDoubled + QLatin1Char('"'));
        } else {
            lvFields.append(lvField);
        }
    }
    return lvFields.join(QLatin1Char(','));
}

// One pass, in which lvQuoted decides whether a comma is text or a separator. The line "a,b",'=1
// gives the fields a,b and =1. An empty line gives one empty field.
QStringList FieldsOfCommaText(const QString& pvLine) {
    QStringList lvFields;
    QString lvField;
    bool lvQuoted = false;
    for (qsizetype i = 0; i < pvLine.size(); ++i) {
        const QChar lvChar = pvLine.at(i);
        if (lvQuoted) {
            if (lvChar != u'"') {
                lvField += lvChar;
            } else if (i + 1 < pvLine.size() && pvLine.at(i + 1) == u'"') {
                // The first mark of a pair is kept and the index steps over the second, which
                // would otherwise close the field.
                lvField += lvChar;
                ++i;
            } else {
                lvQuoted = false;
            }
        } else if (lvChar == u'"') {
            lvQuoted = true;
        } else if (lvChar == u',') {
            lvFields.append(TextOfCell(lvField));
            lvField.clear();
        } else {
            lvField += lvChar;
        }
    }
    // No comma follows the last field, so it is added here; a line ending in a comma ends with an
    // empty field.
    lvFields.append(TextOfCell(lvField));
    return lvFields;
}
