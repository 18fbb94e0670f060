#include "support/StringConversions.h"

#include "support/LoggingLibrary.h"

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

void RemoveDirectoryCharsFromFilename(QString& pvFilename) {
    const QString lvCaller = QStringLiteral("RemoveDirectoryCharsFromFilename, ");
    LoggingSystemEnterProc(lvCaller + pvFilename);
    static const QString BAD_CHARACTERS = QStringLiteral("#<$+%>!`&*'|{?\"=}/:\\@.");

    const qsizetype lvSlash = pvFilename.lastIndexOf(u'/');
    const QString lvFolder = pvFilename.left(lvSlash + 1);
    QString lvName = pvFilename.mid(lvSlash + 1);
    QString lvExtension;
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

QString CommaText(const QStringList& pvFields) {
    if (pvFields.size() == 1 && pvFields.first().isEmpty()) {
        return QStringLiteral("\"\"");
    }
    QStringList lvFields;
    for (const QString& lvField : pvFields) {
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
                lvField += lvChar;
                ++i;
            } else {
                lvQuoted = false;
            }
        } else if (lvChar == u'"') {
            lvQuoted = true;
        } else if (lvChar == u',') {
            lvFields.append(lvField);
            lvField.clear();
        } else {
            lvField += lvChar;
        }
    }
    lvFields.append(lvField);
    return lvFields;
}
