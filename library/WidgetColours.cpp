/*
 * Recolours a widget by changing a few roles in a copy of its palette and setting it back, so the
 * other roles keep their colours.
 */
#include "library/WidgetColours.h"

#include <QPalette>
#include <QWidget>

void SetWidgetColours(QWidget* pvWidget, const QColor& pvBackground, const QColor& pvText) {
    QPalette lvPalette = pvWidget->palette();
    lvPalette.setColor(QPalette::Window, pvBackground);
    lvPalette.setColor(QPalette::Base, pvBackground);
    pvWidget->setPalette(lvPalette);
    // Without this a plain child widget would not fill its background with the new colour.
    pvWidget->setAutoFillBackground(true);
    SetWidgetTextColour(pvWidget, pvText);
}

void SetWidgetTextColour(QWidget* pvWidget, const QColor& pvText) {
    QPalette lvPalette = pvWidget->palette();
    lvPalette.setColor(QPalette::WindowText, pvText);
    lvPalette.setColor(QPalette::Text, pvText);
    pvWidget->setPalette(lvPalette);
}

void SetCheckBoxOnWhite(QWidget* pvBox) {
    QPalette lvPalette = pvBox->palette();
    lvPalette.setColor(QPalette::Base, Qt::white);
    lvPalette.setColor(QPalette::Text, Qt::black);
    pvBox->setPalette(lvPalette);
}

void SetFieldOnWhite(QWidget* pvField) {
    SetWidgetColours(pvField, Qt::white, Qt::black);
    // Read again after the call above; a copy taken earlier would undo its colours.
    QPalette lvPalette = pvField->palette();
    lvPalette.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    lvPalette.setColor(QPalette::HighlightedText, Qt::white);
    pvField->setPalette(lvPalette);
}
