#pragma once

#include "support/ColourText.h"
#include "support/StringConversions.h"

#include <QString>
#include <QStringList>

// "-", ":", "/", "\", ".", quotation marks, "<" and ">" become "_", as do
// spaces; runs of "_" shrink to one and a trailing one goes.
QString ValidateFilename(const QString& pvFilename);
// Characters below 32 and from 128 up, except the copyright sign, become
// spaces.
QString PrinterValidAscii(const QString& pvString);
// "#RRGGBB" of a colour kept as blue-green-red.
QString RGBToString(TColor pvColour);
// &, <, > and quotation marks as HTML entities.
QString HtmlEscaped(const QString& pvText);
// The progress text of a heading: without the pre-heading, at most 99
// characters, then the suffix.
QString ProgressText(const QString& pvHeading, const QString& pvPreHeading,
                     const QString& pvSuffix);
