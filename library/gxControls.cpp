#include "library/gxControls.h"

#include <QMouseEvent>

TgxPanel::TgxPanel(QWidget* pvParent) : QLabel(pvParent) {
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setCursor(Qt::PointingHandCursor);
}

void TgxPanel::mouseReleaseEvent(QMouseEvent* pvEvent) {
    QLabel::mouseReleaseEvent(pvEvent);
    if (pvEvent->button() == Qt::LeftButton && rect().contains(pvEvent->position().toPoint()) &&
        OnClick) {
        OnClick();
    }
}
