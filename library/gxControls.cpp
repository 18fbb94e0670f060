/*
 * Gives the library's button, panel and label their shared behaviour. A panel runs the same
 * OnClick from the mouse and, once TakesTheKeyboard has let it receive focus, from the keyboard,
 * while the focus events change its frame and put it back.
 */
#include "library/gxControls.h"

#include "library/gxChangeOwner.h"

#include <QKeyEvent>
#include <QMouseEvent>

TgxButton::TgxButton(const QString& pvCaption, QWidget* pvParent)
    : QPushButton(pvCaption, pvParent) {
    resize(width(), BUTTON_HEIGHT);
}

// The form is tested at each showing, because a button may be built before it has a parent. It is
// disabled here but not enabled again.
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

void TgxPanel::TakesTheKeyboard() {
    setFocusPolicy(Qt::StrongFocus);
}

void TgxPanel::keyPressEvent(QKeyEvent* pvEvent) {
    const int lvKey = pvEvent->key();
    const bool lvPress =
        lvKey == Qt::Key_Space || lvKey == Qt::Key_Return || lvKey == Qt::Key_Enter;
    // With a modifier held or no OnClick set, the key goes on to QLabel.
    if (lvPress && OnClick && pvEvent->modifiers() == Qt::NoModifier) {
        OnClick();
        return;
    }
    QLabel::keyPressEvent(pvEvent);
}

void TgxPanel::focusInEvent(QFocusEvent* pvEvent) {
    QLabel::focusInEvent(pvEvent);
    ShowFocus(true);
}

void TgxPanel::focusOutEvent(QFocusEvent* pvEvent) {
    QLabel::focusOutEvent(pvEvent);
    ShowFocus(false);
}

// A panel with the keyboard is drawn inside a thick plain frame.
void TgxPanel::ShowFocus(bool pvFocused) {
    if (pvFocused) {
        FFrameStyle = frameStyle();
        FLineWidth = lineWidth();
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(3);
    } else if (FFrameStyle != 0) {
        setFrameStyle(FFrameStyle);
        setLineWidth(FLineWidth);
    }
}

void TgxPanel::mouseReleaseEvent(QMouseEvent* pvEvent) {
    QLabel::mouseReleaseEvent(pvEvent);
    // Releasing outside the panel cancels the click.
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
    // Starts from the window's font, so repeated calls inside a window do not add up: 9 points and
    // an increase of 2 give 11 each time.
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
