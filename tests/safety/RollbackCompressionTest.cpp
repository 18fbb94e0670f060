// Older rollback copies compressed where they lie: read back as they were,
// never put over a copy made meanwhile, and a damaged one said, not read.
#include "fakes/FakeClock.h"
#include "fakes/PopupRecorder.h"
#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "safety/RollbackCompression.h"
#include "support/RollBack.h"
#include "support/SafeSave.h"
#include "support/Zstd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& pvPath) {
    QFile lvFile(pvPath);
    return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
}

// WriteOnly empties an existing file first. A failed ASSERT in here leaves only this function, and
// the test that called it goes on.
void Write(const QString& pvPath, const QByteArray& pvBytes) {
    QFile lvFile(pvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    lvFile.write(pvBytes);
}

// The register of a copy as it reads: its whole text as it would be saved.
QByteArray RegisterRead(const QString& pvFolder, const QString& pvName, bool& pvWhole) {
    const TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvFolder);
    lvRegister.uvMembersDataFilename = pvName;
    lvRegister.LoadFromDisk();
    // A load that brings in no member does not count as whole, even if it was not abandoned.
    pvWhole = !lvRegister.LoadAbandoned() && lvRegister.MemberCount() > 0;
    return lvRegister.RegisterText();
}

class RollbackCompression : public ::testing::Test {
protected:
    RollbackCompression() {
        FFolder = FDir.path() + QStringLiteral("/Rollback/");
        QDir().mkpath(FFolder);
        // Bytes returns nothing for a file it cannot open, which is why the first test looks for
        // "Adams" before it relies on this text.
        FRegister = Bytes(QStringLiteral(TALLYBOARD_FIXTURES "/reports/MembersData.dat"));
    }
    // Copy k, dated k minutes after the first, each a little different.
    void MakeCopies(int pvCount) {
        for (int k = 1; k <= pvCount; ++k) {
            const QString lvPath = Copy(k);
            Write(lvPath, Variant(k));
            QFile lvFile(lvPath);
            ASSERT_TRUE(lvFile.open(QIODevice::ReadWrite));
            // Set after Write has closed the file, since writing stamps the present time on it.
            // Copy 1 is thus the oldest and the highest number the newest.
            ASSERT_TRUE(lvFile.setFileTime(FFirst.addSecs(60 * k), QFileDevice::FileModificationTime));
        }
    }
    // Puts k behind each "Adams", so copy 7 reads "Adams7". The copies are nearly alike, which
    // suits compressing one against another, yet can be told apart once loaded.
    QByteArray Variant(int k) const {
        QByteArray lvBytes = FRegister;
        return lvBytes.replace("Adams", QByteArray("Adams") + QByteArray::number(k));
    }
    QString Copy(int k) const { return FFolder + QStringLiteral("MembersData.bak%1").arg(k); }

    QTemporaryDir FDir;
    QString FFolder;
    QByteArray FRegister;
    const QDateTime FFirst = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    PopupRecorder FPopups;
};

TEST_F(RollbackCompression, PastTheNewestABatchIsCompressedAgainstItsNewestAndReadsBackAsItWas) {
    ASSERT_TRUE(FRegister.contains("Adams"));
    MakeCopies(7);
    const std::atomic<bool> lvGoOn{false};
    const QString lvDataFile = FDir.path() + QStringLiteral("/MembersData.dat");
    EXPECT_EQ(CompressOlderRollbackCopies(FFolder, lvDataFile, 2, 6, lvGoOn).Compressed, 0)
        << "five waiting are not yet a batch of six";
    // The two newest, 6 and 7, stay plain, which leaves 1 to 5 waiting. Copy 5 is the newest of
    // those and is compressed on its own; 1 to 4 are stored against it and name it in their first
    // bytes, so they cannot be read without it.
    const TCompressionRun lvRun = CompressOlderRollbackCopies(FFolder, lvDataFile, 2, 5, lvGoOn);
    EXPECT_EQ(lvRun.Compressed, 5);
    EXPECT_EQ(lvRun.Failed, 0);
    EXPECT_LT(lvRun.BytesAfter * 4, lvRun.BytesBefore);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const QByteArray lvStored = Bytes(Copy(k));
        EXPECT_EQ(IsZstd(lvStored), k == 5) << "the batch's newest on its own";
        EXPECT_EQ(lvStored.startsWith("TBDZ1\nMembersData.bak5\n"), k < 5) << "the rest against it";
        // The compressed file keeps the date of the copy it replaces, because the dates decide
        // which copies are the newest.
        EXPECT_EQ(QFileInfo(Copy(k)).lastModified(), FFirst.addSecs(60 * k));
        bool lvWhole = false;
        const QByteArray lvRead =
            RegisterRead(FFolder, QStringLiteral("MembersData.bak%1").arg(k), lvWhole);
        EXPECT_TRUE(lvWhole);
        bool lvPlainWhole = false;
        Write(FFolder + QStringLiteral("plain"), Variant(k));
        EXPECT_EQ(lvRead, RegisterRead(FFolder, QStringLiteral("plain"), lvPlainWhole));
    }
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files | QDir::Hidden).size(), 8)
        << "seven copies and the plain file; nothing part-made left";
    // The file called plain is uncompressed too but is not among the two counted, as it does not
    // carry a copy's name.
    EXPECT_EQ(CompressOlderRollbackCopies(FFolder, lvDataFile, 0, 1, lvGoOn).Compressed, 2)
        << "only the plain ones: a compressed copy is left alone";
    EXPECT_TRUE(FPopups.Errors.isEmpty());
}

TEST_F(RollbackCompression, ACopyMadeWhileTheOldOneWasBeingCompressedIsKept) {
    MakeCopies(1);
    const QByteArray lvNewer = Variant(99);
    QString lvReason;
    // The callback plays a save that lands while the old copy is being compressed: the same name
    // now holds other contents. The newer copy must win, and the compressed result must not be
    // left lying in the folder.
    const TCopyCompression lvDone = CompressRollbackCopy(Copy(1), lvReason, {}, nullptr, [&] {
        QFile::remove(Copy(1));
        Write(Copy(1), lvNewer);
    });
    EXPECT_EQ(lvDone, TCopyCompression::ChangedMeanwhile);
    EXPECT_EQ(Bytes(Copy(1)), lvNewer);
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(RollbackCompression, ADamagedCopyOrOneWhoseReferenceIsGoneIsSaidAndNothingTakenFromIt) {
    MakeCopies(3);
    const std::atomic<bool> lvGoOn{false};
    ASSERT_EQ(CompressOlderRollbackCopies(FFolder, QStringLiteral("MembersData.dat"), 0, 3, lvGoOn)
                  .Compressed,
              3);
    // The batch is stored against copy 3, its newest. lvAgainst is therefore a copy that needs a
    // reference, and lvOwn one that stands alone.
    const QByteArray lvAgainst = Bytes(Copy(1));
    const QByteArray lvOwn = Bytes(Copy(3));
    // The first two cases damage a copy that needs no reference. In the fourth, the reference is a
    // sound compressed file with other contents, so being able to unpack it is not enough. A
    // reference named with ../ is called damaged, not gone, although no such file was made.
    const struct {
        const char* Case;
        QByteArray Copy1;
        QByteArray Copy3;
        const char* Said;
    } CASES[] = {
        {"cut", lvOwn.left(lvOwn.size() / 2), lvOwn, "damaged"},
        {"a tail", lvOwn + "tail", lvOwn, "damaged"},
        {"its reference gone", lvAgainst, QByteArray(), "is gone"},
        {"its reference changed", lvAgainst, ZstdCompressed(Variant(7), 3), "has changed"},
        {"a reference outside the folder",
         QByteArray(lvAgainst).replace("MembersData.bak3", "../MembersData.bak3"), lvOwn, "damaged"},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Case);
        Write(Copy(1), lvCase.Copy1);
        QFile::remove(Copy(3));
        if (!lvCase.Copy3.isEmpty()) {
            Write(Copy(3), lvCase.Copy3);
        }
        // Starts true, so the false expected below has to come from the load.
        bool lvWhole = true;
        RegisterRead(FFolder, QStringLiteral("MembersData.bak1"), lvWhole);
        EXPECT_FALSE(lvWhole);
        ASSERT_FALSE(FPopups.Errors.isEmpty());
        EXPECT_TRUE(FPopups.Errors.last().contains(QStringLiteral("could not be read completely")));
        EXPECT_TRUE(FPopups.Errors.last().contains(QString::fromUtf8(lvCase.Said)))
            << FPopups.Errors.last().toStdString();
    }
}

} // namespace

namespace {

// A full rollback folder of 500 copies, compressed against the newest of
// their batch, then the clock set back a year and 20 saves made: the copies
// compressed against are never replaced, every copy still reads back, and
// each of the 20 states saved meanwhile is kept.
TEST_F(RollbackCompression, AClockSetBackKeepsEveryCopyReadableAndEveryStateSavedMeanwhile) {
    // These settings outlive a single test, so they are put back to their defaults first. The
    // limit must be 500 for the folder made below to be exactly full.
    RollBackSettings() = TRollBackSettings();
    ASSERT_EQ(RollBackSettings().rbRollBackMaxFiles, 500);
    // Copy 1 is the newest of the copies waiting to be compressed, so the
    // batch is compressed against it; copy 500 is the newest of all.
    MakeCopies(500);
    {
        // Dated half a minute after copy 490 and before copy 491. With 491 to 500 kept plain, copy
        // 1 is then the newest of the 490 waiting, and losing it would make the other 489
        // unreadable.
        QFile lvFirst(Copy(1));
        ASSERT_TRUE(lvFirst.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lvFirst.setFileTime(FFirst.addSecs(60 * 490 + 30),
                                        QFileDevice::FileModificationTime));
    }
    const std::atomic<bool> lvGoOn{false};
    const QString lvDataFile = FDir.path() + QStringLiteral("/MembersData.dat");
    ASSERT_EQ(CompressOlderRollbackCopies(FFolder, lvDataFile, 10, 10, lvGoOn).Compressed, 490);
    ASSERT_TRUE(Bytes(Copy(2)).startsWith("TBDZ1\nMembersData.bak1\n"));

    FakeClock lvClock{FFirst.addYears(-1)};
    // The states saved below carry the numbers 1001 to 1020, which none of the 500 copies has, so
    // a state found afterwards can only come from these saves.
    QList<QByteArray> lvSavedMeanwhile;
    for (int lvSave = 1; lvSave <= 20; ++lvSave) {
        // Saved as the kiosk saves: a new file put in place by a rename.
        const QByteArray lvState = Variant(1000 + lvSave);
        ASSERT_TRUE(SafeSaveFile(lvDataFile, lvState).Ok);
        lvSavedMeanwhile.append(lvState);
        SaveRollbackFile(lvDataFile, true);
        lvClock.Advance(60000);
    }
    QSet<QByteArray> lvKept;
    for (int k = 1; k <= 500; ++k) {
        bool lvWhole = false;
        // If a save had replaced copy 1, the copies stored against it would show up here as not
        // whole.
        lvKept.insert(RegisterRead(FFolder, QStringLiteral("MembersData.bak%1").arg(k), lvWhole));
        EXPECT_TRUE(lvWhole) << "copy " << k << " reads back";
    }
    for (const QByteArray& lvState : lvSavedMeanwhile) {
        Write(FFolder + QStringLiteral("plain"), lvState);
        bool lvPlainWhole = false;
        // lvKept holds register texts, not file bytes, so the saved state is loaded the same way
        // before it is looked up.
        EXPECT_TRUE(lvKept.contains(RegisterRead(FFolder, QStringLiteral("plain"), lvPlainWhole)));
    }
    EXPECT_TRUE(FPopups.Errors.isEmpty());
}

} // namespace
