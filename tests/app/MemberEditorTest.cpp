// The member editor and the member commands through the real windows: fields
// typed and left, buttons clicked, questions answered, and the register file
// read back after each case.
#include "app/EditorFixture.h"
#include "app/ListWidgetLines.h"
#include "library/gxDateTimePick.h"
#include "library/gxListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>

namespace {

using MemberEditor = EditorFixture;

constexpr int MEMBER_ROLE = TListWidgetLines::MEMBER_ROLE;
// Days are whole numbers and times are fractions of a day, so FRIDAY + 10.0 / 24 is 10:00 on that
// Friday.
constexpr TDateTime FRIDAY = 46367; // 11 December 2026
// Three days after FRIDAY, 14 December 2026, so times on the two days stay in order across the
// weekend.
constexpr TDateTime MONDAY = 46370;

// A dialog is recorded as its caption, a bar and its text, so this takes the part before the first
// bar. An empty record gives an empty caption, which lets FDialogs.value(0) on an empty list fail
// a comparison instead of crashing.
QString Caption(const QString& pvDialog) {
    return pvDialog.section(QLatin1Char('|'), 0, 0);
}

// A person sets the picker's lists to a day and a time of 8:00 to 16:59.
void PickDateTime(TgxDateTimePick* pvPick, const QDateTime& pvWhen) {
    // The year is found by its text, because its place depends on the first year the list offers.
    // A year that is not listed gives -1, which leaves the box with nothing selected.
    pvPick->FYearComboBox->setCurrentIndex(
        pvPick->FYearComboBox->findText(QString::number(pvWhen.date().year())));
    // Months and days are chosen by position counted from 0, so December is index 11 and the 14th
    // is index 13.
    pvPick->FMonthComboBox->setCurrentIndex(pvWhen.date().month() - 1);
    pvPick->FDayComboBox->setCurrentIndex(pvWhen.date().day() - 1);
    // The hour list begins at 8, so 9:00 is index 1. An hour before 8 would give a negative index
    // and select nothing.
    pvPick->FHourComboBox->setCurrentIndex(pvWhen.time().hour() - 8);
    // Minutes start at 0 and the list holds each one, so the index is the minute itself: 09:30
    // selects index 30.
    pvPick->FMinuteComboBox->setCurrentIndex(pvWhen.time().minute());
}

// The handler given to When runs while the menu command has its dialog open, so it must be queued
// before Choose. Its checks see the fields as first offered, and the checks after Choose see what
// reached the file.
TEST_F(MemberEditor, AnAddedMemberTakesTheFirstFreeCodeAndIsSavedWithTheShortcutWarnings) {
    When(QStringLiteral("New Member"), [](TCustomDialogForm& pvDialog) {
        // The five members already in the register use 1001 to 1005, which makes 1006 the first
        // free code.
        EXPECT_EQ(Field<TgxEdit>(pvDialog, "BarCodeEdit")->text(), QStringLiteral("1006"));
        EXPECT_EQ(Field<TgxEdit>(pvDialog, "FirstNameEdit")->text(), QStringLiteral("FirstName"));
        // Looked up with findChild because the list is expected to be missing: a new member is
        // added without the list for moving to another one.
        EXPECT_EQ(pvDialog.findChild<QListWidget*>(QStringLiteral("EditMemberListBox")), nullptr);
        // Typed in lower case on purpose. Leaving the field applies the casing rule, and the saved
        // name is checked below as "Abe Abbot".
        TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QStringLiteral("abe"));
        TypeAndLeave(Field<TgxEdit>(pvDialog, "LastNameEdit"), QStringLiteral("abbot"));
        // The returned number closes the dialog as a button would: 1 is OK and 2 is Cancel.
        return 1;
    });
    Choose("AddNewMemberMenu");

    ASSERT_EQ(Caption(FDialogs.value(0)), QStringLiteral("New Member"));
    EXPECT_TRUE(Spoken().contains(QStringLiteral("Low level edit for new member")));
    // The register is read back from the file, so the checks that follow prove what was written
    // and not just what is in memory.
    const auto lvSaved = Saved();
    // Stops the test here if the member is missing, because the lines below read entry 6.
    ASSERT_EQ(lvSaved->MemberCount(), 6);
    EXPECT_EQ(lvSaved->FullName(6), QStringLiteral("Abe Abbot"));
    EXPECT_EQ(lvSaved->uvMembersBarCode.GetValue(6), 1006);
    EXPECT_EQ(lvSaved->uvMembersStatus.GetValue(6), STATUS_FULL);
    EXPECT_EQ(lvSaved->uvMembersVoice.GetValue(6), VOICE_DEFAULT);
    // A new member has no holiday, which is stored as the settings' nil date and not as zero or a
    // blank.
    EXPECT_EQ(lvSaved->uvMembersHolidayEnd.GetValue(6), FSavedSettings.uvNILDate);
    EXPECT_TRUE(lvSaved->uvWarnIfShortcutChanged.GetValue(1)) << "Adams now comes after Abbot";
    // The warning goes only to the member whose place directly after the new name has changed;
    // Baker still follows Adams.
    EXPECT_FALSE(lvSaved->uvWarnIfShortcutChanged.GetValue(2));
    // The list selection moves to the new member, so the next command would act on Abe and not on
    // the member chosen before.
    EXPECT_EQ(MemberOnLine(SelectedLine()), 6);
    EXPECT_TRUE(Shown<QCheckBox>("HideUnfinancialCheckBox")->isChecked())
        << "restored after editing";
    EXPECT_TRUE(LogText().contains(QStringLiteral("saves held while Add New Member is open")));
}

// A role moves only when someone takes it: the day's officers shown on the
// panel when a member is added keep their roles, and the new member gets
// none.
TEST_F(MemberEditor, AnAddedMemberTakesNoRoleFromTheMemberShownBefore) {
    // Scanned in with no keys held; Ctrl+Shift again for the command.
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = false;
    Type(QStringLiteral("1001\r"));
    FClock.Advance(6000);
    Type(QStringLiteral("1002\r"));
    FFakes.Keys->Control = FFakes.Keys->Shift = true;
    // Both members must really be logged in before one of them is given the day's roles, or the
    // rest would test an impossible state.
    ASSERT_EQ(Entries(1), 1);
    ASSERT_EQ(Entries(2), 1);
    // Set in memory only, so that Ann is a member with the course when she is made first aid
    // officer in the next line.
    FState->Register.uvMembersFirstAidCourse.SetValue(1, true);
    // Member 1 holds both roles, coordinator and first aid, and both are checked again after the
    // new member is saved.
    FState->Officers = TOfficers{1, 1};
    ClickMember(1);
    // The box must be ticked for Ann before the command. If it were clear, the test could not show
    // that her tick is kept away from the new member.
    ASSERT_TRUE(Shown<QCheckBox>("CoordinatorCheckBox")->isChecked());
    When(QStringLiteral("New Member"), [](TCustomDialogForm& pvDialog) {
        TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QStringLiteral("abe"));
        TypeAndLeave(Field<TgxEdit>(pvDialog, "LastNameEdit"), QStringLiteral("abbot"));
        return 1;
    });
    Choose("AddNewMemberMenu");
    EXPECT_EQ(FState->Officers.Coordinator, 1);
    EXPECT_EQ(FState->Officers.FirstAid, 1);
    // The panel must still name Ann although the member shown is now Abe, so the label follows the
    // officers and not the selection.
    EXPECT_EQ(Shown<TgxLabel>("CoordinatorLabel")->text(),
              QStringLiteral("Coordinator:") + FState->Register.FullName(1));
    EXPECT_FALSE(Shown<QCheckBox>("CoordinatorCheckBox")->isChecked()) << "Abe holds no role";
}

// Each row sets the limits, runs the same command and compares the errors and the member count.
// The register is not reset between rows, so the member added by the third row is still there for
// the fourth.
TEST_F(MemberEditor, AddingIsRefusedOrLimitedByTheMaximaAndTheFreeCodes) {
    const struct {
        const char* Name;
        int MaxFull, MaxSocial, KeyCodeMax;
        // The error texts in the order they must appear. When both maxima are reached, the Full
        // message comes before the Social one.
        std::vector<const char*> Errors;
        int SavedStatus; // -1: no member added
    } CASES[] = {
        {"names left as offered", 100, 20, 1250, {"No first name or last name entered!"}, -1},
        {"both maxima reached",
         4,
         0,
         1250,
         {"Cannot add another Full member, maximum number reached: 4",
          "Cannot add another Social member, maximum number reached: 0"},
         -1},
        {"full members at their maximum",
         4,
         20,
         1250,
         {"Cannot add another Full member, maximum number reached: 4"},
         STATUS_SOCIAL},
        {"no free code",
         100,
         20,
         1005,
         {"No unused bar code left from 1001 to 1005.\nWiden the bar code range in System "
          "Setup first."},
         -1},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Name);
        // Dialogs from the row before would otherwise be counted among this row's errors.
        FDialogs.clear();
        TSettings& lvSettings = FState->Settings;
        lvSettings.uvMaxNumberFullMembers = lvCase.MaxFull;
        lvSettings.uvMaxNumberSocialMembers = lvCase.MaxSocial;
        lvSettings.uvKeyCodeMax = lvCase.KeyCodeMax;
        // One value tells both whether names are typed and whether a member must be saved: -1
        // leaves the offered names alone, and a status of 0 or more fills them in.
        const bool lvNamed = lvCase.SavedStatus >= 0;
        // Taken afresh for each row, since an earlier row may have added a member.
        const int lvCountBefore = FState->Register.MemberCount();
        When(QStringLiteral("New Member"), [lvNamed](TCustomDialogForm& pvDialog) {
            if (lvNamed) {
                TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QStringLiteral("Sal"));
                TypeAndLeave(Field<TgxEdit>(pvDialog, "LastNameEdit"), QStringLiteral("Smith"));
                // With no Full place left, the editor falls back to Social and says so in its
                // heading before anything is saved.
                EXPECT_TRUE(pvDialog.HeadingText().contains(
                    QStringLiteral("The new member will be a Social member")));
            }
            return 1;
        });
        Choose("AddNewMemberMenu");
        // A row can end without the New Member dialog, as when no code is free. Dropping its
        // unused handler keeps it from answering in a later row.
        FSteps.clear();
        QStringList lvErrors;
        for (const QString& lvDialog : std::as_const(FDialogs)) {
            // The editor itself is recorded too, so only the dialogs captioned Error are compared.
            if (Caption(lvDialog) == QLatin1String("Error")) {
                // Takes all the text after the first bar, so a bar within the message itself would
                // be kept.
                lvErrors.append(lvDialog.section(QLatin1Char('|'), 1));
            }
        }
        QStringList lvExpected;
        for (const char* lvError : lvCase.Errors) {
            lvExpected.append(QString::fromUtf8(lvError));
        }
        EXPECT_EQ(lvErrors, lvExpected);
        const auto lvSaved = Saved();
        EXPECT_EQ(lvSaved->MemberCount(), lvCountBefore + (lvNamed ? 1 : 0));
        // A refused member must leave no half-made entry behind, so the count in memory has to
        // agree with the file.
        EXPECT_EQ(FState->Register.MemberCount(), lvSaved->MemberCount())
            << "nothing left over in memory";
        if (lvNamed) {
            // Members are numbered from 1 and a new one goes to the end, so with 5 members before,
            // the new one is number 6.
            EXPECT_EQ(lvSaved->uvMembersStatus.GetValue(lvCountBefore + 1), lvCase.SavedStatus);
        }
    }
}

// Runs the same move from Ann to Bob twice, once answering the question with 1 (save) and once
// with 2 (discard). The dialogs must be the same both times; only the stored name differs.
TEST_F(MemberEditor, ChoosingAnotherMemberAsksAboutTheChangesThenShowsThemInTheSameDialog) {
    for (const bool lvKeep : {true, false}) {
        SCOPED_TRACE(lvKeep ? "kept" : "discarded");
        FDialogs.clear();
        FAnswers = {lvKeep ? 1 : 2};
        ClickMember(1);
        // Kept outside both handlers so that the second can compare its dialog's address with the
        // first one's.
        TCustomDialogForm* lvFirstPass = nullptr;
        When(QStringLiteral("Edit a Member"), [&lvFirstPass](TCustomDialogForm& pvDialog) {
            // Only the address is kept for the comparison; the pointer is not followed later.
            lvFirstPass = &pvDialog;
            TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QStringLiteral("Anne"));
            ::ClickMember(Field<QListWidget>(pvDialog, "EditMemberListBox"), 2);
            // Neither OK nor Cancel: the click on Bob in the line above is what ends this pass.
            return 0;
        });
        // Handlers with the same caption are used in the order they were queued, so this one gets
        // the pass that shows Bob.
        When(QStringLiteral("Edit a Member"), [&lvFirstPass](TCustomDialogForm& pvDialog) {
            EXPECT_EQ(&pvDialog, lvFirstPass) << "the same dialog";
            EXPECT_EQ(Field<TgxEdit>(pvDialog, "FirstNameEdit")->text(), QStringLiteral("Bob"));
            // Bob was not changed, so Cancel must close without asking. The exact list of dialogs
            // below would show an extra question.
            return 2;
        });
        Choose("LowLevelEditMenu");

        // The question names "Anne Adams", so it shows the name as typed and not the one in the
        // file.
        EXPECT_EQ(FDialogs,
                  (QStringList{QStringLiteral("Edit a Member|Editing for: Ann Adams"),
                               QStringLiteral("Save Changes|Save changes made for \nAnne Adams?\n"
                                              "\"No\" will discard changes for this member"),
                               QStringLiteral("Edit a Member|Editing for: Bob Baker")}));
        const QString lvExpected = lvKeep ? QStringLiteral("Anne") : QStringLiteral("Ann");
        EXPECT_EQ(Saved()->uvMembersFirstNames.GetValue(1), lvExpected);
        EXPECT_EQ(FState->Register.uvMembersFirstNames.GetValue(1), lvExpected);
        // The main list follows the editor to Bob, even though the editor was closed with Cancel.
        EXPECT_EQ(MemberOnLine(SelectedLine()), 2);
        // Puts the name back in memory and in the file, so that the second round starts from Ann
        // as the first did.
        FState->Register.uvMembersFirstNames.SetValue(1, QStringLiteral("Ann"));
        FState->Register.SaveToDisk();
    }
}

// OK with nothing changed rewrites nothing: a name the casing rule would
// change ("Smith/jones") stays as it was stored; and the editor opens on the
// first name, so that typing at once changes it.
TEST_F(MemberEditor, OkWithNothingChangedRewritesNothingAndTheFirstNameHasTheKeyboard) {
    // Written straight into the register, past the editor, because typing it into the field would
    // apply the casing rule.
    FState->Register.uvMembersLastNames.SetValue(1, QStringLiteral("Smith/jones"));
    FState->Register.SaveToDisk();
    for (const char* lvMenu : {"LowLevelEditMenu", "AddNewMemberMenu"}) {
        SCOPED_TRACE(lvMenu);
        QString lvFocused;
        const QString lvCaption = QString::fromLatin1(lvMenu) == QStringLiteral("LowLevelEditMenu")
                                      ? QStringLiteral("Edit a Member")
                                      : QStringLiteral("New Member");
        When(lvCaption, [&lvFocused](TCustomDialogForm&) {
            QCoreApplication::processEvents(); // the dialog takes the keyboard
            // With no widget focused this gives an empty name, so the check fails with a readable
            // message instead of following a null pointer.
            lvFocused =
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Cancel, so that looking at the focus adds no member and saves nothing before the OK
            // part of the test.
            return 2;
        });
        ClickMember(1);
        Choose(lvMenu);
        EXPECT_EQ(lvFocused, QStringLiteral("FirstNameEdit"));
    }

    ClickMember(1);
    // OK without touching a field. If the editor wrote back all its fields, the last name would
    // pass through the casing rule and the file check would fail.
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm&) { return 1; });
    Choose("LowLevelEditMenu");
    EXPECT_EQ(Saved()->uvMembersLastNames.GetValue(1), QStringLiteral("Smith/jones"));
    EXPECT_EQ(FState->Register.uvMembersLastNames.GetValue(1), QStringLiteral("Smith/jones"));
}

// The text is changed in both rounds, but a change counts only once the field has been left.
// Without that, Cancel closes at once and the typed text is lost.
TEST_F(MemberEditor, CancelAsksOnlyAboutAFieldThatWasLeft) {
    for (const bool lvLeft : {true, false}) {
        SCOPED_TRACE(lvLeft ? "left the field" : "still in the field");
        FDialogs.clear();
        FAnswers = {1}; // a question would be answered "save"
        ClickMember(1);
        When(QStringLiteral("Edit a Member"), [lvLeft](TCustomDialogForm& pvDialog) {
            auto* lvEdit = Field<TgxEdit>(pvDialog, "LastNameEdit");
            // setText alone changes the field without leaving it, which is the state of someone
            // who presses Cancel while still typing.
            lvEdit->setText(QStringLiteral("Adamson"));
            if (lvLeft) {
                Leave(lvEdit);
            }
            return 2;
        });
        Choose("LowLevelEditMenu");
        // Two dialogs are the editor and the question; one is the editor alone.
        EXPECT_EQ(FDialogs.size(), lvLeft ? 2 : 1);
        EXPECT_EQ(Caption(FDialogs.last()),
                  lvLeft ? QStringLiteral("Save Changes") : QStringLiteral("Edit a Member"));
        const QString lvExpected = lvLeft ? QStringLiteral("Adamson") : QStringLiteral("Adams");
        EXPECT_EQ(Saved()->uvMembersLastNames.GetValue(1), lvExpected);
        EXPECT_EQ(FState->Register.uvMembersLastNames.GetValue(1), lvExpected);
        // Undoes the saved change, so that the second round does not start from Adamson.
        FState->Register.uvMembersLastNames.SetValue(1, QStringLiteral("Adams"));
        FState->Register.SaveToDisk();
    }
}

TEST_F(MemberEditor, ADuplicateCodeIsRefusedAndBothMembersComeBackFromTheFile) {
    // The whole file is compared byte for byte afterwards, so a rewrite that changed anything else
    // would be noticed too.
    const QByteArray lvBefore = FileBytes(QStringLiteral("MembersData.dat"));
    ClickMember(1);
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm& pvDialog) {
        // A harmless change made along with the duplicate code. It must be refused as well, since
        // the edit is saved whole or not at all.
        TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QStringLiteral("Anne"));
        TypeAndLeave(Field<TgxEdit>(pvDialog, "BarCodeEdit"), QStringLiteral("1002"));
        return 1;
    });
    Choose("LowLevelEditMenu");
    ASSERT_EQ(FDialogs.size(), 2);
    // The message already says "Anne Adams", so the new values are in memory when the duplicate is
    // found. That is why memory has to be restored and is checked below.
    EXPECT_EQ(FDialogs.at(1), QStringLiteral("Error|Duplicate bar codes found: 1002\nMember: Bob "
                                             "Baker\nMember: Anne Adams\n\nCannot set two "
                                             "members to use the same bar code!"));
    EXPECT_EQ(FileBytes(QStringLiteral("MembersData.dat")), lvBefore);
    const TMemberRegister& lvRegister = FState->Register;
    EXPECT_EQ(lvRegister.FullName(1), QStringLiteral("Ann Adams"));
    EXPECT_EQ(lvRegister.uvMembersBarCode.GetValue(1), 1001);
    EXPECT_EQ(lvRegister.uvMembersBarCode.GetValue(2), 1002);
}

// Three visits to the editor: the first takes a second code, the next gives it back, and the last
// finds no code left to take.
TEST_F(MemberEditor, UseAlternateGivesAndTakesBackASecondCard) {
    ClickMember(1);
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm& pvDialog) {
        auto* lvAlternate = Field<TgxEdit>(pvDialog, "AltBarCodeEdit");
        // isHidden tells whether the field itself was hidden, whatever the state of the windows
        // around it.
        EXPECT_TRUE(lvAlternate->isHidden());
        Field<TgxCheckBox>(pvDialog, "AltCodeCheckBox")->click();
        EXPECT_FALSE(lvAlternate->isHidden());
        EXPECT_EQ(lvAlternate->text(), QStringLiteral("1006"));
        // Taking 1006 removes it from the unused codes, so the list now begins at 1007.
        EXPECT_EQ(Field<QListWidget>(pvDialog, "UnusedBarCodesList")->item(0)->text(),
                  QStringLiteral("1007"));
        return 1;
    });
    Choose("LowLevelEditMenu");
    EXPECT_EQ(Saved()->uvMembersAltBarCode.GetValue(1), 1006);
    FDialogs.clear();
    FFakes.Keys->Shift = false;     // a scan with Shift held only looks the member up
    Type(QStringLiteral("1006\r")); // the second card logs Ann in
    EXPECT_TRUE(FState->Register.IsMemberLoggedIn(1));
    // Held again, as before the scan, for the editor command that follows.
    FFakes.Keys->Shift = true;

    ClickMember(1);
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm& pvDialog) {
        auto* lvBox = Field<TgxCheckBox>(pvDialog, "AltCodeCheckBox");
        EXPECT_TRUE(lvBox->isChecked());
        lvBox->click();
        EXPECT_TRUE(Field<TgxEdit>(pvDialog, "AltBarCodeEdit")->isHidden());
        return 1;
    });
    Choose("LowLevelEditMenu");
    // Zero stands for having no second card, so unticking the box clears the stored code and does
    // not only hide the field.
    EXPECT_EQ(Saved()->uvMembersAltBarCode.GetValue(1), 0);

    // Codes now end at 1005 and the five members use 1001 to 1005, so the 1006 just given back is
    // out of range.
    FState->Settings.uvKeyCodeMax = 1005;
    FDialogs.clear();
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm& pvDialog) {
        auto* lvBox = Field<TgxCheckBox>(pvDialog, "AltCodeCheckBox");
        lvBox->click();
        // The box must untick itself when no code can be given, or it would claim a second card
        // that does not exist.
        EXPECT_FALSE(lvBox->isChecked()) << "no code to take";
        return 2;
    });
    Choose("LowLevelEditMenu");
    ASSERT_EQ(FDialogs.size(), 2) << "and no question at Cancel: nothing changed";
    EXPECT_TRUE(FDialogs.at(1).startsWith(QStringLiteral("Error|No unused bar code left")));
    EXPECT_EQ(Saved()->uvMembersAltBarCode.GetValue(1), 0);
}

// Deletes one entry, then tries two new ones: the first is earlier than the last entry left and is
// refused, the second is accepted. Nothing is written until Cancel asks and the answer is to save.
TEST_F(MemberEditor, TheHistoryButtonsDeleteTheLastEntryAndAppendOnlyAfterIt) {
    TMemberRegister& lvRegister = FState->Register;
    lvRegister.uvMembersTimes.SetValue(1, 1, FRIDAY + 10.0 / 24);
    // The sign carries the direction: a positive time is a log in and a negative one a log out.
    // The three entries are in at 10:00, out at 12:00 and in at 9:00 on Monday.
    lvRegister.uvMembersTimes.SetValue(1, 2, -(FRIDAY + 12.0 / 24));
    lvRegister.uvMembersTimes.SetValue(1, 3, MONDAY + 9.0 / 24);
    lvRegister.SaveToDisk();
    FAnswers = {1}; // save the changes at Cancel
    ClickMember(1);
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm& pvDialog) {
        auto* lvHistory = Field<QListWidget>(pvDialog, "LogHistoryList");
        EXPECT_EQ(lvHistory->count(), 3);
        // The first row is selected to show that the button removes the last entry whatever is
        // selected.
        lvHistory->setCurrentRow(0);
        Field<TgxButton>(pvDialog, "DeleteLastButton")->click();
        EXPECT_EQ(lvHistory->count(), 2);
        EXPECT_EQ(lvHistory->item(1)->text(), QStringLiteral("Out 12:00 Fri 11 Dec 2026"));
        // The first click meets the 9:00 Friday answer, which is before the 12:00 log out and adds
        // nothing. The second meets 9:30 Monday, which becomes the third row.
        Field<TgxButton>(pvDialog, "AppendNewButton")->click();
        Field<TgxButton>(pvDialog, "AppendNewButton")->click();
        EXPECT_EQ(lvHistory->item(2)->text(), QStringLiteral("In 09:30 Mon 14 Dec 2026"));
        return 2;
    });
    // Queued after the editor's handler but before Choose, so it is ready when the Append button
    // opens its dialog from inside the editor.
    When(QStringLiteral("Append New Log Record"), [](TCustomDialogForm& pvDialog) {
        // The last entry left is a log out, so the new record has to be a log in.
        EXPECT_TRUE(pvDialog.HeadingText().contains(QStringLiteral("Log IN record")));
        PickDateTime(Field<TgxDateTimePick>(pvDialog, "AppendRecordPick"),
                     QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        return 1;
    });
    When(QStringLiteral("Append New Log Record"), [](TCustomDialogForm& pvDialog) {
        PickDateTime(Field<TgxDateTimePick>(pvDialog, "AppendRecordPick"),
                     QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        return 1;
    });
    Choose("LowLevelEditMenu");
    EXPECT_TRUE(FDialogs.contains(QStringLiteral(
        "Error|Cannot set a date record prior to last entry: \n12:00 Fri 11 Dec 2026\n"
        "09:00 Fri 11 Dec 2026")));
    EXPECT_EQ(Caption(FDialogs.last()), QStringLiteral("Save Changes"));
    const auto lvSaved = Saved();
    // Two entries were left after the deletion and one was appended, which makes three; the
    // refused one is not among them.
    ASSERT_EQ(lvSaved->uvMembersTimes.GetLength(1), 3);
    // The tolerance is in days: 1e-5 is a little under a second, enough for rounding but far below
    // a minute.
    EXPECT_NEAR(lvSaved->uvMembersTimes.GetValue(1, 3), MONDAY + 9.5 / 24, 1e-5);
    // The last entry is a log in, so Ann counts as being in.
    EXPECT_TRUE(lvSaved->IsMemberLoggedIn(1));
}

TEST_F(MemberEditor, TheQuarterHourSavesNothingWhileEditingAndCatchesUpAfter) {
    // Gives the quarter hour something to record: the first aid duty of member 2.
    FState->Officers.FirstAid = 2;
    FAnswers = {2}; // discard at Cancel
    ClickMember(1);
    // The clock stands at 10:08 before the editor opens, so the quarter passes while it is open
    // and not before.
    TickAt(10, 8);
    When(QStringLiteral("Edit a Member"), [this](TCustomDialogForm& pvDialog) {
        TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QStringLiteral("Anne"));
        // Reaches 10:15 with a changed name still unsaved. A save now would put "Anne" in the file
        // before the user had decided.
        TickAt(10, 15);
        const auto lvFile = Saved();
        EXPECT_EQ(lvFile->uvMembersFirstNames.GetValue(1), QStringLiteral("Ann"));
        EXPECT_EQ(lvFile->uvMembersFirstAidDate.GetLength(2), 0) << "the duty waits";
        return 2;
    });
    Choose("LowLevelEditMenu");

    const auto lvSaved = Saved();
    EXPECT_EQ(lvSaved->uvMembersFirstNames.GetValue(1), QStringLiteral("Ann"));
    EXPECT_EQ(FState->Register.uvMembersFirstNames.GetValue(1), QStringLiteral("Ann"));
    EXPECT_GT(lvSaved->uvMembersFirstAidDate.GetLength(2), 0) << "recorded once editing ended";
    const QString lvLog = LogText();
    // Quarters are counted from midnight: 10:15 is 10 * 4 + 1 = 41.
    EXPECT_TRUE(lvLog.contains(QStringLiteral("first aid at quarter 41 waits for Low Level Edit")));
    EXPECT_TRUE(lvLog.contains(QStringLiteral("housekeeping waits for Low Level Edit")));
    EXPECT_TRUE(
        lvLog.contains(QStringLiteral("first aid at quarter 41, held while editing, runs now")));
}

TEST_F(MemberEditor, AMemberEditedToBlankNamesIsNotSaved) {
    ClickMember(1);
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm& pvDialog) {
        TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QString());
        // A single space must count as blank, just like the empty first name.
        TypeAndLeave(Field<TgxEdit>(pvDialog, "LastNameEdit"), QStringLiteral(" "));
        return 1;
    });
    Choose("LowLevelEditMenu");
    EXPECT_TRUE(FDialogs.contains(
        QStringLiteral("Error|A member needs a first or a last name: nothing was saved.")))
        << FDialogs.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Saved()->FullName(1), QStringLiteral("Ann Adams"));
    EXPECT_EQ(FState->Register.FullName(1), QStringLiteral("Ann Adams")) << "read back";
}

TEST_F(MemberEditor, APhotoNameThatLeadsOutOfThePhotoFolderIsRefusedAndTheRestKept) {
    // Three ways out of the folder: a relative path that climbs, an absolute path, and the parent
    // folder by itself.
    for (const char* lvName : {"../Tallyboard.ini", "/etc/passwd", ".."}) {
        FDialogs.clear();
        ClickMember(1);
        When(QStringLiteral("Edit a Member"), [lvName](TCustomDialogForm& pvDialog) {
            TypeAndLeave(Field<TgxEdit>(pvDialog, "MemberPhotoEdit"), QString::fromLatin1(lvName));
            TypeAndLeave(Field<TgxEdit>(pvDialog, "FirstNameEdit"), QStringLiteral("Annie"));
            return 1;
        });
        Choose("LowLevelEditMenu");
        EXPECT_TRUE(FDialogs.contains(QStringLiteral("Error|The photo name \"") +
                                      QLatin1String(lvName) +
                                      QStringLiteral("\" is not a file of the photo folder: give "
                                                     "the file's name only, or use \"Browse\" to "
                                                     "copy the photo in.")))
            << FDialogs.join(QLatin1Char('\n')).toStdString();
        // The photo field stays empty, as it was before; the refused name is not stored in any
        // shortened form.
        EXPECT_EQ(Saved()->uvMembersImages.GetValue(1), QString()) << lvName;
        EXPECT_EQ(Saved()->uvMembersFirstNames.GetValue(1), QStringLiteral("Annie"))
            << "the other change is kept";
    }
}

TEST_F(MemberEditor, PhotosAreCopiedIntoTheFolderFromTheEditorAndTheMenu) {
    // Home() ends with a slash, so names are appended to it directly.
    const QString lvCamera = Home() + QStringLiteral("camera.jpg");
    QImage lvPhoto(16, 12, QImage::Format_RGB32);
    lvPhoto.fill(Qt::darkGreen);
    // A real JPEG is written, since the editor has to take it as a picture.
    ASSERT_TRUE(lvPhoto.save(lvCamera, "JPG"));
    // Stands for the file chosen by the user, so that Browse opens no real file dialog.
    FFakes.FileAnswers = {lvCamera};
    ClickMember(1);
    When(QStringLiteral("Edit a Member"), [](TCustomDialogForm& pvDialog) {
        Field<TgxButton>(pvDialog, "BrowseButton")->click();
        // The copy is named after the member and not after the camera's file, so two photos both
        // called camera.jpg would not collide.
        EXPECT_EQ(Field<TgxEdit>(pvDialog, "MemberPhotoEdit")->text(),
                  QStringLiteral("Ann Adams.jpeg"));
        return 1;
    });
    Choose("LowLevelEditMenu");
    EXPECT_TRUE(FDialogs.contains(
        QStringLiteral("Information|Image copied, renamed and applied to member: Ann Adams")));
    EXPECT_EQ(Saved()->uvMembersImages.GetValue(1), QStringLiteral("Ann Adams.jpeg"));
    EXPECT_TRUE(QFile::exists(Home() + QStringLiteral("MembersImages/Ann Adams.jpeg")));

    FDialogs.clear();
    // This file is already in the photo folder, so Bob gets it under its present name and the two
    // members share one picture.
    FFakes.FileAnswers = {Home() + QStringLiteral("MembersImages/Ann Adams.jpeg")};
    ClickMember(2);
    Choose("AllocatePhotoMenu");
    EXPECT_EQ(Caption(FDialogs.value(0)), QStringLiteral("Information"));
    EXPECT_EQ(FDialogs.value(1), QStringLiteral("Information|Image applied to member: Bob Baker"));
    EXPECT_EQ(Saved()->uvMembersImages.GetValue(2), QStringLiteral("Ann Adams.jpeg"));

    FDialogs.clear();
    const QString lvStick = Home() + QStringLiteral("stick");
    QDir().mkpath(lvStick);
    // For export the answer is a folder, not a file. Bob is still selected, so it is his photo
    // that is copied.
    FFakes.FileAnswers = {lvStick};
    Choose("ExportPhotoMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Information|Photo for: Bob Baker\nCopied to ") +
                                    lvStick + QStringLiteral("/Ann Adams.jpeg")});
    EXPECT_TRUE(QFile::exists(lvStick + QStringLiteral("/Ann Adams.jpeg")));
}

TEST_F(MemberEditor, SetUnfinancialAndCheckDupCodesNeedTheirKeys) {
    // Both keys are released first; with Shift held again below, the same command goes through
    // without Insert.
    FFakes.Keys->Insert = false;
    FFakes.Keys->Shift = false;
    ClickMember(2);
    Choose("SetUnfinancialMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral(
                            "Error|This command requires keystroke combination to access")});
    FFakes.Keys->Shift = true;

    FDialogs.clear();
    FAnswers = {1};
    Choose("SetUnfinancialMenu");
    EXPECT_EQ(FDialogs.value(0),
              QStringLiteral("Mark member Unfinancial|Mark member as Unfinancial: Bob Baker?"));
    const auto lvSaved = Saved();
    EXPECT_EQ(lvSaved->uvMembersStatus.GetValue(2), STATUS_UNFINANCIAL);
    EXPECT_TRUE(lvSaved->uvWarnIfShortcutChanged.GetValue(3)) << "Brown follows Baker";
    // Looks through all the lines shown, since Bob must be gone from the list and not just moved.
    for (int i = 0; i < LinesListed(); ++i) {
        EXPECT_NE(MemberOnLine(i), 2) << "hidden as unfinancial";
    }

    FDialogs.clear();
    Choose("CheckDupCodesMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Information|No duplicates found.")});
    FDialogs.clear();
    // Cal's second card is given Ann's main code, so the check must compare both kinds of code
    // with each other. It is set in memory only, which is what the check reads.
    FState->Register.uvMembersAltBarCode.SetValue(4, 1001);
    Choose("CheckDupCodesMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral(
                            "Error|Duplicate bar codes found: 1001\nMember: Cal Cole\nMember: "
                            "Ann Adams\n\nUse \"Edit Mbr\" button to change the bar codes")});
}

} // namespace

namespace {

// The editor's number fields show the largest values they may hold whole: an
// eight-digit card and its alternate, five-figure tea money.
TEST_F(MemberEditor, NumberFieldsShowTheirLargestValuesWhole) {
    // The largest allowed code must be raised first, so that the two eight-digit codes lie within
    // the range.
    FState->Settings.uvKeyCodeMax = 99999999;
    FState->Register.uvMembersBarCode.SetValue(1, 99999998);
    FState->Register.uvMembersAltBarCode.SetValue(1, 99999999);
    FState->Register.uvMembersProgTea.SetValue(1, 10000);
    FState->Register.uvMembersTotalTea.SetValue(1, 10000);
    ClickMember(1);
    int lvChecked = 0;
    When(QStringLiteral("Edit a Member"), [&](TCustomDialogForm& pvDialog) {
        for (const char* lvName : {"BarCodeEdit", "AltBarCodeEdit", "ProgTeaEdit", "TotalTeaEdit"}) {
            const TgxEdit* lvEdit = Field<TgxEdit>(pvDialog, lvName);
            EXPECT_TRUE(ShowsTextWhole(lvEdit)) << lvName << ": " << lvEdit->text().toStdString();
            // Counts the fields that really hold a large value: the codes have eight characters
            // and the tea money five. An empty field would pass the width check without proving
            // anything.
            lvChecked += lvEdit->text().size() >= 5 ? 1 : 0;
        }
        return 2;
    });
    Choose("LowLevelEditMenu");
    EXPECT_EQ(lvChecked, 4) << "each field held its large value";
}

} // namespace
