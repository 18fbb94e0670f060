#pragma once

#include "library/gxBinding.h"
#include "library/gxChangeOwner.h"
#include "library/gxConstants.h"

#include <QComboBox>
#include <QList>
#include <QTimer>

#include <functional>

// A combo box bound to a variable: the kind says how an item stands for the
// value (its key letter, its position, a table of characters or numbers, or
// its text). It writes back when it is left.
class TgxComboBox : public QComboBox, public TgxBoundControl {
public:
    explicit TgxComboBox(QWidget* pvParent = nullptr);
    void Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType);
    void ReSetup() { Setup(FBinding, VariableType); }
    void Close() override;
    void Flush();
    void Disconnect() override { FBinding = TgxBinding(); }
    void SetValue(const QString& temps);
    bool HasChanged() const { return currentText() != FEntryValue; }
    int GetCharIndex(QChar search) const;
    int GetNumberIndex(int search) const;
    void SetCharIndex(int no, QChar value);
    void SetNumberIndex(int no, int value);
    QChar ItemKey(int pvItem) const { return FItemKey.value(pvItem, u' '); }

    TgxVariableType VariableType = GX_COMBOBOX_NUMBER;
    int MinValue = 0;
    int MaxValue = 0;
    bool HideOnExit = false;
    bool AutoWidth = false;
    int FontIncrease = 0;
    std::function<void()> OnExit;

protected:
    void focusOutEvent(QFocusEvent* pvEvent) override;
    void mousePressEvent(QMouseEvent* pvEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pvEvent) override;

private:
    // Kinds whose value is an item's place step to the next item on a
    // double-click (not in a read-only form).
    bool StepsOnDoubleClick() const;
    void DeriveItemKeys();
    void Store(const QString& pvText, TgxVariableType pvKind);

    TgxBinding FBinding;
    QString FEntryValue;
    QList<QChar> FItemKey;
    bool FItemKeySetup = false;
    QList<QChar> FCharIndexes;
    QList<int> FNumberIndexes;
    QTimer FOpenListLater;
};
