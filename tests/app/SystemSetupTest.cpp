// System Setup through its window: rows changed and left, colours chosen,
// values refused, the restart question answered; the settings file compared
// after each case.
#include "app/EditorFixture.h"
#include "register/SettingsFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {

// Drives the settings dialog as a user would and judges the outcome by the bytes of
// Tallyboard.ini. A test queues its responders with When, and any answers in FAnswers, before
// calling Choose, because Choose comes back only after the dialogs have closed. A responder works
// on the open dialog and returns 1 for OK or 2 for Cancel. What appeared is then read from
// FDialogs, what was started or ended from FFakes, and what was saved from Ini(), often against
// the copy in FIniBefore.
class SystemSetup : public EditorFixture {
protected:
    // The shed name is set and the file written through SaveToIni before the copy is taken, so the
    // starting bytes hold a known name and a test that saves nothing can demand an identical file.
    void SetUp() override {
        EditorFixture::SetUp();
        FState->Settings.uvShedName = QStringLiteral("Riverside Shed");
        SaveToIni(FState->IniFile, FState->Settings, FState->Register);
        FIniBefore = Ini();
    }
    // Raw bytes, so that comparisons also see the CRLF line ends and trailing spaces.
    QByteArray Ini() const { return FileBytes(QStringLiteral("Tallyboard.ini")); }

    static QString RestartQuestion() {
        return QStringLiteral("The system needs to restart for changes to take effect|Yes to "
                              "restart, No to continue (changes are saved but may not take "
                              "effect until a reboot)");
    }

    // The file as last known good. SetUp fills it, and the test of refused values moves it on
    // after each case that saves.
    QByteArray FIniBefore;
};

// No responder is queued here, so the fixture's default answer closes the dialog. The single entry
// in FDialogs shows that neither an error nor the restart question followed.
TEST_F(SystemSetup, OkWithoutChangesSavesNothingAndAsksNothing) {
    Choose("SystemSetupMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("System Setup|System Setup")});
    EXPECT_EQ(Ini(), FIniBefore);
    EXPECT_TRUE(FFakes.Shell->Started.isEmpty());
}

TEST_F(SystemSetup, NoCaptionTouchesTheFieldOrBoxBesideIt) {
    When(QStringLiteral("System Setup"), [](TCustomDialogForm& pvDialog) {
        int lvPairs = 0;
        for (const QLabel* lvLabel : pvDialog.findChildren<QLabel*>()) {
            if (!lvLabel->isVisibleTo(&pvDialog) || lvLabel->text().isEmpty()) {
                continue;
            }
            for (const QWidget* lvControl : pvDialog.findChildren<QWidget*>()) {
                // Only a field or box with the caption's own parent is compared, since geometry()
                // is relative to the parent and rectangles from different parents cannot be set
                // against each other.
                if ((!qobject_cast<const QLineEdit*>(lvControl) &&
                     !qobject_cast<const QCheckBox*>(lvControl)) ||
                    lvControl->parentWidget() != lvLabel->parentWidget() ||
                    !lvControl->isVisibleTo(&pvDialog)) {
                    continue;
                }
                ++lvPairs;
                // The control's rectangle is stretched 4 pixels to the left, so a caption must
                // leave a gap as well as not overlap: for a field starting at x = 100, a caption
                // reaching pixel 96 fails and one ending at 95 passes.
                EXPECT_FALSE(
                    lvLabel->geometry().intersects(lvControl->geometry().adjusted(-4, 0, 0, 0)))
                    << lvLabel->text().toStdString() << " / "
                    << lvControl->objectName().toStdString();
            }
        }
        // Without a minimum, a dialog whose captions or controls were not found would pass with
        // nothing compared.
        EXPECT_GT(lvPairs, 20);
        return 2;
    });
    Choose("SystemSetupMenu");
}

TEST_F(SystemSetup, AChangedColourIsTakenBackByCancel) {
    const TColor lvBefore = FState->Settings.uvColourMembersListBackground;
    When(QStringLiteral("System Setup"), [this, lvBefore](TCustomDialogForm& pvDialog) {
        auto* lvLabel = Field<QWidget>(pvDialog, "ColourLabel9");
        // The click opens the colour dialog and returns once that has closed, so the next line
        // already sees the new colour in the live settings. Cancel therefore has to restore the
        // old one, not merely skip the save.
        QTest::mouseClick(lvLabel, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_NE(FState->Settings.uvColourMembersListBackground, lvBefore);
        return 2;
    });
    When(QStringLiteral("Select Colour"), [](TCustomDialogForm& pvDialog) {
        EXPECT_EQ(pvDialog.HeadingText(), QStringLiteral("Colour: Member list background"));
        // Flipping the top bit moves the value by 128 and keeps it within 0 to 255 (32 becomes
        // 160, 200 becomes 72), so the colour differs whatever it was before.
        pvDialog.TrackBarRed->setValue(pvDialog.TrackBarRed->value() ^ 0x80);
        return 1;
    });
    Choose("SystemSetupMenu");
    EXPECT_EQ(FState->Settings.uvColourMembersListBackground, lvBefore);
    EXPECT_EQ(Ini(), FIniBefore);
}

TEST_F(SystemSetup, AChangedSettingIsSavedAndTheKioskRunsOnWhenRestartIsDeclined) {
    FAnswers = {2};
    When(QStringLiteral("System Setup"), [](TCustomDialogForm& pvDialog) {
        // Typed in small letters on purpose: leaving the field capitalises the words, and the file
        // is expected to hold "Hillside Shed".
        TypeAndLeave(Field<TgxEdit>(pvDialog, "ShedNameEdit"), QStringLiteral("hillside shed"));
        return 1;
    });
    Choose("SystemSetupMenu");
    EXPECT_EQ(FDialogs.last(), RestartQuestion());
    const QByteArray lvIni = Ini();
    EXPECT_TRUE(lvIni.contains("ShedName=Hillside Shed\r\n"));
    EXPECT_TRUE(lvIni.contains("BackupPrimaryName=VANTOR_BACK \r\n"))
        << "a row left alone keeps its trailing space";
    EXPECT_TRUE(FFakes.Shell->Started.isEmpty());
    EXPECT_EQ(FFakes.Ended, 0);
    EXPECT_TRUE(FForm->isVisible());
}

TEST_F(SystemSetup, RestartStartsTheKioskOnTheSameHomeAndEndsThisOne) {
    FAnswers = {1};
    When(QStringLiteral("System Setup"), [](TCustomDialogForm& pvDialog) {
        TypeAndLeave(Field<TgxEdit>(pvDialog, "FlashNewsEdit"), QStringLiteral("20"));
        return 1;
    });
    Choose("SystemSetupMenu");
    QString lvHome = Home();
    // Home() ends with a separator, as the file names joined to it elsewhere show, but the new
    // process is given the folder without it.
    lvHome.chop(1);
    ASSERT_EQ(FFakes.Shell->Started.size(), 1);
    EXPECT_TRUE(
        FFakes.Shell->Started.first().endsWith(QStringLiteral("|/RESTART|--home|") + lvHome));
    EXPECT_EQ(FFakes.Ended, 1);
    EXPECT_TRUE(LogText().contains(QStringLiteral("=== Restarting")));
    EXPECT_TRUE(Ini().contains("FlashNewsMax=20\r\n"));
}

// Each case goes through the dialog twice: the first responder enters the bad value and presses
// OK, the second finds the dialog open again and puts it right. In the first case a minimum of
// 2000 is above the maximum of 1250, while 1100 is below it and is saved.
TEST_F(SystemSetup, ValuesThatBreakTheKioskAreRefusedAndTheDialogStaysOpen) {
    const struct {
        const char* Edit;
        const char* Bad;
        const char* Good;
        const char* Problem;
        const char* Saved;
    } CASES[] = {
        {"KeyCodeMinEdit", "2000", "1100",
         "\"Bar Codes - minimum\" (2000) cannot be above \"Bar Codes - maximum\" (1250).",
         "KeyCodeMinimum=1100"},
        {"KeyCodePrefixEdit", "300", "2", "\"Scanner record prefix\" must be an ASCII value",
         "KeyCodePrefix=2"},
        {"ShedNameEdit", "", "Riverside", "\"Shed Name\" cannot be empty.", "ShedName=Riverside"},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Edit);
        // Cleared for each case, so that the count below covers this case alone.
        FDialogs.clear();
        FAnswers = {2};
        When(QStringLiteral("System Setup"), [&lvCase](TCustomDialogForm& pvDialog) {
            TypeAndLeave(Field<TgxEdit>(pvDialog, lvCase.Edit), QString::fromUtf8(lvCase.Bad));
            return 1;
        });
        When(QStringLiteral("System Setup"), [this, &lvCase](TCustomDialogForm& pvDialog) {
            EXPECT_EQ(Ini(), FIniBefore) << "nothing saved yet";
            EXPECT_TRUE(pvDialog.isVisible());
            TypeAndLeave(Field<TgxEdit>(pvDialog, lvCase.Edit), QString::fromUtf8(lvCase.Good));
            return 1;
        });
        Choose("SystemSetupMenu");
        // The setup, the error, the setup again and the restart question.
        ASSERT_EQ(FDialogs.size(), 4);
        EXPECT_TRUE(
            FDialogs.at(1).startsWith(QStringLiteral("Error|") + QString::fromUtf8(lvCase.Problem)))
            << FDialogs.at(1).toStdString();
        EXPECT_TRUE(Ini().contains(QByteArray(lvCase.Saved) + "\r\n"));
        // The next case starts from what this one saved; with the old copy its "nothing saved yet"
        // check would fail.
        FIniBefore = Ini();
    }
}

TEST_F(SystemSetup, ACountdownAlreadyNegativeIsNamedWhenAnythingIsSaved) {
    // Set in memory only, as a value nobody typed in this dialog. The first responder changes just
    // the flash news, yet the error names the countdown, so OK checks rows that were left alone
    // too.
    FState->Settings.DefaultCountdownMax = -5;
    FAnswers = {2};
    When(QStringLiteral("System Setup"), [](TCustomDialogForm& pvDialog) {
        TypeAndLeave(Field<TgxEdit>(pvDialog, "FlashNewsEdit"), QStringLiteral("20"));
        return 1;
    });
    When(QStringLiteral("System Setup"), [](TCustomDialogForm& pvDialog) {
        TypeAndLeave(Field<TgxEdit>(pvDialog, "CountdownEdit"), QStringLiteral("30"));
        return 1;
    });
    Choose("SystemSetupMenu");
    EXPECT_TRUE(FDialogs.at(1).startsWith(
        QStringLiteral("Error|\"Auto close dialog boxes after (sec's)\" cannot be negative.")));
    EXPECT_TRUE(Ini().contains("AutoCloseSeconds=30\r\n"));
    EXPECT_EQ(FState->Settings.DefaultCountdownMax, 30);
}

TEST_F(SystemSetup, TheShedImageShowsItsFullPathAndBrowseTakesAnotherFile) {
    FAnswers = {2};
    FFakes.FileAnswers = {QStringLiteral("/media/usb/logo.png")};
    When(QStringLiteral("System Setup"), [this](TCustomDialogForm& pvDialog) {
        auto* lvLabel = Field<QLabel>(pvDialog, "ShedImageLabel");
        EXPECT_EQ(lvLabel->text(),
                  QStringLiteral("Shed Image: ") + Home() + QStringLiteral("Logo.png"));
        Field<TgxButton>(pvDialog, "ShedImageBrowseButton")->click();
        EXPECT_EQ(lvLabel->text(), QStringLiteral("Shed Image: /media/usb/logo.png"));
        return 1;
    });
    Choose("SystemSetupMenu");
    EXPECT_TRUE(Ini().contains("ShedImage=/media/usb/logo.png\r\n"));
    // value(0) gives an empty string if no file was asked for, so the check fails instead of
    // reading past the end of the list.
    EXPECT_TRUE(FFakes.FileChoices.value(0).endsWith(QStringLiteral("(*.jpg *.jpeg *.png)")));
}

TEST_F(SystemSetup, AJokeAtTheQuarterHourSavesItsNumberOnlyAfterTheDialog) {
    QFile lvJokes(Home() + QStringLiteral("Jokes.dat"));
    ASSERT_TRUE(lvJokes.open(QIODevice::WriteOnly));
    lvJokes.write("Jokes\r\n--\r\nWhy did the chisel blunt?\r\nA second joke\r\n##_##\r\n");
    lvJokes.close();
    // A tick inside the quarter before, so that the one at 10:15 enters a new quarter while the
    // dialog is open.
    TickAt(10, 8);
    When(QStringLiteral("System Setup"), [this](TCustomDialogForm& pvDialog) {
        TypeAndLeave(Field<TgxEdit>(pvDialog, "ShedNameEdit"), QStringLiteral("Half Typed"));
        TickAt(10, 15);
        // The joke's number has moved on by now, but writing the file must wait until the dialog
        // has closed. Afterwards JokesNumber is 2, and the cancelled "Half Typed" has reached
        // neither the settings nor the file.
        EXPECT_EQ(Ini(), FIniBefore);
        return 2;
    });
    Choose("SystemSetupMenu");
    EXPECT_TRUE(Spoken().contains(QStringLiteral("Why did the chisel blunt?")));
    const QByteArray lvIni = Ini();
    EXPECT_TRUE(lvIni.contains("JokesNumber=2\r\n"));
    EXPECT_TRUE(lvIni.contains("ShedName=Riverside Shed\r\n"));
    EXPECT_FALSE(lvIni.contains("Half Typed"));
}

using FirstRun = MainWindowFixture;

TEST_F(FirstRun, OpensSystemSetupWithoutAskingForKeys) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Adams"), STATUS_FULL}});
    FFirstRun = true;
    ASSERT_NE(Boot(), nullptr);
    // Work the start left on the event loop has to run before the list of dialogs is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(FDialogs,
              (QStringList{QStringLiteral("Information|First run ... click \"OK\" to set system "
                                          "settings"),
                           QStringLiteral("System Setup|System Setup")}));
    // Control was never held, so the setup opened without it.
    EXPECT_FALSE(FFakes.Keys->Control);
}

// The restart that ends a new installation's import asks for the setup: it
// opens then, though the settings file now exists.
TEST_F(FirstRun, TheRestartAfterAFirstImportOpensSystemSetup) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Adams"), STATUS_FULL}});
    ASSERT_NE(Boot({QStringLiteral("tallyboard"), QStringLiteral("/RESTART"),
                    QStringLiteral("--first-setup")}),
              nullptr);
    QCoreApplication::processEvents();
    // Not a first run, so it is the --first-setup argument that opens the dialog.
    EXPECT_FALSE(FState->uvFirstRunEver);
    EXPECT_TRUE(FDialogs.contains(QStringLiteral("System Setup|System Setup")))
        << qPrintable(FDialogs.join(QLatin1Char('\n')));
}

} // namespace

namespace {

// Every number field is wide enough for the values it holds, whole.
TEST_F(SystemSetup, EveryNumberFieldShowsItsValueWhole) {
    // A reference to the live settings: the dialog opens on these large values, and the responder
    // returns 2 so they are not saved.
    TSettings& s = FState->Settings;
    s.uvMaxNumberFullMembers = 10000;
    s.uvMaxNumberSocialMembers = 10000;
    s.uvTeaMoneyPerDay = 1000;
    s.DefaultCountdownMax = 120;
    s.uvMembersLargeImageDurn = 100000;
    s.uvBackupNumberBackups = 10;
    s.uvFlashNewsMax = 30000;
    s.uvKeyCodeMin = 10000000;
    s.uvKeyCodeMax = 99999999;
    s.uvKeyCodeTimeoutTicks = 10000;
    s.uvSecondsSinceLastScanRead = 60;
    s.uvProgressiveSearchTimeoutTicks = 10000;
    int lvNumbers = 0;
    When(QStringLiteral("System Setup"), [&](TCustomDialogForm& pvDialog) {
        for (const TgxEdit* lvEdit : pvDialog.findChildren<TgxEdit*>()) {
            if (lvEdit->VariableType != GX_INTEGER_NUMBER) {
                continue;
            }
            ++lvNumbers;
            EXPECT_TRUE(ShowsTextWhole(lvEdit))
                << lvEdit->objectName().toStdString() << ": " << lvEdit->text().toStdString();
        }
        return 2;
    });
    Choose("SystemSetupMenu");
    // Guards against a pass in which few or no number fields were found to measure.
    EXPECT_GE(lvNumbers, 10);
}

} // namespace
