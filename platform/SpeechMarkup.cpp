/*
 * Strips the prosody elements around a text and turns their numbers into synthesizer settings.
 * ParseSpeechMarkup peels one element per round from the outside in, and the three functions after
 * it map each value to a bounded setting.
 */
#include "platform/SpeechMarkup.h"

#include "support/StringConversions.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

TProsodyText ParseSpeechMarkup(const QString& pvMarkup) {
    static const QRegularExpression OPENING(
        QStringLiteral(R"re(^<(PITCH|RATE|VOLUME)\s+(MIDDLE|SPEED|LEVEL)="(-?\d+)">)re"),
        QRegularExpression::CaseInsensitiveOption);
    TProsodyText lvResult;
    QString lvText = pvMarkup;
    for (;;) {
        const QRegularExpressionMatch lvMatch = OPENING.match(lvText);
        if (!lvMatch.hasMatch()) {
            break;
        }
        const QString lvElement = lvMatch.captured(1).toUpper();
        const QString lvClosing = QStringLiteral("</") + lvElement + QLatin1Char('>');
        // An element without its closing tag at the very end stays in the text as it stands, and
        // the peeling stops.
        if (!lvText.endsWith(lvClosing, Qt::CaseInsensitive)) {
            break;
        }
        const int lvValue = lvMatch.captured(3).toInt();
        if (lvElement == QLatin1String("PITCH")) {
            lvResult.Pitch = lvValue;
        } else if (lvElement == QLatin1String("RATE")) {
            lvResult.Rate = lvValue;
        } else {
            lvResult.Volume = lvValue;
        }
        lvText = lvText.mid(lvMatch.capturedLength(),
                            lvText.size() - lvMatch.capturedLength() - lvClosing.size());
    }
    // A control character or an override in a stored name would reach the
    // synthesizer, which takes some for commands of its own; a line break
    // still parts two words.
    std::replace_if(lvText.begin(), lvText.end(), IsNotForAName, QLatin1Char(' '));
    lvResult.Text = lvText;
    return lvResult;
}

int SpeechRateWordsPerMinute(int pvRate) {
    // Rate 5 gives 303 words; rate 10 gives 525, which the limit below cuts to 450, and -10 gives
    // 58, raised to 80.
    const double lvWords = 175.0 * std::pow(3.0, std::clamp(pvRate, -10, 10) / 10.0);
    return std::clamp(int(std::lround(lvWords)), 80, 450);
}

int SpeechBasePitch(int pvPitch) {
    // Each step is worth 5: pitch 4 gives 70, and -10 and 10 reach the ends of the range.
    return std::clamp(50 + 5 * pvPitch, 0, 100);
}

int SpeechVolume(const std::optional<int>& pvVolume) {
    return std::clamp(pvVolume.value_or(100), 0, 100);
}
