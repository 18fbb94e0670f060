/*
 * Reshapes names, printed lines, headings and colours into text for file names, printers and HTML;
 * each function stands alone and shares no state.
 */
#include "reports/PrintText.h"

QString ValidateFilename(const QString& pvFilename) {
    static const QString REPLACED = QStringLiteral("-:/\\.\"<>");
    QString lvName = pvFilename;
    for (const QChar lvChar : REPLACED) {
        lvName.replace(lvChar, QLatin1Char('_'));
    }
    lvName.replace(QLatin1Char(' '), QLatin1Char('_'));
    // One pass turns "___" into "__", so the loop runs until no pair is left: "a - b" becomes
    // "a___b", then "a__b", then "a_b".
    while (lvName.contains(QLatin1String("__"))) {
        lvName.replace(QLatin1String("__"), QLatin1String("_"));
    }
    if (lvName.endsWith(QLatin1Char('_'))) {
        lvName.chop(1);
    }
    return lvName;
}

QString PrinterValidAscii(const QString& pvString) {
    QString lvText = pvString;
    for (QChar& lvChar : lvText) {
        const char16_t lvCode = lvChar.unicode();
        if ((lvCode < 32 || lvCode >= 128) && lvCode != 169) {
            lvChar = u' ';
        }
    }
    return lvText;
}

QString RGBToString(TColor pvColour) {
    // Red sits in the lowest byte: 0x0000FF gives "#FF0000".
    const int lvRed = pvColour & 0xFF;
    const int lvGreen = (pvColour >> 8) & 0xFF;
    const int lvBlue = (pvColour >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(lvRed, 2, 16, QLatin1Char('0'))
        .arg(lvGreen, 2, 16, QLatin1Char('0'))
        .arg(lvBlue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString HtmlEscaped(const QString& pvText) {
    return pvText.toHtmlEscaped();
}

QString ProgressText(const QString& pvHeading, const QString& pvPreHeading,
                     const QString& pvSuffix) {
    // The cut goes by the trimmed length alone, without comparing texts; a pre-heading as long as
    // the heading leaves just the suffix.
    return pvHeading.mid(pvPreHeading.trimmed().size(), 99) + pvSuffix;
}
