#pragma once

#include <QColor>

class QWidget;

// Paints a widget's face (filled) and its text.
void SetWidgetColours(QWidget* pvWidget, const QColor& pvBackground, const QColor& pvText);
void SetWidgetTextColour(QWidget* pvWidget, const QColor& pvText);
// A check box drawn white with a black tick, so that it shows unticked on the
// dark window.
void SetCheckBoxOnWhite(QWidget* pvBox);
// A field or list drawn black on white, its chosen line white on navy, so
// that it stands out on a coloured dialog.
void SetFieldOnWhite(QWidget* pvField);
