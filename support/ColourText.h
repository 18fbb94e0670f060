#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours as the configuration keeps them: "$" and two hexadecimal digits each
// for red, green and blue. In memory a colour is blue * 65536 + green * 256 +
// red.
using TColor = int;

// A text without "$" is read as a plain number. Empty or unreadable text
// gives nothing.
std::optional<TColor> HexColourStringToTColor(const QString& pvHexString);
QString TColourToHexString(TColor pvColour);
// The same colour as red, green and blue, and back.
QColor TColorToQColor(TColor pvColour);
TColor QColorToTColor(const QColor& pvColour);

// How far apart two colours read, as the web's accessibility guidelines
// measure it: from 1 (the same) to 21 (black on white).
double ContrastRatio(TColor pvOne, TColor pvOther);
// Text wanted in pvWanted on pvBackground: kept when it reads at 4.5:1 or
// better, else black or white, whichever reads better.
TColor ReadableOn(TColor pvBackground, TColor pvWanted);
