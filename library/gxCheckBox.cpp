/*
 * Shows a bound variable as a check box and writes it back when the focus leaves. Setup reads the
 * variable as text, sets the state and keeps it in FEntryValue; Close compares with that, tells
 * the owner of a change, stores the state and calls OnExit. Without a binding, before Setup or
 * after Disconnect, Close does nothing.
 */
#include "library/gxCheckBox.h"

#include "library/WidgetColours.h"
#include "library/gxChangeOwner.h"
#include "library/gxCommon.h"
#include "library/gxLanguageTranslation.h"

TgxCheckBox::TgxCheckBox(QWidget* pvParent) : QCheckBox(pvParent) {
    // An unticked box is seen on a dialog's dark red as on black: its box is white.
    SetCheckBoxOnWhite(this);
}

void TgxCheckBox::Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType) {
    if (pvBinding.IsNil()) {
        gxLog(QStringLiteral("gxCheckBox.Setup"), QStringLiteral("=== ERROR data address is Nil"));
        return;
    }
    setText(LanguageTranslationTranslateText(text()));
    FBinding = pvBinding;
    // GX_DEFAULT_VALUE keeps the VariableType set earlier.
    if (pvVariableType != GX_DEFAULT_VALUE) {
        VariableType = pvVariableType;
    }
    if (VariableType == GX_CHECKBOX) {
        setTristate(true);
        const QString lvState = GetTextString(FBinding, GX_INTEGER_NUMBER);
        if (lvState.startsWith(u'0')) {
            setCheckState(Qt::Unchecked);
        } else if (lvState.startsWith(u'1')) {
            setCheckState(Qt::PartiallyChecked);
        } else if (lvState.startsWith(u'2')) {
            setCheckState(Qt::Checked);
        }
    } else if (VariableType == GX_CHECKBOX_BOOLEAN) {
        // A Boolean travels as text, "-1" for true and "0" for false, and Close writes the same
        // two.
        setChecked(GetTextString(FBinding, GX_BOOLEAN_VALUE) == QLatin1String("-1"));
    }
    FEntryValue = checkState();
    if (InReadOnlyForm(this)) {
        setEnabled(false);
    }
}

void TgxCheckBox::Close() {
    if (FBinding.IsNil()) {
        return;
    }
    if (checkState() != FEntryValue) {
        MarkOwnerChanged(this);
    }
    if (VariableType == GX_CHECKBOX) {
        const QString lvState = checkState() == Qt::Checked            ? QStringLiteral("2")
                                : checkState() == Qt::PartiallyChecked ? QStringLiteral("1")
                                                                       : QStringLiteral("0");
        SetTextString(lvState, FBinding, GX_INTEGER_NUMBER);
    } else if (VariableType == GX_CHECKBOX_BOOLEAN) {
        SetTextString(isChecked() ? QStringLiteral("-1") : QStringLiteral("0"), FBinding,
                      GX_BOOLEAN_VALUE);
    }
    // Comes after the storing, so OnExit finds the new value in the variable.
    if (OnExit) {
        OnExit();
    }
}

// Goes through the variable: Setup then shows what was stored and makes it the entry value, so
// Close sees no change in it.
void TgxCheckBox::SetValue(const QString& temps) {
    SetTextString(temps, FBinding, VariableType);
    Setup(FBinding, VariableType);
}

void TgxCheckBox::focusOutEvent(QFocusEvent* pvEvent) {
    QCheckBox::focusOutEvent(pvEvent);
    Close();
}
