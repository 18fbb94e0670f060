/*
 * Shows a bound variable as the chosen item of a list and writes it back when the focus leaves.
 * VariableType decides how an item and a value correspond: by key letter, by position, by text, or
 * through the tables FCharIndexes and FNumberIndexes. Setup turns the value into an item and keeps
 * its text in FEntryValue; Close goes the other way, stores and marks the owner if the text
 * differs. The items must be filled in before Setup, which derives the keys from them. For most
 * kinds chosen by position or key, a double-click steps to the next item, so a single click opens
 * the list only after a delay.
 */
#include "library/gxComboBox.h"

#include "library/gxChangeOwner.h"
#include "library/gxCommon.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

TgxComboBox::TgxComboBox(QWidget* pvParent) : QComboBox(pvParent) {
    // Single shot, or the list would open again at each interval.
    FOpenListLater.setSingleShot(true);
    connect(&FOpenListLater, &QTimer::timeout, this, [this] { showPopup(); });
}

// Gives each item its key letter: "e&xit" gets X and is shown as "exit", while "No", without an
// ampersand, gets its first character as it stands. An ampersand at the very end doesn't count.
void TgxComboBox::DeriveItemKeys() {
    // Must run once only: the ampersands are gone afterwards, and a second run would give "exit"
    // the key e. An empty list isn't recorded as done, so a later Setup can still derive the keys.
    if (FItemKeySetup || count() == 0) {
        return;
    }
    FItemKey.clear();
    for (int i = 0; i < count(); ++i) {
        QString lvText = itemText(i);
        const qsizetype lvAmpersand = lvText.indexOf(u'&');
        if (lvAmpersand >= 0 && lvAmpersand + 1 < lvText.size()) {
            QChar lvKey = lvText.at(lvAmpersand + 1);
            if (lvKey >= u'a' && lvKey <= u'z') {
                lvKey = lvKey.toUpper();
            }
            FItemKey.append(lvKey);
            lvText.remove(lvAmpersand, 1);
            setItemText(i, lvText);
        } else {
            FItemKey.append(lvText.isEmpty() ? QChar(u' ') : lvText.at(0));
        }
    }
    FItemKeySetup = true;
}

void TgxComboBox::Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType) {
    if (pvBinding.IsNil()) {
        gxLog(QStringLiteral("gxComboBox.Setup"), QStringLiteral("=== ERROR data address is Nil"));
        return;
    }
    DeriveItemKeys();
    FBinding = pvBinding;
    if (pvVariableType != GX_DEFAULT_VALUE) {
        VariableType = pvVariableType;
    }
    auto lvCharacter = [this] {
        const QString lvText = GetTextString(FBinding, GX_CHARACTER);
        return lvText.isEmpty() ? QChar(u' ') : lvText.at(0);
    };
    const int lvNumber = GetTextString(FBinding, GX_INTEGER_NUMBER).toInt();
    int lvItem = 0;
    QString lvValueText;
    switch (VariableType) {
    case GX_COMBOBOX_CHAR:
        // indexOf gives -1 for an unknown character, which becomes the first item. The lookups
        // below do the same.
        lvItem = qMax(0, int(FItemKey.indexOf(lvCharacter())));
        break;
    case GX_COMBOBOX_CHAR_INDEX:
        lvItem = qMax(0, int(FCharIndexes.indexOf(lvCharacter())));
        break;
    case GX_COMBOBOX_NUMBER:
        // The variable counts from 1 and the items from 0: a 3 selects item 2. Close adds the 1
        // again.
        lvItem = lvNumber > 0 ? lvNumber - 1 : lvNumber;
        break;
    case GX_COMBOBOX_NUMBER_ZERO:
        lvItem = lvNumber;
        break;
    case GX_COMBOBOX_INTEGER_AS_TEXT:
        lvValueText = QString::number(lvNumber);
        lvItem = qMax(0, findText(lvValueText, Qt::MatchExactly));
        break;
    case GX_COMBOBOX_STRING:
        lvValueText = GetTextString(FBinding, GX_LONG_STRING);
        lvItem = qMax(0, findText(lvValueText, Qt::MatchExactly));
        break;
    case GX_COMBOBOX_NUMBER_INDEX:
        lvItem = qMax(0, int(FNumberIndexes.indexOf(lvNumber)));
        break;
    default:
        break;
    }
    // Keeps a number outside the list on its nearest item: 9 in a list of five selects item 4. The
    // inner qMax keeps the upper bound from falling below 0 when the list is empty.
    lvItem = qBound(0, lvItem, qMax(0, count() - 1));
    const bool lvTextKind =
        VariableType == GX_COMBOBOX_INTEGER_AS_TEXT || VariableType == GX_COMBOBOX_STRING;
    // An editable box shows the stored text even if no item has it; the others can only show an
    // item.
    if (isEditable() && lvTextKind) {
        setEditText(lvValueText);
    } else {
        setCurrentIndex(count() > 0 ? lvItem : -1);
    }
    FEntryValue = currentText();
    if (AutoWidth) {
        const QFontMetrics lvMetrics(font());
        int lvWidest = 0;
        for (int i = 0; i < count(); ++i) {
            lvWidest = qMax(lvWidest, lvMetrics.horizontalAdvance(itemText(i)));
        }
        setMinimumWidth(lvWidest + 30);
    }
    if (FontIncrease > 0) {
        QFont lvFont = font();
        lvFont.setPointSizeF(lvFont.pointSizeF() + FontIncrease);
        setFont(lvFont);
    }
}

void TgxComboBox::Store(const QString& pvText, TgxVariableType pvKind) {
    SetTextString(pvText, FBinding, pvKind, 0, 0, false, MinValue, MaxValue);
}

void TgxComboBox::Close() {
    if (FBinding.IsNil()) {
        return;
    }
    if (InReadOnlyForm(this)) {
        ReSetup();
    }
    // Read after ReSetup, so that in a read-only form any selection made there is the one that
    // counts.
    const int lvItem = currentIndex();
    if (isEditable()) {
        QString lvText = currentText();
        ProperCase(lvText);
        // The text typed must equal the current item exactly, in case too, or it is taken as free
        // text.
        if (lvItem < 0 || itemText(lvItem) != currentText()) {
            // Free text: shown, never stored.
            if (OnExit) {
                OnExit();
            }
            if (lvText != FEntryValue) {
                MarkOwnerChanged(this);
            }
            return;
        }
        // GX_COMBOBOX_INTEGER_AS_TEXT is stored here, as the switch below has no case for it.
        Store(lvText, VariableType == GX_COMBOBOX_STRING ? GX_LONG_STRING : GX_INTEGER_NUMBER);
    }
    switch (VariableType) {
    case GX_COMBOBOX_CHAR:
        Store(QString(ItemKey(qMax(0, lvItem))), GX_CHARACTER);
        break;
    case GX_COMBOBOX_CHAR_INDEX:
        // Nothing selected, or no character for the item: nothing is stored.
        if (lvItem >= 0 && lvItem < FCharIndexes.size()) {
            Store(QString(FCharIndexes[lvItem]), GX_CHARACTER);
        }
        break;
    case GX_COMBOBOX_NUMBER:
        // Item 2 stores 3, and 0 stands for nothing selected.
        Store(QString::number(lvItem >= 0 ? lvItem + 1 : 0), GX_INTEGER_NUMBER);
        break;
    case GX_COMBOBOX_NUMBER_ZERO:
        Store(QString::number(qMax(0, lvItem)), GX_INTEGER_NUMBER);
        break;
    case GX_COMBOBOX_STRING:
        Store(currentText(), GX_LONG_STRING);
        break;
    case GX_COMBOBOX_NUMBER_INDEX:
        if (lvItem >= 0 && lvItem < FNumberIndexes.size()) {
            Store(QString::number(FNumberIndexes[lvItem]), GX_INTEGER_NUMBER);
        }
        break;
    default:
        break;
    }
    if (HideOnExit) {
        hide();
    }
    if (currentText() != FEntryValue) {
        MarkOwnerChanged(this);
    }
    if (!isEditable() && OnExit) {
        OnExit();
    }
}

// The binding goes first: hiding a box that has the focus makes it lose it, and Close would
// otherwise still store into the variable.
void TgxComboBox::Flush() {
    FBinding = TgxBinding();
    hide();
}

void TgxComboBox::SetValue(const QString& temps) {
    QString lvText = temps;
    ProperCase(lvText);
    SetTextString(lvText, FBinding, VariableType);
    ReSetup();
}

// 0 means the first item or not found; the answer doesn't tell which.
int TgxComboBox::GetCharIndex(QChar search) const {
    return qMax(0, int(FCharIndexes.indexOf(search)));
}

int TgxComboBox::GetNumberIndex(int search) const {
    return qMax(0, int(FNumberIndexes.indexOf(search)));
}

// Fills the places up to no with spaces: in an empty table, setting 2 to X gives two spaces and X.
// no must not be negative.
void TgxComboBox::SetCharIndex(int no, QChar value) {
    while (FCharIndexes.size() <= no) {
        FCharIndexes.append(u' ');
    }
    FCharIndexes[no] = value;
}

// The filler is 0, so a search for 0 can find a place that was never set.
void TgxComboBox::SetNumberIndex(int no, int value) {
    while (FNumberIndexes.size() <= no) {
        FNumberIndexes.append(0);
    }
    FNumberIndexes[no] = value;
}

void TgxComboBox::focusOutEvent(QFocusEvent* pvEvent) {
    QComboBox::focusOutEvent(pvEvent);
    Close();
}

bool TgxComboBox::StepsOnDoubleClick() const {
    // Relies on the order of the constants: a kind declared between these two would step as well.
    const bool lvKind =
        (VariableType >= GX_COMBOBOX_CHAR && VariableType <= GX_COMBOBOX_NUMBER_ZERO) ||
        VariableType == GX_COMBOBOX_NUMBER_INDEX;
    // The test for items also protects the remainder by count() in mouseDoubleClickEvent.
    return lvKind && count() > 0 && !InReadOnlyForm(this);
}

void TgxComboBox::mousePressEvent(QMouseEvent* pvEvent) {
    if (!StepsOnDoubleClick() || pvEvent->button() != Qt::LeftButton) {
        QComboBox::mousePressEvent(pvEvent);
        return;
    }
    // The list opens once it is clear that no second click follows: an open
    // list would take the second click of a double-click.
    pvEvent->accept();
    // A further press while waiting doesn't start the interval anew.
    if (!FOpenListLater.isActive()) {
        FOpenListLater.start(QApplication::doubleClickInterval());
    }
}

void TgxComboBox::mouseDoubleClickEvent(QMouseEvent* pvEvent) {
    if (!StepsOnDoubleClick()) {
        QComboBox::mouseDoubleClickEvent(pvEvent);
        return;
    }
    // The first click has started the timer; without the stop the list would open after the step.
    FOpenListLater.stop();
    // Goes round: in a list of four, item 3 is followed by 0, and no selection (-1) also leads to
    // 0. The variable isn't written until Close.
    setCurrentIndex((currentIndex() + 1) % count());
    pvEvent->accept();
}
