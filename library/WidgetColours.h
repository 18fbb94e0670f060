#pragma once

#include <QColor>

class QWidget;

// Paints a widget's face (filled) and its text.
void SetWidgetColours(QWidget* pvWidget, const QColor& pvBackground, const QColor& pvText);
void SetWidgetTextColour(QWidget* pvWidget, const QColor& pvText);
