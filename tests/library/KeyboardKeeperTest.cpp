// The keyboard given to a window locked behind a waiting dialog goes on to
// the dialog, as a kiosk compositor without a window manager would not do.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(KeyboardKeeper, TheKeyboardGivenToALockedWindowGoesOnToTheWaitingDialog) {
    QWidget lvMain;
    lvMain.setWindowTitle(QStringLiteral("main"));
    lvMain.show();
    QDialog lvFirst;
    lvFirst.setWindowTitle(QStringLiteral("first"));
    lvFirst.show();
    lvMain.setEnabled(false); // the first dialog's lock
    QDialog lvSecond;
    lvSecond.setWindowTitle(QStringLiteral("second"));
    lvSecond.show();
    lvFirst.setEnabled(false); // the second dialog's lock
    lvSecond.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lvSecond));

    // The second closes and gives the keyboard back to the main window, which
    // the first still locks.
    lvSecond.hide();
    lvFirst.setEnabled(true);
    lvMain.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&lvFirst)) << "the first dialog takes the keyboard";

    // An enabled window keeps the keyboard it is given.
    lvFirst.hide();
    lvMain.setEnabled(true);
    lvMain.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&lvMain));
}

TEST(KeyboardKeeper, AKeyThatReachesALockedWindowIsTypedIntoTheWaitingDialog) {
    QWidget lvMain;
    lvMain.show();
    QDialog lvDialog;
    auto* lvEdit = new QLineEdit(&lvDialog);
    (new QVBoxLayout(&lvDialog))->addWidget(lvEdit);
    lvDialog.show();
    lvMain.setEnabled(false);
    lvEdit->setFocus();
    // The compositor keeps the keyboard on the main window.
    QTest::keyClick(lvMain.windowHandle(), Qt::Key_O);
    QTest::keyClick(lvMain.windowHandle(), Qt::Key_K);
    EXPECT_EQ(lvEdit->text(), QStringLiteral("ok"));
    lvDialog.hide();
    lvMain.setEnabled(true);
}
} // namespace
