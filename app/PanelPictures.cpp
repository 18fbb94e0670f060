/*
 * Each function paints one picture with QPainter on a new pixmap of fixed size and returns it,
 * sharing no state with the others. The badges and symbols start from Blank, so whatever lies
 * behind them shows around the shape. Since these are QPixmaps, the application object must exist
 * before any of them is called.
 */
#include "app/PanelPictures.h"

#include "support/NamedColours.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A new pixmap holds undefined pixels, so it is filled before anything is painted on it.
QPixmap Blank(int pvWidth, int pvHeight) {
    QPixmap lvPicture(pvWidth, pvHeight);
    lvPicture.fill(Qt::transparent);
    return lvPicture;
}
} // namespace

QPixmap BlankMemberPicture() {
    QPixmap lvPicture(150, 190);
    lvPicture.fill(QColor(60, 60, 60));
    QPainter lvPainter(&lvPicture);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    lvPainter.setPen(Qt::NoPen);
    lvPainter.setBrush(QColor(140, 140, 140));
    lvPainter.drawEllipse(45, 30, 60, 75);
    // The shape runs from 120 to 210 in a picture 190 high, so its lowest 20 pixels are cut off
    // and the shoulders run out of the frame.
    lvPainter.drawRoundedRect(20, 120, 110, 90, 40, 40);
    return lvPicture;
}

QPixmap CoordinatorPicture() {
    QPixmap lvPicture = Blank(48, 48);
    QPainter lvPainter(&lvPicture);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    lvPainter.setPen(QPen(QColor(120, 80, 0), 3));
    lvPainter.setBrush(QColor(240, 190, 40));
    lvPainter.drawEllipse(4, 4, 40, 40);
    lvPainter.setPen(NamedColour(clBlack));
    QFont lvFont = lvPainter.font();
    // A size in pixels keeps the letter in proportion to the 48 pixel badge at any screen
    // resolution.
    lvFont.setPixelSize(26);
    lvFont.setBold(true);
    lvPainter.setFont(lvFont);
    lvPainter.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, QStringLiteral("C"));
    return lvPicture;
}

QPixmap FirstAidPicture() {
    QPixmap lvPicture = Blank(48, 48);
    QPainter lvPainter(&lvPicture);
    lvPainter.setPen(QPen(NamedColour(clGreen), 3));
    lvPainter.setBrush(NamedColour(clWhite));
    lvPainter.drawRect(2, 2, 44, 44);
    lvPainter.setPen(Qt::NoPen);
    lvPainter.setBrush(NamedColour(clRed));
    // The two bars cross at the centre, 24,24: one spans 18 to 30 across and 8 to 40 down, the
    // other the reverse.
    lvPainter.drawRect(18, 8, 12, 32);
    lvPainter.drawRect(8, 18, 32, 12);
    return lvPicture;
}

QPixmap EnvelopePicture() {
    QPixmap lvPicture = Blank(48, 36);
    QPainter lvPainter(&lvPicture);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    lvPainter.setPen(QPen(NamedColour(clNavy), 2));
    lvPainter.setBrush(NamedColour(clYellow));
    lvPainter.drawRect(2, 2, 44, 32);
    QPainterPath lvFlap;
    lvFlap.moveTo(2, 2);
    lvFlap.lineTo(24, 20);
    lvFlap.lineTo(46, 2);
    // The open path is filled in the body's yellow, so just its V-shaped line stands out.
    lvPainter.drawPath(lvFlap);
    return lvPicture;
}

QPixmap SpeakerPicture() {
    QPixmap lvPicture = Blank(24, 24);
    QPainter lvPainter(&lvPicture);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    lvPainter.setPen(Qt::NoPen);
    lvPainter.setBrush(NamedColour(clWhite));
    QPainterPath lvCone;
    lvCone.moveTo(3, 9);
    lvCone.lineTo(8, 9);
    lvCone.lineTo(14, 3);
    lvCone.lineTo(14, 21);
    lvCone.lineTo(8, 15);
    lvCone.lineTo(3, 15);
    lvCone.closeSubpath();
    lvPainter.drawPath(lvCone);
    lvPainter.setPen(QPen(NamedColour(clWhite), 2));
    lvPainter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree from three o'clock, anticlockwise: the arc starts
    // 60 degrees below and sweeps 120, to 60 above.
    lvPainter.drawArc(12, 6, 8, 12, -60 * 16, 120 * 16);
    return lvPicture;
}
