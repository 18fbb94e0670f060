#pragma once

class QObject;
class QWidget;

// A form or dialog that counts the changes its bound controls make, and may
// be read-only.
class TgxChangeOwner {
public:
    virtual ~TgxChangeOwner() = default;
    virtual void SetFormAsChanged(QObject* pvSender) = 0;
    virtual bool IsReadOnlyForm() const { return false; }
    // Form screens take change marks from spin buttons too; dialogs do not.
    virtual bool IsFormScreen() const { return false; }
};

// A control bound to a variable: it writes back, and it can forget the
// variable.
class TgxBoundControl {
public:
    virtual ~TgxBoundControl() = default;
    virtual void Close() = 0;
    virtual void Disconnect() = 0;
};

// The form or dialog a control belongs to, if it counts changes.
TgxChangeOwner* ChangeOwnerOf(const QWidget* pvControl);
// A bound control's value changed: tell its owner.
void MarkOwnerChanged(QWidget* pvControl);
bool InReadOnlyForm(const QWidget* pvControl);
