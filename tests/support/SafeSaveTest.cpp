/*
 * Checks that a save puts either the whole new content at a name or leaves the old file as it was,
 * with no temporary file left over. Each test starts from one old file in a folder of its own,
 * saves over it, and then compares the result, the error text, the bytes and the folder's entries.
 * FailingOps takes the place of the file operations to make writes short or let a write or flush
 * fail at a chosen point, and FileSizeLimit makes a real write fail. SafeSaveFile follows a link
 * at the name, while SafeSaveFileOnDrive refuses one. The last test covers the permissions of
 * files and folders under an open umask.
 */
#include "support/SafeSave.h"
#include "fakes/FailingFileOps.h"
#include "fakes/FileMode.h"
#include "fakes/FileSizeLimit.h"
#include "support/OutputFile.h"
#include "support/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& pvFilename) {
    QFile lvFile(pvFilename);
    return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray("<missing>");
}

class SafeSave : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT cannot be used in a constructor. The old file gets mode 0640,
    // which differs from the 0600 of a new file, so a test can tell kept permissions from fresh
    // ones.
    SafeSave() : FFile(FFolder.path() + QStringLiteral("/MembersData.dat")) {
        QFile lvOld(FFile);
        EXPECT_TRUE(lvOld.open(QIODevice::WriteOnly));
        lvOld.write(OLD);
        lvOld.close();
        QFile::setPermissions(FFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup);
    }
    // Hidden is needed so that a temporary file with a leading dot would be seen too.
    QStringList FolderEntries() const {
        return QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden);
    }

    const QByteArray OLD = QByteArray("old register\r\n##_##\r\n");
    // Longer than the limits of 1000 and 2048 bytes used below, so those saves break off after
    // some bytes have been written.
    const QByteArray NEW = QByteArray(5000, 'n');
    // Declared before FFile, whose path is built from it.
    QTemporaryDir FFolder;
    QString FFile;
};

TEST_F(SafeSave, ReplacesTheFileAndKeepsItsPermissions) {
    const QFileDevice::Permissions lvBefore = QFile::permissions(FFile);
    // No failure is set here; these operations only write less than asked, so the save has to go
    // on from where each write stopped.
    FailingOps lvSmallWrites;
    const SafeSaveResult lvResult = SafeSaveFile(FFile, NEW, lvSmallWrites);
    EXPECT_TRUE(lvResult.Ok) << lvResult.Error.toStdString();
    EXPECT_EQ(ReadAll(FFile), NEW) << "short writes are carried on";
    EXPECT_EQ(QFile::permissions(FFile), lvBefore);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("MembersData.dat")});
}

TEST_F(SafeSave, CreatesAFileThatDidNotExist) {
    const QString lvNew = FFolder.path() + QStringLiteral("/Tallyboard.ini");
    EXPECT_TRUE(SafeSaveFile(lvNew, QByteArray("[Main]\r\n")).Ok);
    EXPECT_EQ(ReadAll(lvNew), QByteArray("[Main]\r\n"));
}

TEST_F(SafeSave, AWriteFailingPartWayLeavesTheOldFile) {
    FailingOps lvOps;
    // 1000 of the 5000 bytes get through before the disk counts as full.
    lvOps.FailAfterBytes = 1000;
    const SafeSaveResult lvResult = SafeSaveFile(FFile, NEW, lvOps);
    EXPECT_FALSE(lvResult.Ok);
    EXPECT_TRUE(lvResult.Error.contains(QStringLiteral("No space left on device")))
        << lvResult.Error.toStdString();
    EXPECT_EQ(ReadAll(FFile), OLD);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("MembersData.dat")});
}

TEST_F(SafeSave, AFailingFlushLeavesTheOldFile) {
    FailingOps lvOps;
    // All the bytes are written by then, but unflushed they could be lost in a power cut, so the
    // save must stop before it replaces the old file.
    lvOps.FailingFsyncErrno = EIO;
    const SafeSaveResult lvResult = SafeSaveFile(FFile, NEW, lvOps);
    EXPECT_FALSE(lvResult.Ok);
    EXPECT_TRUE(lvResult.Error.startsWith(QStringLiteral("Unable to flush to disk ")));
    EXPECT_TRUE(lvResult.Error.contains(QStringLiteral("Input/output error")));
    EXPECT_EQ(ReadAll(FFile), OLD);
    EXPECT_EQ(FolderEntries().size(), 1);
}

TEST_F(SafeSave, AFolderThatCannotBeFlushedIsAFailedSave) {
    FailingOps lvOps;
    // The folder is flushed after the rename, so the new file may already be at the name when this
    // fails. That is why the old bytes are not checked here, unlike in the tests above.
    lvOps.FailingFolderFsyncErrno = EIO;
    const SafeSaveResult lvResult = SafeSaveFile(FFile, NEW, lvOps);
    EXPECT_FALSE(lvResult.Ok) << "a power cut could still undo the rename";
    EXPECT_TRUE(lvResult.Error.startsWith(QStringLiteral("Unable to flush to disk the folder of")))
        << lvResult.Error.toStdString();
}

TEST_F(SafeSave, ALinkIsSavedThroughToItsTarget) {
    QTemporaryDir lvElsewhere;
    const QString lvTarget = lvElsewhere.path() + QStringLiteral("/MembersData.dat");
    ASSERT_TRUE(QFile::rename(FFile, lvTarget));
    ASSERT_TRUE(QFile::link(lvTarget, FFile));
    const SafeSaveResult lvResult = SafeSaveFile(FFile, NEW);
    EXPECT_TRUE(lvResult.Ok) << lvResult.Error.toStdString();
    EXPECT_TRUE(QFileInfo(FFile).isSymLink()) << "the link stays a link";
    EXPECT_EQ(ReadAll(lvTarget), NEW);
    EXPECT_EQ(ReadAll(FFile), NEW);
    // The target's folder must not keep a temporary file either.
    EXPECT_EQ(QDir(lvElsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// On a removable drive a link is never followed: the bytes stay in the
// folder, and the old file is kept through a failed write as above.
TEST_F(SafeSave, OnADriveALinkIsRefusedAndAPlainFileReplaced) {
    QTemporaryDir lvElsewhere;
    const QString lvOutside = lvElsewhere.path() + QStringLiteral("/Tallyboard.ini");
    QFile lvKept(lvOutside);
    ASSERT_TRUE(lvKept.open(QIODevice::WriteOnly));
    lvKept.write("[Main]\r\n");
    lvKept.close();
    ASSERT_TRUE(QFile::link(lvOutside, FFolder.path() + QStringLiteral("/MembersData.bak1")));
    // A second kind of link, to a whole folder: a plain name inside it would still end up
    // elsewhere.
    ASSERT_TRUE(QFile::link(lvElsewhere.path(), FFolder.path() + QStringLiteral("/Folder")));

    // The folder is given with a slash at its end here and without one below; the message must
    // show a single slash either way.
    const SafeSaveResult lvLinked = SafeSaveFileOnDrive(FFolder.path() + QLatin1Char('/'),
                                                        QStringLiteral("MembersData.bak1"), NEW);
    EXPECT_FALSE(lvLinked.Ok);
    EXPECT_EQ(lvLinked.Error,
              FFolder.path() + QStringLiteral("/MembersData.bak1 is a link; backups "
                                              "never follow links on a drive"));
    EXPECT_EQ(ReadAll(lvOutside), QByteArray("[Main]\r\n"));
    EXPECT_FALSE(SafeSaveFileOnDrive(FFolder.path() + QStringLiteral("/Folder"),
                                     QStringLiteral("MembersData.bak2"), NEW)
                     .Ok)
        << "a linked folder is not entered";
    // "../x" would land beside the folder, so the name may not lead out of it.
    EXPECT_FALSE(SafeSaveFileOnDrive(FFolder.path(), QStringLiteral("../x"), NEW).Ok);
    EXPECT_EQ(QDir(lvElsewhere.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Tallyboard.ini")});

    EXPECT_TRUE(SafeSaveFileOnDrive(FFolder.path(), QStringLiteral("MembersData.dat"), NEW).Ok);
    EXPECT_EQ(ReadAll(FFile), NEW);
    FailingOps lvOps;
    lvOps.FailAfterBytes = 1000;
    // The new content starts with OLD, so even its first 1000 bytes differ from NEW and a partly
    // replaced file would be noticed.
    EXPECT_FALSE(
        SafeSaveFileOnDrive(FFolder.path(), QStringLiteral("MembersData.dat"), OLD + NEW, lvOps)
            .Ok);
    EXPECT_EQ(ReadAll(FFile), NEW);
    // The link to a file is listed as a file; the one named Folder leads to a folder and is left
    // out.
    EXPECT_EQ(FolderEntries(),
              (QStringList{QStringLiteral("MembersData.bak1"), QStringLiteral("MembersData.dat")}))
        << "no temporary file is left";
}

TEST_F(SafeSave, ANearlyFullDiskLeavesTheOldFile) {
    SafeSaveResult lvResult;
    {
        // Here the system itself refuses to let a file grow past 2048 bytes. The inner block ends
        // the limiter's life before the checks read files and report.
        FileSizeLimit lvNearlyFull(2048);
        lvResult = SafeSaveFile(FFile, NEW);
    }
    EXPECT_FALSE(lvResult.Ok);
    EXPECT_TRUE(lvResult.Error.contains(QStringLiteral("File too large")))
        << lvResult.Error.toStdString();
    EXPECT_EQ(ReadAll(FFile), OLD);
    EXPECT_EQ(FolderEntries().size(), 1);
}

TEST_F(SafeSave, AMissingFolderIsReported) {
    // The folder "gone" is never made: a save reports a missing folder and does not create it.
    const SafeSaveResult lvResult =
        SafeSaveFile(FFolder.path() + QStringLiteral("/gone/file.dat"), NEW);
    EXPECT_FALSE(lvResult.Ok);
    EXPECT_TRUE(lvResult.Error.contains(QStringLiteral("No such file or directory")));
}

TEST_F(SafeSave, StrayTemporaryFilesAreRemovedAtStartUp) {
    // The part after ".safesave-" differs in length and the files belong to different names, so
    // strays are known by the marker and not by one data file's name. MembersData.dat itself must
    // stay.
    for (const char* lvName : {"MembersData.dat.safesave-Ab12Cd", "Tallyboard.ini.safesave-x"}) {
        QFile lvStray(FFolder.path() + QLatin1Char('/') + QString::fromUtf8(lvName));
        ASSERT_TRUE(lvStray.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(RemoveStraySafeSaveFiles(FFolder.path()), 2);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("MembersData.dat")});
    EXPECT_EQ(ReadAll(FFile), OLD);
}

} // namespace

// Whatever the umask, a new file is the owner's alone, and a file made in
// place of another keeps its group's access but never anyone else's.
TEST_F(SafeSave, FilesAndFoldersAreTheOwnersAloneWhateverTheUmask) {
    // An open umask takes nothing away, so the modes below are the code's own doing. It holds for
    // the whole process and is put back at the end.
    const mode_t lvUmask = ::umask(0);
    const QString lvNew = FFolder.path() + QStringLiteral("/Tallyboard.ini");
    EXPECT_TRUE(SafeSaveFile(lvNew, NEW).Ok);
    EXPECT_EQ(FileModeOf(lvNew), 0600u);
    // The owner gets read and write, the group keeps what it had, and others lose everything: 0644
    // becomes 0640 and 0666 becomes 0660, while 0400 gains the owner's write bit and becomes 0600.
    const struct {
        mode_t Old;
        mode_t New;
    } REPLACED[] = {{0644, 0640}, {0640, 0640}, {0666, 0660}, {0600, 0600}, {0400, 0600}};
    for (const auto& lvCase : REPLACED) {
        ::chmod(QFile::encodeName(FFile).constData(), lvCase.Old);
        // Each pass replaces the file made by the pass before, so its mode is set anew first.
        EXPECT_TRUE(SafeSaveFile(FFile, NEW).Ok);
        EXPECT_EQ(FileModeOf(FFile), lvCase.New) << std::oct << lvCase.Old;
    }
    EXPECT_TRUE(SafeSaveFileOnDrive(FFolder.path(), QStringLiteral("backup.dat"), NEW).Ok);
    EXPECT_EQ(FileModeOf(FFolder.path() + QStringLiteral("/backup.dat")), 0600u);

    const QString lvDeep = FFolder.path() + QStringLiteral("/a/b/c");
    EXPECT_TRUE(MakePrivateFolder(lvDeep));
    // The folders made on the way count as much as the last one.
    for (const QString& lvFolder :
         {QStringLiteral("/a"), QStringLiteral("/a/b"), QStringLiteral("/a/b/c")}) {
        EXPECT_EQ(FileModeOf(FFolder.path() + lvFolder), 0700u) << lvFolder.toStdString();
    }
    // A plain file in the middle of the path makes the call fail.
    EXPECT_FALSE(MakePrivateFolder(FFile + QStringLiteral("/under a file")));

    ::chmod(QFile::encodeName(lvDeep).constData(), 0755);
    // True means that access was taken away: 0755 becomes 0750. The second call finds nothing left
    // for others and returns false, which is no failure.
    EXPECT_TRUE(CloseFolderToOthers(lvDeep));
    EXPECT_EQ(FileModeOf(lvDeep), 0750u) << "a group's access is the administrator's to give";
    EXPECT_FALSE(CloseFolderToOthers(lvDeep)) << "nothing more to take";
    ::umask(lvUmask);
}
