#pragma once

#include "app/MainWindowFixture.h"

class Door : public MainWindowFixture {
protected:
    // Ann Adams 1001, Bob Baker 1002, Bea Brown 1003, Cal Cole 1004 (all
    // full members), Dot Dunn 1005 (unfinancial). Monday 14 December, 10:07.
    void SetUp() override {
        WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Adams"), STATUS_FULL},
                       {QStringLiteral("Bob"), QStringLiteral("Baker"), STATUS_FULL},
                       {QStringLiteral("Bea"), QStringLiteral("Brown"), STATUS_FULL},
                       {QStringLiteral("Cal"), QStringLiteral("Cole"), STATUS_FULL},
                       {QStringLiteral("Dot"), QStringLiteral("Dunn"), STATUS_UNFINANCIAL}});
        ASSERT_NE(Boot(), nullptr);
        // The news call has tests of its own; here it would precede every
        // greeting.
        FState->Settings.uvCallNews = false;
        FFakes.Voices->Calls.clear();
    }

    QString Status() const { return Shown<TgxPanel>("ScanStatusPanel")->text(); }

    // The saved register, read back from the file.
    int SavedEntries(int pvMember) const {
        TSettings lvSettings;
        TMemberRegister lvRegister(lvSettings, Home());
        lvRegister.LoadFromDisk();
        int lvCount = 0;
        for (int i = 1; i <= lvRegister.uvMembersTimes.GetLength(pvMember); ++i) {
            lvCount += lvRegister.uvMembersTimes.GetValue(pvMember, i) != 0 ? 1 : 0;
        }
        return lvCount;
    }
};
