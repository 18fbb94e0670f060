/*
 * Sets the application's style and then a palette of graphite, near black and ruby for its
 * widgets.
 */
#include "app/DarkStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

void ApplyDarkStyle(QApplication& pvApplication) {
    // The application takes ownership of the style object.
    pvApplication.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor lvGraphite(53, 53, 58);
    const QColor lvDark(30, 30, 34);
    const QColor lvRuby(155, 17, 30);
    QPalette lvPalette;
    // A colour set without a group applies to the active, inactive and disabled groups alike.
    lvPalette.setColor(QPalette::Window, lvGraphite);
    lvPalette.setColor(QPalette::WindowText, Qt::white);
    lvPalette.setColor(QPalette::Base, lvDark);
    lvPalette.setColor(QPalette::AlternateBase, lvGraphite);
    lvPalette.setColor(QPalette::ToolTipBase, Qt::white);
    lvPalette.setColor(QPalette::ToolTipText, Qt::black);
    lvPalette.setColor(QPalette::Text, Qt::white);
    lvPalette.setColor(QPalette::Button, lvGraphite);
    lvPalette.setColor(QPalette::ButtonText, Qt::white);
    lvPalette.setColor(QPalette::BrightText, Qt::red);
    lvPalette.setColor(QPalette::Highlight, lvRuby);
    lvPalette.setColor(QPalette::HighlightedText, Qt::white);
    // These have to follow the general colours: set earlier, they would be overwritten with white,
    // and disabled text would look like enabled text.
    lvPalette.setColor(QPalette::Disabled, QPalette::Text, Qt::darkGray);
    lvPalette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::darkGray);
    lvPalette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    pvApplication.setPalette(lvPalette);
}
