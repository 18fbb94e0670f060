/*
 * Steps the number in an attached edit and stores the result. Both arrows lead to Click, which
 * limits the new value, updates the edit's value and text, and marks a form screen as changed.
 * SetFocusControl must attach an edit first, or clicks do nothing.
 */
#include "library/gxSpinButton.h"

#include "library/gxChangeOwner.h"
#include "library/gxEdit.h"
#include "support/WindowsInfo.h"

#include <QToolButton>
#include <QVBoxLayout>

TgxSpinButton::TgxSpinButton(QWidget* pvParent) : QWidget(pvParent) {
    auto* lvLayout = new QVBoxLayout(this);
    lvLayout->setContentsMargins(0, 0, 0, 0);
    lvLayout->setSpacing(0);
    for (const bool lvUp : {true, false}) {
        auto* lvArrow = new QToolButton(this);
        lvArrow->setArrowType(lvUp ? Qt::UpArrow : Qt::DownArrow);
        lvArrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(lvArrow, &QToolButton::clicked, this, [this, lvUp] { Click(lvUp); });
        lvLayout->addWidget(lvArrow);
    }
}

void TgxSpinButton::SetFocusControl(TgxEdit* pvEdit) {
    FEdit = pvEdit;
    if (FEdit) {
        // The position is taken from the edit once, in its parent's coordinates, so both widgets
        // need the same parent.
        setGeometry(FEdit->x() + FEdit->width() + 1, FEdit->y() + 2, AdjustforWindowsScaling(15),
                    FEdit->height() - 2);
    }
}

void TgxSpinButton::Click(bool pvUp) {
    if (!FEdit || !FEdit->isEnabled() || InReadOnlyForm(this)) {
        return;
    }
    const int lvStep = Increment == 0 ? 1 : Increment;
    int lvValue = FEdit->GetValue().toInt() + (pvUp ? lvStep : -lvStep);
    // A MaxValue of -1 means an upper limit of 0, while 0 means no upper limit. With value 9,
    // Increment 5 and MaxValue 12, a step up gives 14, cut to 12.
    if (FEdit->MaxValue == -1) {
        lvValue = qMin(lvValue, 0);
    } else if (FEdit->MaxValue != 0) {
        lvValue = qMin(lvValue, FEdit->MaxValue);
    }
    // Applied last, so the minimum wins if the limits conflict.
    lvValue = qMax(lvValue, FEdit->MinValue);
    FEdit->setVisible(true);
    FEdit->SetValue(QString::number(lvValue));
    FEdit->setText(QString::number(lvValue));
    if (TgxChangeOwner* lvOwner = ChangeOwnerOf(FEdit); lvOwner && lvOwner->IsFormScreen()) {
        lvOwner->SetFormAsChanged(FEdit);
    }
}
