#pragma once

#include "library/gxBinding.h"
#include "library/gxChangeOwner.h"
#include "library/gxConstants.h"

#include <QLineEdit>

#include <functional>

// A single-line edit bound to a variable: it shows the value, filters keys by
// the variable's kind, and writes the edited value back on Enter and when it
// is left.
class TgxEdit : public QLineEdit, public TgxBoundControl {
public:
    explicit TgxEdit(QWidget* pvParent = nullptr);

    void Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType);
    void Close() override;
    void Flush();
    void Disconnect() override;
    QString GetValue() const;
    void SetValue(const QString& temps);
    bool HasChanged() const { return text() != FEntryValue; }
    bool CheckIfWasNull() const { return FEntryValue.isEmpty(); }
    bool IsBound() const { return !FBinding.IsNil(); }
    // The width that shows pvDigits digits whole, frame and margins included.
    int WidthForDigits(int pvDigits) const;
    // Widens the edit to the right, where needed, to show pvDigits digits.
    void FitDigits(int pvDigits);

    TgxVariableType VariableType = GX_LONG_STRING;
    int FormatNumber = 0;
    int FormatDecimal = 0;
    int MinValue = 0;
    int MaxValue = 0;
    bool HideOnExit = false;
    bool DisallowNull = false;
    bool DoNotUseCaseConversion = false;
    // The form's own handler for leaving the edit; once it has run, leaving
    // no longer writes back until the next Setup.
    std::function<void()> OnExit;

protected:
    void keyPressEvent(QKeyEvent* pvEvent) override;
    void focusOutEvent(QFocusEvent* pvEvent) override;

private:
    bool AcceptsKey(const QString& pvText) const;

    TgxBinding FBinding;
    QString FEntryValue;
    bool FWriteOnExit = false;
    bool FFiltering = false;
};
