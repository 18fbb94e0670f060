/*
 * Moves a value between a bound variable and a line edit. Setup reads the variable as text and
 * remembers that text in FEntryValue; keys are then filtered by VariableType, and Close, reached
 * by Enter, by loss of focus or by a direct call, writes back only text that differs from the
 * remembered one. FFiltering and FWriteOnExit stay off until Setup has bound a variable, so until
 * then the control behaves as a plain QLineEdit.
 */
#include "library/gxEdit.h"

#include "library/gxChangeOwner.h"
#include "library/gxCommon.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

TgxEdit::TgxEdit(QWidget* pvParent) : QLineEdit(pvParent) {}

void TgxEdit::Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType) {
    if (pvBinding.IsNil()) {
        gxLog(QStringLiteral("gxEdit.Setup"), QStringLiteral("=== ERROR data address is Nil"));
        return;
    }
    FBinding = pvBinding;
    // GX_DEFAULT_VALUE keeps the kind already in VariableType, so a caller may set that field
    // before Setup.
    if (pvVariableType != GX_DEFAULT_VALUE) {
        VariableType = pvVariableType;
    }
    const QString lvText = GetValue();
    {
        // Filling in the stored value must not reach textChanged listeners as if it were an edit.
        const QSignalBlocker lvQuiet(this);
        setText(lvText);
    }
    FEntryValue = lvText;
    FWriteOnExit = true;
    FFiltering = true;
}

int TgxEdit::WidthForDigits(int pvDigits) const {
    // As a line edit works out its own size: the text, its margins, the frame,
    // and the text cursor's width after the last digit.
    constexpr int HORIZONTAL_MARGIN = 2;
    constexpr int CURSOR = 2;
    const QMargins lvText = textMargins();
    const QMargins lvContents = contentsMargins();
    const int lvWidth = fontMetrics().horizontalAdvance(QString(pvDigits, QLatin1Char('0'))) +
                        2 * HORIZONTAL_MARGIN + CURSOR + lvText.left() + lvText.right() +
                        lvContents.left() + lvContents.right();
    QStyleOptionFrame lvOption;
    initStyleOption(&lvOption);
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &lvOption, QSize(lvWidth, height()), this)
        .width();
}

void TgxEdit::FitDigits(int pvDigits) {
    resize(qMax(width(), WidthForDigits(pvDigits)), height());
}

QString TgxEdit::GetValue() const {
    return GetTextString(FBinding, VariableType, FormatNumber, FormatDecimal);
}

void TgxEdit::SetValue(const QString& temps) {
    SetTextString(temps, FBinding, VariableType, FormatNumber, FormatDecimal,
                  !DoNotUseCaseConversion, MinValue, MaxValue);
}

bool TgxEdit::AcceptsKey(const QString& pvText) const {
    const QChar lvKey = pvText.at(0);
    switch (VariableType) {
    case GX_INTEGER_NUMBER:
    case GX_LONGINT_NUMBER:
    case GX_WORD_NUMBER:
        return lvKey.isDigit();
    case GX_REAL_NUMBER:
        return lvKey.isDigit() || lvKey == u'-' || lvKey == u'.';
    case GX_CHARACTER:
        // One character at most: a key is taken when the edit is empty, or when it replaces
        // exactly one selected character.
        return text().isEmpty() || selectedText().size() == 1;
    default:
        return true;
    }
}

void TgxEdit::keyPressEvent(QKeyEvent* pvEvent) {
    if (!FFiltering) {
        QLineEdit::keyPressEvent(pvEvent);
        return;
    }
    if (InReadOnlyForm(this)) {
        pvEvent->accept();
        return;
    }
    // Return keeps the value typed, then goes on to the dialog, whose
    // default answer it gives.
    if (pvEvent->key() == Qt::Key_Return || pvEvent->key() == Qt::Key_Enter) {
        Close();
        pvEvent->ignore();
        return;
    }
    const QString lvText = pvEvent->text();
    // Arrows, Tab and Delete carry no printable text and so pass the filter whatever the kind.
    const bool lvCharacter = !lvText.isEmpty() && lvText.at(0).isPrint();
    if (pvEvent->key() == Qt::Key_Backspace || !lvCharacter || AcceptsKey(lvText)) {
        QLineEdit::keyPressEvent(pvEvent);
        return;
    }
    gxBeep();
    pvEvent->accept();
}

void TgxEdit::focusOutEvent(QFocusEvent* pvEvent) {
    QLineEdit::focusOutEvent(pvEvent);
    if (FWriteOnExit) {
        Close();
    }
}

void TgxEdit::Close() {
    if (FBinding.IsNil()) {
        return;
    }
    try {
        if (VariableType == GX_LONG_STRING && DisallowNull && text().trimmed().isEmpty()) {
            setText(FEntryValue);
            return;
        }
        // A field left as it was is never written back: writing would
        // re-case or re-format a value nobody changed.
        if (text() != FEntryValue) {
            SetValue(text());
            // Shows the value as it was stored. If conversion or limits bring back the entry text,
            // the form is not marked as changed.
            setText(GetValue());
            if (text() != FEntryValue) {
                MarkOwnerChanged(this);
            }
        }
        if (HideOnExit) {
            hide();
        }
        if (OnExit) {
            // Cleared before the handler runs, so a focus loss that the handler causes does not
            // enter Close again.
            FWriteOnExit = false;
            OnExit();
        }
    } catch (const std::exception&) {
        gxLog(QStringLiteral("TgxEdit.Close"), QStringLiteral("error"));
    }
}

void TgxEdit::Flush() {
    // Both flags go off before hide(), because hiding a focused edit takes its focus away and
    // focusOutEvent would then write the value.
    FWriteOnExit = false;
    FFiltering = false;
    hide();
}

void TgxEdit::Disconnect() {
    // With an empty binding Close returns at once; the text stays on show.
    FBinding = TgxBinding();
}
