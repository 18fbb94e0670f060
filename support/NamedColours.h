#pragma once

#include "support/ColourText.h"

// The named colours of the system, with the values its files and screens use
// (blue * 65536 + green * 256 + red). Every named colour on screen comes from
// here, so that "green" is always the same green.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;

// The same colours ready for the windows.
inline QColor NamedColour(TColor pvColour) {
    return TColorToQColor(pvColour);
}

// A colour by its name as the system writes it ("clRed"); nothing for any
// other text. Letter case is ignored.
inline std::optional<TColor> NamedColourFromText(const QString& pvName) {
    static const struct {
        const char* Name;
        TColor Colour;
    } NAMES[] = {{"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},
                 {"clOlive", clOlive},     {"clNavy", clNavy},       {"clPurple", clPurple},
                 {"clTeal", clTeal},       {"clGray", clGray},       {"clSilver", clSilver},
                 {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
                 {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
                 {"clWhite", clWhite},     {"clMoneyGreen", clMoneyGreen},
                 {"clSkyBlue", clSkyBlue}, {"clCream", clCream},     {"clMedGray", clMedGray}};
    for (const auto& lvName : NAMES) {
        if (pvName.compare(QLatin1String(lvName.Name), Qt::CaseInsensitive) == 0) {
            return lvName.Colour;
        }
    }
    return std::nullopt;
}
