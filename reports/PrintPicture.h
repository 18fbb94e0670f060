#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

// A picture in a report, drawn by its maker into whatever rectangle the page
// gives it: sharp on the preview, the printer and PDF alike.
struct TPrintPicture {
    // Fills pvArea, in the painter's units.
    std::function<void(QPainter& pvPainter, const QRectF& pvArea)> Draw;
    // Its size in pixels at 96 per inch; a picture wider than the room left
    // keeps its proportions.
    QSizeF Size;
    // What an HTML file carries in its place (an inline SVG, an image);
    // none: nothing.
    std::function<QString()> Html;
    // On paper and the preview it starts a page of its own and takes the
    // whole of it.
    bool PageOfItsOwn = false;
};
