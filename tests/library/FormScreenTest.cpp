/*
 * Tests a form class that keeps its geometry in an ini file, does its own maximising, can run
 * modally and counts the changes made through bound controls. The fixture points the ini file at a
 * temporary folder and afterwards resets the settings and tab counters that forms share. Some
 * geometry tests call the calculating functions with made-up screens, and others show real forms
 * and compare their bounds. The remaining tests put controls on a form and drive them in code.
 */
#include "library/gxCheckBox.h"
#include "library/gxCommon.h"
#include "library/gxEdit.h"
#include "library/gxForm.h"
#include "library/gxFormGeometry.h"
#include "support/IniFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormScreen : public ::testing::Test {
protected:
    // Members are initialised before the constructor's body runs, so FHome already has its path
    // here although it is declared further down.
    FormScreen() { SetIniFile(FHome.path() + QStringLiteral("/Tallyboard.ini")); }
    // The shared settings and tab counters outlive a single test. Some tests set MainWindow to a
    // local form, which is gone by the time this runs, so the next test must not find it there.
    ~FormScreen() override {
        ResetgxCommon();
        ResetFormSettings();
        uvTabsheetChangesMade().clear();
    }
    QTemporaryDir FHome;
};

TEST_F(FormScreen, SavingWritesTheLastColumnAndRow) {
    SaveFormSizeToINI(QStringLiteral("MainForm"), QRect(10, 20, 300, 200));
    TIniFile lvIni(GetIniFile());
    lvIni.Load();
    EXPECT_EQ(lvIni.ReadInteger(FORMS_SECTION, QStringLiteral("MainForm.TopX"), 0), 10);
    EXPECT_EQ(lvIni.ReadInteger(FORMS_SECTION, QStringLiteral("MainForm.TopY"), 0), 20);
    // The stored corner is the last pixel inside the form: 10 + 300 - 1 = 309 across and 20 + 200
    // - 1 = 219 down. Loading has to add the 1 again, or the form would shrink with each save.
    EXPECT_EQ(lvIni.ReadInteger(FORMS_SECTION, QStringLiteral("MainForm.BottomX"), 0), 309);
    EXPECT_EQ(lvIni.ReadInteger(FORMS_SECTION, QStringLiteral("MainForm.BottomY"), 0), 219);

    QRect lvRead;
    LoadFormSizeFromINI(QStringLiteral("MainForm"), lvRead);
    EXPECT_EQ(lvRead, QRect(10, 20, 300, 200));
    LoadFormSizeFromINI(QStringLiteral("Missing"), lvRead);
    // A name with nothing stored gets this default, which replaces what lvRead held. Both corner
    // points are included, so it is 901 pixels wide and high.
    EXPECT_EQ(lvRead, QRect(QPoint(100, 100), QPoint(1000, 1000)));
}

TEST_F(FormScreen, StoredBoundsOffTheScreenArePulledBack) {
    const QRect lvArea(0, 0, 1280, 1000);
    const TStoredBounds lvRight =
        PullBackOnScreen(TStoredBounds{2000, 50, 2399, 349}, lvArea, {lvArea});
    // The left edge at 2000 lies beyond 1280 and moves to 1280 - 100 = 1180. The right edge moves
    // by the same distance, to 1579, so part of the form may still hang over the edge.
    EXPECT_EQ(lvRight.TopX, 1180) << "100 pixels inside the right edge";
    EXPECT_EQ(lvRight.BottomX - lvRight.TopX, 399) << "width kept";
    const TStoredBounds lvAbove =
        PullBackOnScreen(TStoredBounds{10, -500, 209, -301}, lvArea, {lvArea});
    // Above the screen it is the bottom edge that is brought to 100, and the top follows at -99
    // because the height is kept.
    EXPECT_EQ(lvAbove.BottomY, 100);
    EXPECT_EQ(lvAbove.TopY, 100 - 199);

    // The second screen lies to the left, so the desktop starts at -1280. The right edge therefore
    // goes to -1280 + 100 = -1180 and not to 100.
    const QList<QRect> lvTwo = {QRect(-1280, 0, 1280, 1000), lvArea};
    const TStoredBounds lvLeft =
        PullBackOnScreen(TStoredBounds{-3000, 10, -2601, 209}, lvArea, lvTwo);
    EXPECT_EQ(lvLeft.BottomX, -1180);
    EXPECT_EQ(lvLeft.BottomX - lvLeft.TopX, 399);
}

TEST_F(FormScreen, NothingStoredKeepsTheFormInsideTheWorkArea) {
    bool lvAdjusted = false;
    const QRect lvBounds =
        BoundsFromStored(QRect(0, 0, 2000, 1500), TStoredBounds{}, QRect(0, 0, 1280, 1000),
                         QSize(1280, 1000), true, true, lvAdjusted);
    // Nothing is stored, so the form's own size counts. At 2000 by 1500 it is too large and is cut
    // to 100 less than the work area each way.
    EXPECT_EQ(lvBounds.size(), QSize(1180, 900));
    const QRect lvStored =
        BoundsFromStored(QRect(0, 0, 500, 500), TStoredBounds{10, 20, 309, 219},
                         QRect(0, 0, 1280, 1000), QSize(1280, 1000), true, true, lvAdjusted);
    EXPECT_EQ(lvStored, QRect(10, 20, 300, 200));
    EXPECT_TRUE(lvAdjusted);
}

// A platform that maximises the window again and again (a kiosk compositor
// keeps every window maximised) leaves it where the first maximise put it:
// the form never flips back and forth, which kept a core busy.
TEST_F(FormScreen, RepeatedPlatformMaximisesLeaveTheFormWhereItIs) {
    TgxFormScreen lvForm;
    lvForm.show();
    lvForm.setGeometry(30, 40, 320, 240);
    QList<QRect> lvPlaces;
    for (int i = 0; i < 3; ++i) {
        // The flag is added to the current state, as a platform would do it, and the events are
        // processed so that the form has reacted before its place is read.
        lvForm.setWindowState(lvForm.windowState() | Qt::WindowMaximized);
        QCoreApplication::processEvents();
        lvPlaces.append(lvForm.geometry());
    }
    EXPECT_TRUE(lvForm.IsOwnMaximised());
    EXPECT_NE(lvPlaces[0], QRect(30, 40, 320, 240));
    EXPECT_EQ(lvPlaces[1], lvPlaces[0]);
    EXPECT_EQ(lvPlaces[2], lvPlaces[0]);
    lvForm.close();
}

TEST_F(FormScreen, GeometryRoundTripAndOwnMaximise) {
    {
        // The inner block destroys this form before the second one is made, so the geometry can
        // reach the second only through the ini file, under the object name they share.
        TgxFormScreen lvForm;
        lvForm.setObjectName(QStringLiteral("MemberEditor"));
        lvForm.UpdatePosFromIni = true;
        lvForm.UpdateSizeFromIni = true;
        lvForm.show();
        // This comes after show because showing a form reads the stored geometry and would replace
        // bounds set earlier.
        lvForm.setGeometry(30, 40, 320, 240);
        const QRect lvBefore = lvForm.geometry();
        lvForm.ToggleOwnMaximise();
        EXPECT_TRUE(lvForm.IsOwnMaximised());
        EXPECT_NE(lvForm.geometry(), lvBefore);
        lvForm.ToggleOwnMaximise();
        EXPECT_EQ(lvForm.geometry(), lvBefore) << "maximise twice gives the bounds back";
        lvForm.close();
    }
    TgxFormScreen lvAgain;
    lvAgain.setObjectName(QStringLiteral("MemberEditor"));
    lvAgain.UpdatePosFromIni = true;
    lvAgain.UpdateSizeFromIni = true;
    lvAgain.show();
    EXPECT_EQ(lvAgain.geometry(), QRect(30, 40, 320, 240));
    lvAgain.close();
}

// A dialog-box form as the kiosk's own forms declare themselves.
class TLargeDialogBox final : public TgxFormScreen {
public:
    TLargeDialogBox() {
        DialogBox = true;
        SetIncreaseFonts(150);
    }
};

TEST_F(FormScreen, EveryFormIsCentredTakesTheMainFontAndADialogBoxItsSize) {
    TgxFormScreen lvMain;
    QFont lvFont = lvMain.font();
    lvFont.setPointSize(10);
    lvMain.setFont(lvFont);
    // The main window must be registered before CreateForm runs, since its font is the base for
    // the new form: 10 points at 150 % give 15.
    FormSettings().MainWindow = &lvMain;

    QPointer<TgxFormScreen> lvReference;
    TLargeDialogBox* lvBox = CreateForm<TLargeDialogBox>(lvReference, false, false, false);
    EXPECT_EQ(lvBox->font().pointSize(), 15) << "150 % of the main window's font";
    // A dialog box takes its size from its font: 15 lines high and half as wide again. With a line
    // of 20 pixels that is 300 high and 450 wide.
    EXPECT_EQ(lvBox->height(), lvBox->fontMetrics().height() * 15);
    EXPECT_EQ(lvBox->width(), qRound(lvBox->height() * 1.5));
    const QRect lvArea = lvBox->screen()->availableGeometry();
    // Halving both centres drops the last bit, so 640 and 641 count as equal.
    EXPECT_EQ(lvBox->geometry().center().x() / 2, lvArea.center().x() / 2) << "centred";
    EXPECT_FALSE(lvBox->UpdatePosFromIni);
    delete lvBox;
    // A QPointer becomes null by itself when its object is deleted, so the caller does not have to
    // reset it.
    EXPECT_TRUE(lvReference.isNull());
}

TEST_F(FormScreen, EveryShowReadsTheStoredGeometryAgain) {
    TgxFormScreen lvForm;
    lvForm.setObjectName(QStringLiteral("Editor"));
    lvForm.UpdatePosFromIni = true;
    lvForm.UpdateSizeFromIni = true;
    SaveFormSizeToINI(QStringLiteral("Editor"), QRect(30, 40, 320, 240));
    lvForm.show();
    EXPECT_EQ(lvForm.geometry(), QRect(30, 40, 320, 240));
    lvForm.hide();
    // The stored bounds change while the form is hidden, so the second show must read them again
    // and not keep the old place.
    SaveFormSizeToINI(QStringLiteral("Editor"), QRect(50, 60, 400, 300));
    lvForm.show();
    EXPECT_EQ(lvForm.geometry(), QRect(50, 60, 400, 300));
}

TEST_F(FormScreen, MinimisingTheMainWindowTakesTheApplicationDown) {
    TgxFormScreen lvMain;
    TgxFormScreen lvOther;
    FormSettings().MainWindow = &lvMain;
    lvMain.show();
    lvOther.show();
    lvOther.showMinimized();
    EXPECT_FALSE(lvMain.isMinimized()) << "only the main window takes the others";
    lvOther.showNormal();
    lvMain.showMinimized();
    EXPECT_TRUE(lvOther.isMinimized());
}

TEST_F(FormScreen, BoundControlsCountChangesPerFormAndTab) {
    TgxFormScreen lvForm;
    auto* lvTabs = new QTabWidget(&lvForm);
    lvForm.setCentralWidget(lvTabs);
    auto* lvFirst = new QWidget;
    auto* lvSecond = new QWidget;
    lvTabs->addTab(lvFirst, QStringLiteral("Member"));
    lvTabs->addTab(lvSecond, QStringLiteral("Tea"));
    int lvDays = 5;
    // The edit sits on the second page, so its change must count for tab 1 and leave tab 0 alone.
    auto* lvEdit = new TgxEdit(lvSecond);
    lvEdit->Setup(&lvDays, GX_INTEGER_NUMBER);
    QList<int> lvCounts;
    lvForm.OnEditChange = [&](QObject*, int pvChanges) { lvCounts.append(pvChanges); };

    lvEdit->setText(QStringLiteral("6"));
    // Close writes the text back into lvDays. The handler hears of one change for the whole edit,
    // not one for the new text and another for closing.
    lvEdit->Close();
    EXPECT_EQ(lvDays, 6);
    EXPECT_TRUE(lvForm.GetFormHasChanged());
    EXPECT_EQ(lvCounts, QList<int>{1});
    // The tab counters are asked for without a form because they are shared. That is why the
    // fixture has to clear them.
    EXPECT_FALSE(TgxFormScreen::GetTabHasChanged(0));
    EXPECT_TRUE(TgxFormScreen::GetTabHasChanged(1));
    lvForm.SetFormAsNotChanged();
    EXPECT_FALSE(lvForm.GetFormHasChanged());
    EXPECT_TRUE(TgxFormScreen::GetTabHasChanged(1)) << "tab counters are kept";
}

TEST_F(FormScreen, AReadOnlyFormRefusesEdits) {
    TgxFormScreen lvForm;
    // This makes the form read-only and is set before the controls are bound.
    lvForm.FUserBoolean = true;
    auto* lvPanel = new QWidget(&lvForm);
    lvForm.setCentralWidget(lvPanel);
    QString lvName = QStringLiteral("Ann");
    auto* lvEdit = new TgxEdit(lvPanel);
    lvEdit->Setup(&lvName, GX_LONG_STRING);
    // Key events take the same way as a user's typing, which setText would not.
    QTest::keyClicks(lvEdit, QStringLiteral("xyz"));
    EXPECT_EQ(lvEdit->text(), QStringLiteral("Ann"));
    bool lvFlag = false;
    auto* lvBox = new TgxCheckBox(lvPanel);
    lvBox->Setup(&lvFlag, GX_CHECKBOX_BOOLEAN);
    EXPECT_FALSE(lvBox->isEnabled());
}

TEST_F(FormScreen, AModalFormDisablesTheOthersUntilItIsAnswered) {
    TgxFormScreen lvMain;
    lvMain.show();
    TgxFormScreen lvEditor;
    bool lvMainWasEnabled = true;
    // ShowForm returns only once the modal form has been answered, so both the look at the main
    // form and the answer have to happen in here. Without CloseModalWith the test would never go
    // on.
    lvEditor.OnShown = [&] {
        lvMainWasEnabled = lvMain.isEnabled();
        lvEditor.CloseModalWith(1);
    };
    EXPECT_TRUE(lvEditor.ShowForm(true, true));
    EXPECT_FALSE(lvMainWasEnabled);
    EXPECT_TRUE(lvMain.isEnabled());
    EXPECT_FALSE(lvEditor.isVisible());
}

TEST_F(FormScreen, TheActiveBoundControlWritesBackAndLetsGo) {
    TgxFormScreen lvForm;
    auto* lvPanel = new QWidget(&lvForm);
    lvForm.setCentralWidget(lvPanel);
    QString lvName = QStringLiteral("Ann");
    auto* lvEdit = new TgxEdit(lvPanel);
    lvEdit->Setup(&lvName, GX_LONG_STRING);
    lvForm.show();
    // CloseActiveControl works on the control that has the focus, so the edit needs it first.
    lvEdit->setFocus();
    lvEdit->setText(QStringLiteral("anne"));
    lvForm.CloseActiveControl(true);
    // Writing back also turns the first letter into a capital: "anne" is stored as "Anne".
    EXPECT_EQ(lvName, QStringLiteral("Anne"));
    EXPECT_FALSE(lvEdit->IsBound());
}

TEST_F(FormScreen, CaptionsAreReplacedInLabelsBoxesAndChecks) {
    TgxFormScreen lvForm;
    auto* lvPanel = new QWidget(&lvForm);
    lvForm.setCentralWidget(lvPanel);
    auto* lvLabel = new QLabel(QStringLiteral("Member SHED name"), lvPanel);
    auto* lvBox = new QCheckBox(QStringLiteral("Shed open"), lvPanel);
    // The search ignores case, so "shed" finds both SHED and Shed, and the replacement goes in
    // exactly as given. The controls sit on a panel inside the form, so nested children are
    // reached too.
    lvForm.ReplaceAllCaptions(QStringLiteral("shed"), QStringLiteral("Workshop"));
    EXPECT_EQ(lvLabel->text(), QStringLiteral("Member Workshop name"));
    EXPECT_EQ(lvBox->text(), QStringLiteral("Workshop open"));
}

} // namespace
