/*
 * Runs the kiosk's door without a window, for tests that send it keys and then look at what it
 * did. Type() moves the fake clock and passes each key to the door, which changes the register in
 * FState, speaks through the fake voices and reports to the recording view. Tests read the outcome
 * from the view's fields, from FPopups, from Spoken() and from the register, both in memory and as
 * saved. The popup and countdown handlers are shared by the whole program, so the fixture installs
 * them when it is built and takes them away when it is destroyed.
 */
#pragma once

#include "attendance/Attendance.h"
#include "attendance/Officers.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeKioskServices.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/DialogCountdown.h"
#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"
#include "support/RollBack.h"
#include "voice/SoundLibrary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the door asked its view to show, in order, as short lines.
class RecordingKioskView final : public TKioskView {
public:
    void ShowMember(int pvMember) override {
        Calls.append(QStringLiteral("ShowMember"));
        Member = pvMember;
    }
    void SelectMember(int pvMember) override {
        Calls.append(QStringLiteral("SelectMember"));
        Selected = pvMember;
    }
    void RefreshMemberList() override {
        Calls.append(QStringLiteral("RefreshMemberList"));
        ++ListRefreshes;
    }
    void ShowTotals() override {
        Calls.append(QStringLiteral("ShowTotals"));
        ++TotalsShown;
    }
    void EnlargePhoto() override {
        Calls.append(QStringLiteral("EnlargePhoto"));
        ++PhotosEnlarged;
    }
    // Sets text and colour together, while ShowScanText below replaces only the text. Digits
    // echoed after a result therefore overwrite Status but leave the earlier colour, which is how
    // tests can tell whether the final status came last.
    void ShowScanStatus(const QString& pvText, TColor pvColour) override {
        Calls.append(QStringLiteral("ShowScanStatus"));
        Status = pvText;
        StatusColour = pvColour;
    }
    void ShowScanText(const QString& pvText) override {
        Calls.append(QStringLiteral("ShowScanText"));
        Status = pvText;
    }
    void ShowSearchCaption(const QString& pvText) override {
        Calls.append(QStringLiteral("ShowSearchCaption"));
        SearchCaption = pvText;
    }
    void ShowSearchPanel(const TSearchPanel& pvPanel) override {
        Calls.append(QStringLiteral("ShowSearchPanel"));
        SearchPanel = pvPanel;
        SearchPanelShown = true;
    }
    // Leaves SearchPanel as it was last shown, so a test has to look at SearchPanelShown before it
    // relies on the contents.
    void HideSearchPanel() override {
        Calls.append(QStringLiteral("HideSearchPanel"));
        SearchPanelShown = false;
    }
    void ShowNewsHeading(bool pvLit) override {
        Calls.append(QStringLiteral("ShowNewsHeading"));
        NewsHeadings.append(pvLit);
    }
    void ShowOfficers(const TOfficerCheck& pvCheck) override {
        Calls.append(QStringLiteral("ShowOfficers"));
        ++OfficerChecks;
        CoordinatorCaption = pvCheck.CoordinatorCaption;
    }
    void ShowNews() override {
        Calls.append(QStringLiteral("ShowNews"));
        ++NewsShown;
    }
    void ShowHolidays() override {
        Calls.append(QStringLiteral("ShowHolidays"));
        ++HolidaysShown;
    }
    void CoverScreen() override {
        Calls.append(QStringLiteral("CoverScreen"));
        Covered = true;
    }
    void ReturnFocus() override { Calls.append(QStringLiteral("ReturnFocus")); }
    // Answers at once in place of the operator. The offered time is recorded but not changed, so
    // on a yes the door goes on with the time it proposed.
    bool AskMissedLogOutTime(TMissedLogOutQuestion& pvQuestion) override {
        Calls.append(QStringLiteral("AskMissedLogOutTime"));
        Questions.append(pvQuestion.Text);
        OfferedLogOut = pvQuestion.LogOut;
        return AnswerOk;
    }

    int Member = 0;
    int Selected = 0;
    int ListRefreshes = 0;
    int TotalsShown = 0;
    int PhotosEnlarged = 0;
    QString Status;
    TColor StatusColour = 0;
    QString SearchCaption;
    TSearchPanel SearchPanel;
    bool SearchPanelShown = false;
    // The news heading as each step left it: lit or dark.
    QList<bool> NewsHeadings;
    int OfficerChecks = 0;
    QString CoordinatorCaption;
    int NewsShown = 0;
    int HolidaysShown = 0;
    bool Covered = false;
    QStringList Questions;
    double OfferedLogOut = 0;
    // Set to false to play an operator who cancels the question.
    bool AnswerOk = true;
    // Every call, by name, in order.
    QStringList Calls;
};

// The kiosk over a register in a folder of its own, on fake platform layers,
// a set clock and a recording view, with no window: Ann Adams 1001, Bob Baker
// 1002, Bea Brown 1003, Cal Cole 1004 (full members), Dot Dunn 1005
// (unfinancial). Monday 14 December, 10:07. Popups are recorded as
// "Error|text" or "Information|text".
class DoorRules : public ::testing::Test {
protected:
    // What every log-in and log-out says while nobody holds the day's roles.
    static QStringList Vacancies() {
        // The order counts, because tests add this list to the end of what they expect and compare
        // the whole.
        return {QStringLiteral("No one has been set as Coordinator"),
                QStringLiteral("No one has been set as First Aid Officer")};
    }
    // The kiosk is handed the state, the fake services and the view, and the door is taken from
    // the kiosk, so the members have to be declared in that order. The clock comes first and is
    // already set when the state is built.
    DoorRules()
        : FClock(QDateTime(QDate(2026, 12, 14), QTime(10, 7, 0))),
          FState(FHome.path() + QLatin1Char('/')), FKiosk(FState, FFakes.Services, FView),
          FDoor(FKiosk.Door()) {
        RollBackSettings() = TRollBackSettings();
        const char* NAMES[][2] = {
            {"Ann", "Adams"}, {"Bob", "Baker"}, {"Bea", "Brown"}, {"Cal", "Cole"}, {"Dot", "Dunn"}};
        TMemberRegister& lvRegister = FState.Register;
        int n = 0;
        for (const auto& lvName : NAMES) {
            // Members are numbered from 1, and the bar code follows from the number: the third
            // name gets 1000 + 3 = 1003.
            ++n;
            lvRegister.uvMembersBarCode.SetValue(n, 1000 + n);
            lvRegister.uvMembersFirstNames.SetValue(n, QString::fromLatin1(lvName[0]));
            lvRegister.uvMembersLastNames.SetValue(n, QString::fromLatin1(lvName[1]));
            lvRegister.uvMembersStatus.SetValue(n, n == 5 ? STATUS_UNFINANCIAL : STATUS_FULL);
            lvRegister.uvMembersHolidayStart.SetValue(n, FState.Settings.uvNILDate);
            lvRegister.uvMembersHolidayEnd.SetValue(n, FState.Settings.uvNILDate);
        }
        // Gives SavedEntries() a file to load, in which no member has any history yet.
        EXPECT_TRUE(lvRegister.SaveToDisk(lvRegister.DataFilePath()));
        FState.Settings.uvCallNews = false;
        // The speech library gets its voices from the fake services, so what the door says ends up
        // in FFakes.Voices.
        FState.Speech = std::make_unique<TSoundLibrary>(FFakes.Services.CreateVoices());
        FState.Speech->SoundCreate();
        SetupVoices(FState.Voices());
        // Setting up the voices can leave calls of its own behind; they are dropped so that
        // Spoken() starts empty.
        FFakes.Voices->Calls.clear();
        // Without a window nothing shows that a dialog waits; the flag is kept.
        SetCountdownChangedHandler([](bool) {});
        // The handler keeps a pointer to this fixture, so it must not outlive it; the destructor
        // removes it.
        SetPopupHandler([this](TPopupKind pvKind, const QString& pvText, const QString&) {
            FPopups.append((pvKind == TPopupKind::Error ? QStringLiteral("Error|")
                                                        : QStringLiteral("Information|")) +
                           pvText);
        });
    }

    ~DoorRules() override {
        SetCountdownChangedHandler(nullptr);
        SetPopupHandler({});
        // Closes the log while the temporary folder still exists, since members are destroyed only
        // after this body has run.
        LoggingSystemClose(QStringLiteral("test over"));
    }

    // Keys pvGapMs apart: "\r" Enter, "\b" Backspace, "\x1b" Esc.
    void Type(const QString& pvKeys, int pvGapMs = 4) {
        for (const QChar lvKey : pvKeys) {
            // The gap comes before each key, the first included: "1002" and Enter at 4 ms take 5 x
            // 4 = 20 ms, and the Enter falls on the last of them.
            FClock.Advance(pvGapMs);
            FDoor.KeyPressed(lvKey);
        }
    }

    // Reads the newest slot as it is: above 0 for a log-in, below 0 for a log-out. Unlike
    // Entries(), it does not skip fillers.
    double LastEntry(int pvMember) const {
        const TResizeDoubleX2& lvTimes = FState.Register.uvMembersTimes;
        return lvTimes.GetValue(pvMember, lvTimes.GetLength(pvMember));
    }
    // Uses the length of the times as the index, because each method code sits at the same
    // position as the time it belongs to.
    QChar LastMethod(int pvMember) const {
        return FState.Register.uvMembersLogMethod.GetValue(
            pvMember, FState.Register.uvMembersTimes.GetLength(pvMember));
    }
    // History entries that are not fillers, in memory or in the saved file.
    static int Entries(const TMemberRegister& pvRegister, int pvMember) {
        int lvCount = 0;
        for (int i = 1; i <= pvRegister.uvMembersTimes.GetLength(pvMember); ++i) {
            // A filler is a slot holding 0. Log-outs are negative, so the test is for not 0 rather
            // than for above 0.
            lvCount += pvRegister.uvMembersTimes.GetValue(pvMember, i) != 0 ? 1 : 0;
        }
        return lvCount;
    }
    int Entries(int pvMember) const { return Entries(FState.Register, pvMember); }
    // The register as the file holds it.
    std::unique_ptr<TMemberRegister> Saved() const {
        // The settings come from the fixture and not from a local, because the register returned
        // here lives on after the call.
        auto lvRegister = std::make_unique<TMemberRegister>(FSavedSettings, FState.uvHomeDir);
        lvRegister->LoadFromDisk();
        return lvRegister;
    }
    int SavedEntries(int pvMember) const {
        TSettings lvSettings;
        // A fresh register sees only what has reached the disk, so a change that was made but not
        // saved is not counted.
        TMemberRegister lvRegister(lvSettings, FState.uvHomeDir);
        lvRegister.LoadFromDisk();
        return Entries(lvRegister, pvMember);
    }

    // What the voices were asked to say, markup removed.
    QStringList Spoken() const { return FFakes.Voices->Spoken(); }

    FakeClock FClock;
    QTemporaryDir FHome;
    FakeKioskServices FFakes;
    // Holds the register, settings and officers that tests change directly; the door works on this
    // same object, so a change takes effect at the next key.
    TKioskState FState;
    RecordingKioskView FView;
    TKiosk FKiosk;
    // Refers to the door inside FKiosk and is valid only as long as the kiosk is.
    TDoor& FDoor;
    QStringList FPopups;
    TSettings FSavedSettings;
};
