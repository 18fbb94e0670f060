/*
 * Converts colours between configuration text, a packed integer and QColor, and picks text colours
 * that can be read on a background. Red sits in the lowest byte of the integer and blue in the
 * third, the reverse of the text's order, and the functions here share that layout. ReadableOn
 * relies on ContrastRatio, which compares the Luminance of the two colours.
 */
#include "support/ColourText.h"

#include <algorithm>
#include <cmath>

std::optional<TColor> HexColourStringToTColor(const QString& pvHexString) {
    bool lvOk = false;
    if (!pvHexString.startsWith(u'$')) {
        const int lvValue = pvHexString.trimmed().toInt(&lvOk, 10);
        return lvOk ? std::optional<TColor>(lvValue) : std::nullopt;
    }
    if (pvHexString.size() < 7) {
        return std::nullopt;
    }
    const int lvRed = pvHexString.mid(1, 2).toInt(&lvOk, 16);
    bool lvGreenOk = false;
    const int lvGreen = pvHexString.mid(3, 2).toInt(&lvGreenOk, 16);
    bool lvBlueOk = false;
    const int lvBlue = pvHexString.mid(5, 2).toInt(&lvBlueOk, 16);
    if (!lvOk || !lvGreenOk || !lvBlueOk) {
        return std::nullopt;
    }
    // "$FF8000" has red 255, green 128 and blue 0, giving 128 * 256 + 255 = 33023.
    return lvBlue * 65536 + lvGreen * 256 + lvRed;
}

QString TColourToHexString(TColor pvColour) {
    auto lvByte = [](int pvValue) {
        return QString::number(pvValue & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    return QLatin1Char('$') + lvByte(pvColour) + lvByte(pvColour >> 8) + lvByte(pvColour >> 16);
}

QColor TColorToQColor(TColor pvColour) {
    return QColor(pvColour & 0xFF, (pvColour >> 8) & 0xFF, (pvColour >> 16) & 0xFF);
}

TColor QColorToTColor(const QColor& pvColour) {
    return pvColour.red() | pvColour.green() << 8 | pvColour.blue() << 16;
}

namespace {
double Luminance(TColor pvColour) {
    const auto lvLinear = [](int pvChannel) {
        const double c = pvChannel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * lvLinear(pvColour & 0xFF) + 0.7152 * lvLinear((pvColour >> 8) & 0xFF) +
           0.0722 * lvLinear((pvColour >> 16) & 0xFF);
}
} // namespace

double ContrastRatio(TColor pvOne, TColor pvOther) {
    const double lvOne = Luminance(pvOne);
    const double lvOther = Luminance(pvOther);
    // Adding 0.05 keeps the divisor above zero for black; max over min makes the order of the
    // arguments irrelevant.
    return (std::max(lvOne, lvOther) + 0.05) / (std::min(lvOne, lvOther) + 0.05);
}

TColor ReadableOn(TColor pvBackground, TColor pvWanted) {
    constexpr double READABLE = 4.5;
    constexpr TColor BLACK = 0x000000;
    constexpr TColor WHITE = 0xFFFFFF;
    if (ContrastRatio(pvBackground, pvWanted) >= READABLE) {
        return pvWanted;
    }
    // White wanted on $808080 reaches only about 3.95, so black, at about 5.3, is returned.
    return ContrastRatio(pvBackground, BLACK) >= ContrastRatio(pvBackground, WHITE) ? BLACK : WHITE;
}
