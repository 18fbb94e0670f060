/*
 * Turns single values into lines of text and back. Text passes through SafeTextLine on the way out
 * and TextFromLine on the way in, and the two must stay exact inverses, so a change to one needs
 * its match in the other. A Read that cannot convert its line returns false and leaves the
 * caller's variable untouched.
 */
#include "library/gxElementText.h"

#include <charconv>

namespace {
constexpr QChar ESCAPED = QChar(0x1B);

// Spaces, then ";" or "##_##": the reader would take the line for a comment or
// the end of an array once a leading space is gone.
bool LooksLikeMarkup(const QString& pvText) {
    qsizetype lvStart = 0;
    while (lvStart < pvText.size() && pvText.at(lvStart) == u' ') {
        ++lvStart;
    }
    return pvText.mid(lvStart, 1) == COMMENT ||
           QStringView(pvText).mid(lvStart).startsWith(END_OF_DATA);
}
} // namespace

QString SafeTextLine(const QString& pvText) {
    const bool lvBreaks = pvText.contains(u'\r') || pvText.contains(u'\n');
    // Text that itself starts with ESC is escaped too, or the reader would take its first
    // character for the marker.
    if (pvText.isEmpty() || lvBreaks || pvText.startsWith(ESCAPED)) {
        QString lvLine(ESCAPED);
        lvLine.reserve(pvText.size() + 8);
        for (const QChar lvChar : pvText) {
            // Doubling the backslash keeps a typed backslash and "n" apart from a real line break,
            // which is written with a single backslash.
            if (lvChar == u'\\') {
                lvLine += QStringLiteral("\\\\");
            } else if (lvChar == u'\r') {
                lvLine += QStringLiteral("\\r");
            } else if (lvChar == u'\n') {
                lvLine += QStringLiteral("\\n");
            } else {
                lvLine += lvChar;
            }
        }
        return lvLine;
    }
    return LooksLikeMarkup(pvText) ? QLatin1Char(' ') + pvText : pvText;
}

QString TextFromLine(const QString& pvLine) {
    if (pvLine.startsWith(ESCAPED)) {
        QString lvText;
        lvText.reserve(pvLine.size());
        for (qsizetype i = 1; i < pvLine.size(); ++i) {
            QChar lvChar = pvLine.at(i);
            if (lvChar == u'\\' && i + 1 < pvLine.size()) {
                // The index moves on here so that an escape pair is used up as one. Any character
                // other than "r" or "n" stands for itself, which also turns a doubled backslash
                // into one; a lone backslash at the end of the line is kept.
                const QChar lvNext = pvLine.at(++i);
                lvChar = lvNext == u'r' ? QChar(u'\r') : lvNext == u'n' ? QChar(u'\n') : lvNext;
            }
            lvText += lvChar;
        }
        return lvText;
    }
    // " ;x" loses its added space and becomes ";x", while " abc" was written unchanged and keeps
    // its space.
    if (pvLine.startsWith(u' ') && LooksLikeMarkup(pvLine)) {
        return pvLine.mid(1);
    }
    return pvLine;
}

QString TgxElementText<bool>::Write(bool pvValue) {
    return pvValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool TgxElementText<bool>::Read(const QString& pvLine, bool& pvValue) {
    if (pvLine.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        pvValue = true;
        return true;
    }
    if (pvLine.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        pvValue = false;
        return true;
    }
    // Numbers are accepted as well: "0" is false, "1" or "-1" is true.
    int lvNumber = 0;
    if (!TgxElementText<int>::Read(pvLine, lvNumber)) {
        return false;
    }
    pvValue = lvNumber != 0;
    return true;
}

bool TgxElementText<QChar>::Read(const QString& pvLine, QChar& pvValue) {
    const QString lvText = TextFromLine(pvLine);
    if (lvText.isEmpty()) {
        return false;
    }
    pvValue = lvText.at(0);
    return true;
}

bool TgxElementText<int>::Read(const QString& pvLine, int& pvValue) {
    bool lvOk = false;
    // Base 10 is fixed, so "010" reads as 10; a number beyond the range of int fails.
    const int lvValue = pvLine.trimmed().toInt(&lvOk, 10);
    if (lvOk) {
        pvValue = lvValue;
    }
    return lvOk;
}

QString TgxElementText<double>::Write(double pvValue, int pvDecimals) {
    // 3.14159 with 2 decimals gives "3.14" behind six spaces; a longer number is not cut.
    return QString::number(pvValue, 'f', pvDecimals).rightJustified(10, QLatin1Char(' '));
}

// Written values are plain ASCII, so from_chars reads them far faster than
// QString::toDouble.
bool TgxElementText<double>::Read(const QString& pvLine, double& pvValue) {
    const QByteArray lvText = pvLine.trimmed().toLatin1();
    const char* lvBegin = lvText.constData();
    const char* lvEnd = lvBegin + lvText.size();
    // from_chars does not accept a leading plus sign.
    if (lvBegin != lvEnd && *lvBegin == '+') {
        ++lvBegin;
    }
    double lvValue = 0.0;
    const auto [lvStop, lvError] = std::from_chars(lvBegin, lvEnd, lvValue);
    // The number must use up the whole text: "12x" stops at the "x" and is refused.
    if (lvBegin == lvEnd || lvError != std::errc() || lvStop != lvEnd) {
        return false;
    }
    pvValue = lvValue;
    return true;
}
