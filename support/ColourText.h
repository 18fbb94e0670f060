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
// The same colour as red, green and blue.
QColor TColorToQColor(TColor pvColour);
