/*
 * Gives register tests a temporary home folder, a fixed clock, recorders for boxes and popups, and
 * a register working in that folder. Tests either write raw bytes and load them, or build members
 * in memory with the helpers and save. Setup relies on the order in which the fields are declared.
 */
#pragma once

#include "fakes/ErrorBoxRecorder.h"
#include "fakes/FakeClock.h"
#include "fakes/PopupRecorder.h"
#include "register/MemberRegister.h"
#include "support/RollBack.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A home folder with a register in it, and a register object over it.
class RegisterFixture : public ::testing::Test {
protected:
    RegisterFixture() : FRegister(FSettings, FHome.path() + QLatin1Char('/')) {
        // These settings are global, so they are reset to keep one test's values out of the next.
        RollBackSettings() = TRollBackSettings();
        for (const char* lvColour : {"$FF0000", "$FFFF00", "$008000"}) {
            // Appends after the last entry, which gives positions 1 to 3 and so three access
            // levels.
            FRegister.uvAccessColours.SetValue(FRegister.uvAccessColours.GetRealLength() + 1,
                                               QString::fromLatin1(lvColour));
        }
    }

    QString DataFile() const { return FRegister.DataFilePath(); }

    static QByteArray FixtureBytes() {
        QFile lvFile(QStringLiteral(TALLYBOARD_FIXTURES "/MembersData.dat"));
        EXPECT_TRUE(lvFile.open(QIODevice::ReadOnly));
        return lvFile.readAll();
    }

    static QByteArray ReadFile(const QString& pvPath) {
        QFile lvFile(pvPath);
        // A file that cannot be opened reads as empty and raises no failure, so compare with
        // content that is not empty.
        return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
    }

    void WriteDataFile(const QByteArray& pvBytes) const {
        QFile lvFile(DataFile());
        // ASSERT leaves this helper alone, not the calling test.
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvBytes);
    }

    // Everything after the version line.
    static QByteArray WithoutVersionLine(const QByteArray& pvBytes) {
        // Without an LF, indexOf gives -1 and the whole text is returned.
        return pvBytes.mid(pvBytes.indexOf('\n') + 1);
    }

    // A member with a name, added at the end.
    int AddMember(const QString& pvFirst, const QString& pvLast, int pvCard) {
        // Members are numbered from 1.
        const int lvMember = FRegister.MemberCount() + 1;
        FRegister.uvMembersFirstNames.SetValue(lvMember, pvFirst);
        FRegister.uvMembersLastNames.SetValue(lvMember, pvLast);
        FRegister.uvMembersBarCode.SetValue(lvMember, pvCard);
        return lvMember;
    }

    void AddLog(int pvMember, TDateTime pvWhen, bool pvIn) {
        // Both arrays are written at the same index, which keeps each method beside its time.
        const int lvNext = FRegister.uvMembersTimes.GetLength(pvMember) + 1;
        FRegister.uvMembersTimes.SetValue(pvMember, lvNext, pvIn ? pvWhen : -pvWhen);
        FRegister.uvMembersLogMethod.SetValue(pvMember, lvNext, LOG_BY_MOUSE);
    }

    // Fields are built from top to bottom and destroyed in reverse. The register takes the
    // settings and the folder path, so it comes last and is gone before the folder is removed.
    QTemporaryDir FHome;
    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(13, 0))};
    ErrorBoxRecorder FBoxes;
    PopupRecorder FPopups;
    TSettings FSettings;
    TMemberRegister FRegister;
};
