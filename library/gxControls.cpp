#include "library/gxControls.h"

#include "library/gxChangeOwner.h"

#include <QMouseEvent>

TgxButton::TgxButton(const QString& pvCaption, QWidget* pvParent)
    : QPushButton(pvCaption, pvParent) {
    resize(width(), BUTTON_HEIGHT);
}

void TgxButton::showEvent(QShowEvent* pvEvent) {
    QPushButton::showEvent(pvEvent);
    if (InReadOnlyForm(this)) {
        setEnabled(false);
    }
}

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

void TgxLabel::SetFontIncrease(int pvIncrease) {
    if (pvIncrease <= 0) {
        return;
    }
    QFont lvFont = font();
    const QWidget* lvMain = window();
    lvFont.setPointSizeF((lvMain ? lvMain->font().pointSizeF() : lvFont.pointSizeF()) + pvIncrease);
    lvFont.setBold(true);
    setFont(lvFont);
}

bool IsStandardFontOn() {
    return false;
}

TStandardFont GetStandardFont() {
    return TStandardFont();
}

void SetToStandardFont(QWidget* pvSender) {
    Q_UNUSED(pvSender); // switched off in this system
}
