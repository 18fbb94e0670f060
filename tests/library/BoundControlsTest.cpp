/*
 * Ties edit fields, combo boxes, check boxes and spin buttons to plain variables and checks what
 * moves between them. Setup shows the variable's value in the control, the test types or selects
 * something, and Close, or Return in an edit, checks it and writes it back. A write that changes
 * the value raises ChangesMade on the dialog, and refused input sounds the beep, which the fixture
 * counts. Limits, formats and index tables are set before Setup, and Disconnect or Flush cuts the
 * tie so that later input is not stored. Some tests also draw or click real widgets to check
 * contrast, position and double-clicks.
 */
#include "library/CustomDialog.h"
#include "library/gxCheckBox.h"
#include "library/gxComboBox.h"
#include "library/gxCommon.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "library/gxSpinButton.h"
#include "library/WidgetColours.h"
#include "support/ColourText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives the tests a dialog as parent for their controls and a count of beeps. The controls are
// made with new and belong to the dialog, so the tests do not delete them at their end.
class BoundControls : public ::testing::Test {
protected:
    BoundControls() {
        SetBeepProcedure([this] { ++FBeeps; });
        // The dialog is a member and not made with new, so it must not delete itself on closing.
        FDialog.SetFreeOnClose(false);
    }
    // The beep procedure holds a pointer to this fixture, so the shared state is reset before the
    // fixture is gone.
    ~BoundControls() override { ResetgxCommon(); }

    TCustomDialogForm FDialog{nullptr, 0};
    int FBeeps = 0;
};

TEST_F(BoundControls, AnIntegerEditClampsToItsMaximumOnEnter) {
    int lvValue = 12;
    auto* lvEdit = new TgxEdit(&FDialog);
    lvEdit->MaxValue = 99;
    lvEdit->Setup(&lvValue, GX_INTEGER_NUMBER);
    EXPECT_EQ(lvEdit->text(), QStringLiteral("12"));
    lvEdit->clear();
    // Of the five keys, 'a' and '-' are refused with one beep each, which leaves 150.
    QTest::keyClicks(lvEdit, QStringLiteral("1a-50"));
    EXPECT_EQ(lvEdit->text(), QStringLiteral("150")) << "letters and '-' are refused";
    EXPECT_EQ(FBeeps, 2);
    QTest::keyClick(lvEdit, Qt::Key_Return);
    // Return writes back at once, without Close. 150 lies above the maximum, so 99 goes to both
    // the variable and the text, with a third beep and one counted change.
    EXPECT_EQ(lvValue, 99);
    EXPECT_EQ(lvEdit->text(), QStringLiteral("99"));
    EXPECT_EQ(FBeeps, 3);
    EXPECT_EQ(FDialog.ChangesMade, 1);
}

TEST_F(BoundControls, KeyFiltersByKind) {
    double lvReal = 0.0;
    auto* lvEdit = new TgxEdit(&FDialog);
    lvEdit->FormatNumber = 10;
    lvEdit->FormatDecimal = 2;
    lvEdit->Setup(&lvReal, GX_REAL_NUMBER);
    lvEdit->clear();
    // A real number takes the sign and the point but not the letter. On Enter the variable gets
    // -1.5 and the text is written anew with two decimals.
    QTest::keyClicks(lvEdit, QStringLiteral("-1.5x"));
    EXPECT_EQ(lvEdit->text(), QStringLiteral("-1.5"));
    QTest::keyClick(lvEdit, Qt::Key_Enter);
    EXPECT_EQ(lvReal, -1.5);
    EXPECT_EQ(lvEdit->text(), QStringLiteral("-1.50"));

    QChar lvChar = u'a';
    auto* lvCharEdit = new TgxEdit(&FDialog);
    lvCharEdit->Setup(&lvChar, GX_CHARACTER);
    // Typing replaces selected text, so the selection is removed and the cursor put at the end.
    // Otherwise 'b' would replace 'a' and the limit of one character would not be tested.
    lvCharEdit->deselect();
    lvCharEdit->end(false);
    QTest::keyClicks(lvCharEdit, QStringLiteral("b"));
    EXPECT_EQ(lvCharEdit->text(), QStringLiteral("a")) << "one character only";
    lvCharEdit->selectAll();
    QTest::keyClicks(lvCharEdit, QStringLiteral("z"));
    EXPECT_EQ(lvCharEdit->text(), QStringLiteral("z"));
}

TEST_F(BoundControls, DisallowNullPutsTheOldTextBack) {
    QString lvName = QStringLiteral("Smith");
    auto* lvEdit = new TgxEdit(&FDialog);
    lvEdit->DisallowNull = true;
    lvEdit->Setup(&lvName, GX_LONG_STRING);
    // Blanks alone count as no entry. The old name returns to the field, and since nothing was
    // stored, no change is counted.
    lvEdit->setText(QStringLiteral("   "));
    lvEdit->Close();
    EXPECT_EQ(lvName, QStringLiteral("Smith"));
    EXPECT_EQ(lvEdit->text(), QStringLiteral("Smith"));
    EXPECT_EQ(FDialog.ChangesMade, 0);

    lvEdit->setText(QStringLiteral("o'brien"));
    // The edit stays bound after a Close, so a new text and a second Close store again without
    // another Setup.
    lvEdit->Close();
    EXPECT_EQ(lvName, QStringLiteral("O'Brien")) << "names are cased";
    lvEdit->DoNotUseCaseConversion = true;
    lvEdit->setText(QStringLiteral("van"));
    lvEdit->Close();
    EXPECT_EQ(lvName, QStringLiteral("van"));
}

TEST_F(BoundControls, AnArrayElementAndTheExitHandler) {
    TResizeString lvNames{QString()};
    lvNames.SetValue(3, QStringLiteral("Ann"));
    auto* lvEdit = new TgxEdit(&FDialog);
    // Binds to an element through its array and index, so the value is written into the array's
    // element 3.
    lvEdit->Setup(TgxBinding(&lvNames, 3), GX_LONG_STRING);
    int lvExits = 0;
    lvEdit->OnExit = [&] { ++lvExits; };
    lvEdit->setText(QStringLiteral("Anne"));
    lvEdit->Close();
    EXPECT_EQ(lvNames.GetValue(3), QStringLiteral("Anne"));
    EXPECT_EQ(lvExits, 1);
    // After this the edit is an ordinary text field: Close no longer reaches the array, which
    // keeps "Anne".
    lvEdit->Disconnect();
    lvEdit->setText(QStringLiteral("Lost"));
    lvEdit->Close();
    EXPECT_EQ(lvNames.GetValue(3), QStringLiteral("Anne"));
}

TEST_F(BoundControls, NumberComboShowsAndStoresOneBased) {
    // The variable counts from 1 and the list from 0: 3 selects index 2, and index 0 is stored as
    // 1.
    int lvChoice = 3;
    auto* lvCombo = new TgxComboBox(&FDialog);
    lvCombo->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    lvCombo->Setup(&lvChoice, GX_COMBOBOX_NUMBER);
    EXPECT_EQ(lvCombo->currentText(), QStringLiteral("Three"));
    lvCombo->setCurrentIndex(0);
    lvCombo->Close();
    EXPECT_EQ(lvChoice, 1);
    EXPECT_EQ(FDialog.ChangesMade, 1);

    // The variable must be changed before Setup is called again, as Setup is what reads it. A
    // value of 9 with three items selects index 2.
    lvChoice = 9;
    lvCombo->Setup(&lvChoice, GX_COMBOBOX_NUMBER);
    EXPECT_EQ(lvCombo->currentIndex(), 2) << "beyond the last item: the last";
}

TEST_F(BoundControls, ComboKeyLettersCharactersAndIndexes) {
    QChar lvStatus = u'S';
    auto* lvCombo = new TgxComboBox(&FDialog);
    // An item's key is the letter behind '&', or the first letter without one, in upper case; the
    // '&' itself is taken out of the text. "&social" and "Vi&sitor" thus share the key S, and
    // "Full" has F.
    lvCombo->addItems(
        {QStringLiteral("Full"), QStringLiteral("&social"), QStringLiteral("Vi&sitor")});
    lvCombo->Setup(&lvStatus, GX_COMBOBOX_CHAR);
    EXPECT_EQ(lvCombo->itemText(1), QStringLiteral("social"));
    EXPECT_EQ(lvCombo->ItemKey(1), u'S');
    EXPECT_EQ(lvCombo->ItemKey(2), u'S');
    EXPECT_EQ(lvCombo->currentIndex(), 1) << "the first item with that key";
    lvCombo->setCurrentIndex(0);
    lvCombo->Close();
    EXPECT_EQ(lvStatus, u'F');

    int lvLevel = 30;
    auto* lvIndexed = new TgxComboBox(&FDialog);
    lvIndexed->addItems({QStringLiteral("Low"), QStringLiteral("High"), QStringLiteral("Spare")});
    // The table pairs an item's place with the number to store: 30 selects index 1, and index 0
    // stores 10. "Spare" has no pair, so closing on it leaves the 30 alone.
    lvIndexed->SetNumberIndex(0, 10);
    lvIndexed->SetNumberIndex(1, 30);
    lvIndexed->Setup(&lvLevel, GX_COMBOBOX_NUMBER_INDEX);
    EXPECT_EQ(lvIndexed->currentIndex(), 1);
    lvIndexed->setCurrentIndex(2);
    lvIndexed->Close();
    EXPECT_EQ(lvLevel, 30) << "an item without an entry in the table stores nothing";
    lvIndexed->setCurrentIndex(0);
    lvIndexed->Close();
    EXPECT_EQ(lvLevel, 10);
}

TEST_F(BoundControls, CheckBoxesOfBothKinds) {
    // The integer kind uses the values of Qt::CheckState, where 1 is partially checked. Closing
    // without a change writes the same value and counts nothing.
    int lvTriState = 1;
    auto* lvBox = new TgxCheckBox(&FDialog);
    lvBox->Setup(&lvTriState, GX_CHECKBOX);
    EXPECT_EQ(lvBox->checkState(), Qt::PartiallyChecked);
    lvBox->Close();
    EXPECT_EQ(lvTriState, 1);
    EXPECT_EQ(FDialog.ChangesMade, 0);

    bool lvFlag = true;
    auto* lvFlagBox = new TgxCheckBox(&FDialog);
    lvFlagBox->Setup(&lvFlag, GX_CHECKBOX_BOOLEAN);
    EXPECT_TRUE(lvFlagBox->isChecked());
    lvFlagBox->setChecked(false);
    lvFlagBox->Close();
    EXPECT_FALSE(lvFlag);
    EXPECT_EQ(FDialog.ChangesMade, 1);
}

// An unticked box on a dialog's dark red is seen: its box, as drawn, stands
// out from the dialog at 3:1 or better.
TEST_F(BoundControls, AnUntickedBoxIsSeenOnADialog) {
    QWidget lvDialog;
    SetWidgetColours(&lvDialog, TColorToQColor(DIALOG_BACKGROUND), Qt::white);
    lvDialog.resize(200, 60);
    auto* lvBox = new TgxCheckBox(&lvDialog);
    lvBox->setText(QStringLiteral("First aid course"));
    lvBox->move(10, 10);
    lvBox->adjustSize();
    lvDialog.show();
    const QImage lvDrawn = lvDialog.grab().toImage();
    // The style is asked where it draws the box, since that differs between styles. The rectangle
    // is relative to the check box and is mapped to the dialog before the pixel is read.
    QStyleOptionButton lvOption;
    lvOption.initFrom(lvBox);
    const QRect lvIndicator =
        lvBox->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &lvOption, lvBox);
    // Packs a pixel with red in the lowest byte, then green and blue, which is the order a TColor
    // has.
    auto lvColourAt = [&](QPoint pvAt) {
        const QColor lvColour = lvDrawn.pixelColor(pvAt);
        return TColor(lvColour.red() | lvColour.green() << 8 | lvColour.blue() << 16);
    };
    // Compares the middle of the empty box with a point near the lower right corner, taken as the
    // dialog's background. Widget positions serve directly as image pixels, which holds at a
    // device pixel ratio of 1.
    EXPECT_GE(ContrastRatio(lvColourAt(lvBox->mapTo(&lvDialog, lvIndicator.center())),
                            lvColourAt(QPoint(190, 50))),
              3.0);
}

TEST_F(BoundControls, SpinButtonsStepWithinTheEditsLimits) {
    int lvValue = -3;
    auto* lvEdit = new TgxEdit(&FDialog);
    lvEdit->setGeometry(10, 10, 60, 24);
    lvEdit->MaxValue = -1;
    lvEdit->MinValue = -5;
    lvEdit->Setup(&lvValue, GX_INTEGER_NUMBER);
    auto* lvSpin = new TgxSpinButton(&FDialog);
    lvSpin->SetFocusControl(lvEdit);
    lvSpin->Increment = 2;
    // The button places itself beside the edit: x is 10 + 60 + 1, y is 10 + 2, and the height is
    // the edit's 24 less 2.
    EXPECT_EQ(lvSpin->geometry(), QRect(71, 12, 12, 22));
    // Three steps of 2 from -3 would reach 3, but the value stops at 0. Each click writes straight
    // to the variable and the text, without Close.
    lvSpin->Click(true);
    lvSpin->Click(true);
    lvSpin->Click(true);
    EXPECT_EQ(lvValue, 0) << "a maximum of -1 never goes above 0";
    EXPECT_EQ(lvEdit->text(), QStringLiteral("0"));
    // Five steps down from 0 would reach -10; the minimum holds the value at -5, although -5 is no
    // whole number of steps away.
    for (int i = 0; i < 5; ++i) {
        lvSpin->Click(false);
    }
    EXPECT_EQ(lvValue, -5);
}

TEST_F(BoundControls, ADoubleClickStepsTheKindsThatHoldAnItemsPlace) {
    FDialog.resize(300, 200);
    FDialog.show();
    // Steps tells whether a double-click should move to the next item for that kind.
    const struct {
        TgxVariableType Kind;
        bool Steps;
    } CASES[] = {
        {GX_COMBOBOX_CHAR_INDEX, true},
        {GX_COMBOBOX_NUMBER_ZERO, true},
        {GX_COMBOBOX_INTEGER_AS_TEXT, false},
        {GX_COMBOBOX_STRING, false},
    };
    for (const auto& lvCase : CASES) {
        QChar lvCharacter = u'b';
        int lvNumber = 2;
        QString lvText = QStringLiteral("3");
        auto* lvCombo = new TgxComboBox(&FDialog);
        lvCombo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        // The table is filled before Setup, so that the 'b' of the character kind can be found at
        // index 1.
        for (int i = 0; i < 3; ++i) {
            lvCombo->SetCharIndex(i, QChar(u'a' + i));
        }
        // The variable's type must match the kind: a QChar, a QString or an int.
        if (lvCase.Kind == GX_COMBOBOX_CHAR_INDEX) {
            lvCombo->Setup(&lvCharacter, lvCase.Kind);
        } else if (lvCase.Kind == GX_COMBOBOX_STRING) {
            lvCombo->Setup(&lvText, lvCase.Kind);
        } else {
            lvCombo->Setup(&lvNumber, lvCase.Kind);
        }
        lvCombo->setGeometry(10, 10, 120, 24);
        lvCombo->show();
        const int lvBefore = lvCombo->currentIndex();
        QTest::mouseDClick(lvCombo, Qt::LeftButton);
        // Counted from where the kind put the selection, modulo the three items: 'b' starts at 1,
        // goes to 2 and then wraps to 0.
        EXPECT_EQ(lvCombo->currentIndex(), lvCase.Steps ? (lvBefore + 1) % 3 : lvBefore)
            << "kind " << int(lvCase.Kind);
        if (lvCase.Steps) {
            QTest::mouseDClick(lvCombo, Qt::LeftButton);
            EXPECT_EQ(lvCombo->currentIndex(), (lvBefore + 2) % 3) << "wraps to the first";
            // Waits longer than the double-click interval, so a list whose opening was merely
            // delayed would be open by now.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            EXPECT_FALSE(lvCombo->view()->isVisible()) << "a double-click opens no list";
        }
        lvCombo->hidePopup();
        // The combo box is bound to variables that end with this pass of the loop, so it is
        // removed before they do.
        delete lvCombo;
    }
}

TEST_F(BoundControls, HideOnExitHidesAndFlushAbandonsWithoutWriting) {
    FDialog.show();
    int lvValue = 5;
    auto* lvEdit = new TgxEdit(&FDialog);
    lvEdit->HideOnExit = true;
    lvEdit->Setup(&lvValue, GX_INTEGER_NUMBER);
    lvEdit->show();
    lvEdit->setText(QStringLiteral("7"));
    lvEdit->Close();
    EXPECT_EQ(lvValue, 7);
    EXPECT_TRUE(lvEdit->isHidden());

    lvEdit->Setup(&lvValue, GX_INTEGER_NUMBER);
    lvEdit->show();
    // The edit has the focus, so hiding it in Flush also makes it lose the focus. That exit must
    // not write the 9 back.
    lvEdit->setFocus();
    lvEdit->setText(QStringLiteral("9"));
    lvEdit->Flush();
    EXPECT_TRUE(lvEdit->isHidden());
    EXPECT_EQ(lvValue, 7) << "a flushed edit writes nothing back, on exit or later";

    int lvChoice = 1;
    auto* lvCombo = new TgxComboBox(&FDialog);
    lvCombo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    lvCombo->HideOnExit = true;
    lvCombo->Setup(&lvChoice, GX_COMBOBOX_NUMBER);
    lvCombo->show();
    lvCombo->setCurrentIndex(1);
    lvCombo->Close();
    EXPECT_EQ(lvChoice, 2);
    EXPECT_TRUE(lvCombo->isHidden());
    lvCombo->show();
    lvCombo->setCurrentIndex(0);
    // Flush comes before Close here, so Close finds nothing to write to and the choice stays at 2.
    lvCombo->Flush();
    lvCombo->Close();
    EXPECT_TRUE(lvCombo->isHidden());
    EXPECT_EQ(lvChoice, 2) << "a flushed combo box is unbound";
}

TEST(ListControls, AddItemAndScrollKeepsTheLastItemInView) {
    TgxListBox lvList;
    lvList.resize(120, 60);
    lvList.show();
    // Thirty lines are far more than 60 pixels can show, so the last is visible only if the list
    // really scrolled.
    for (int i = 0; i < 30; ++i) {
        lvList.AddItemAndScroll(QStringLiteral("Line %1").arg(i));
    }
    // Lets pending layout and scrolling finish before positions are measured.
    QCoreApplication::processEvents();
    const QRect lvLast = lvList.visualItemRect(lvList.item(29));
    EXPECT_TRUE(lvList.viewport()->rect().contains(lvLast.center()));
    EXPECT_FALSE(IsStandardFontOn());
}

} // namespace
