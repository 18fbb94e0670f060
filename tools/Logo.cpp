#include "tools/Logo.h"

#include <QPainter>

QImage DrawLogo(int pvSize) {
    QImage lvImage(pvSize, pvSize, QImage::Format_ARGB32);
    lvImage.fill(Qt::transparent);
    QPainter lvPainter(&lvImage);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 200-unit square.
    lvPainter.scale(pvSize / 200.0, pvSize / 200.0);
    lvPainter.setPen(Qt::NoPen);
    lvPainter.setBrush(QColor(150, 20, 30));
    lvPainter.drawPolygon(QPolygon({QPoint(20, 95), QPoint(100, 20), QPoint(180, 95)}));
    lvPainter.setBrush(QColor(210, 170, 90));
    lvPainter.drawRect(40, 95, 120, 85);
    lvPainter.setBrush(QColor(60, 40, 20));
    lvPainter.drawRect(85, 125, 30, 55);
    return lvImage;
}
