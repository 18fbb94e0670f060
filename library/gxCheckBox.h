#pragma once

#include "library/gxBinding.h"
#include "library/gxChangeOwner.h"
#include "library/gxConstants.h"

#include <QCheckBox>

#include <functional>

// A check box bound to a Boolean (GX_CHECKBOX_BOOLEAN) or to an Integer
// holding 0 unchecked, 1 grayed, 2 checked (GX_CHECKBOX); it writes back when
// it is left.
class TgxCheckBox : public QCheckBox, public TgxBoundControl {
public:
    explicit TgxCheckBox(QWidget* pvParent = nullptr);
    void Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType);
    void Close() override;
    void SetValue(const QString& temps);
    void Disconnect() override { FBinding = TgxBinding(); }

    TgxVariableType VariableType = GX_BOOLEAN_VALUE;
    std::function<void()> OnExit;

protected:
    void focusOutEvent(QFocusEvent* pvEvent) override;

private:
    TgxBinding FBinding;
    Qt::CheckState FEntryValue = Qt::Unchecked;
};
