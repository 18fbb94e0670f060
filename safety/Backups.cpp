/*
 * Copies the member register to a labelled memory stick once a day and moves on to the next
 * numbered stick when the month changes. DoBackups goes through its reasons to stop, the monthly
 * swap, the search for the drive, the numbered copy and then the plain copy. Its progress lives in
 * the settings, which are saved after the swap and again at the end, so a failed attempt leaves
 * the day open. The shared rollback settings are borrowed for the numbered copy and then put back.
 */
#include "safety/Backups.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"
#include "support/OutputFile.h"
#include "support/RollBack.h"
#include "support/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString DO_BACKUPS = QStringLiteral("DoBackups");
const QString DO_BACKUP = QStringLiteral("DoBackup");
// FAT and exFAT keep at most this many characters of a volume label.
constexpr int FAT_LABEL_LENGTH = 11;

// The rollback copy rules aimed at the stick for the length of one copy.
class TOnTheStick {
public:
    // FSaved takes the old rules before the body changes them, so the destructor can restore them
    // however the scope is left.
    explicit TOnTheStick(const QString& pvRoot) : FSaved(RollBackSettings()) {
        RollBackSettings().rbRollbackDirectory = pvRoot;
        RollBackSettings().rbRollBackMaxFiles = BACKUP_COPIES_ON_STICK;
    }
    ~TOnTheStick() { RollBackSettings() = FSaved; }
    // A second object holding the same saved rules would restore them at a time of its own.
    TOnTheStick(const TOnTheStick&) = delete;
    TOnTheStick& operator=(const TOnTheStick&) = delete;

private:
    TRollBackSettings FSaved;
};

// What to add to "cannot find a drive" when a stick's file system cut the
// label short.
QString ShortLabelHint(const QList<TDrive>& pvDrives, const QString& pvLabel) {
    if (pvLabel.size() <= FAT_LABEL_LENGTH) {
        return QString();
    }
    // The cut can end in a space: "Tea Kiosks 12" becomes "Tea Kiosks " and is trimmed to match.
    // The number may be lost this way, so the drive found need not be the stick of this month.
    const QString lvCut = pvLabel.left(FAT_LABEL_LENGTH).trimmed();
    for (const TDrive& lvDrive : pvDrives) {
        if (lvDrive.Label.trimmed().compare(lvCut, Qt::CaseInsensitive) == 0) {
            return CRLF + CRLF + QStringLiteral("The drive ") + lvDrive.Root +
                   QStringLiteral(" is labelled \"") + lvDrive.Label +
                   QStringLiteral("\": its file system (FAT or exFAT) keeps only 11 characters of "
                                  "a label. Format the stick as ext4 or NTFS, or choose a shorter "
                                  "backup disk prefix in System Setup.");
        }
    }
    return QString();
}

// A symbolic link among the stick's copies of the register: while one is
// there the backup writes nothing, so no byte can leave the stick through it.
QString LinkAmongCopies(const QString& pvRoot, const QString& pvDataFile) {
    const QFileInfo lvData(pvDataFile);
    // For a register "members.ini" these are the plain copy's name and every name that starts with
    // "members" and the backup extension.
    const QStringList lvNames{lvData.fileName(), lvData.completeBaseName() +
                                                     RollBackSettings().rbBackupExtension +
                                                     QLatin1Char('*')};
    // QDir::System brings in links whose target is gone, which the listing would otherwise leave
    // out.
    const QFileInfoList lvEntries =
        QDir(pvRoot).entryInfoList(lvNames, QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QFileInfo& lvEntry : lvEntries) {
        if (lvEntry.isSymLink()) {
            return lvEntry.filePath();
        }
    }
    return QString();
}

bool ReadWhole(const QString& pvFilename, QByteArray& pvBytes, QString& pvError) {
    QFile lvFile(pvFilename);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        pvError = lvFile.errorString();
        return false;
    }
    // readAll has no failure result of its own and may return only part of the file, so the error
    // state is checked afterwards.
    pvBytes = lvFile.readAll();
    if (lvFile.error() != QFileDevice::NoError) {
        pvError = lvFile.errorString();
        return false;
    }
    return true;
}
} // namespace

QString BackupLabel(const TSettings& pvSettings, int pvNumber) {
    return pvSettings.uvBackupPrimaryName + QLatin1Char(' ') + QString::number(pvNumber);
}

// SaveSettings and ErrorBeep have no default and must be set by the caller, since calling an empty
// std::function throws. Notice does nothing unless given.
void DoBackups(TMemberRegister& pvRegister, TSettings& pvSettings,
               const TBackupContext& pvContext) {
    if (pvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(DO_BACKUPS, QStringLiteral("aborted, rollback mode"));
        return;
    }
    LoggingSystemEnterProc(DO_BACKUP);
    // These cases end without a notice and record nothing, so a later call starts from the same
    // state.
    if (pvContext.DevelopmentRun || pvRegister.uvMembersLastNames.GetLength() == 0 ||
        pvSettings.uvBackupNumberBackups == 0) {
        return;
    }
    const int lvToday = WholeDay(pvContext.Now);
    if (pvSettings.uvBackupLastDayDone == lvToday) {
        LoggingSystemLogMessage(DO_BACKUP, QStringLiteral("Already done today"));
        return;
    }
    int lvYear = 0;
    int lvMonth = 0;
    int lvDay = 0;
    DecodeDate(pvContext.Now, lvYear, lvMonth, lvDay);
    // With three sticks the number goes 1, 2, 3 and back to 1.
    if (lvMonth != pvSettings.uvBackupLastMonthSwapped) {
        ++pvSettings.uvBackupCurrentNumber;
        if (pvSettings.uvBackupCurrentNumber > pvSettings.uvBackupNumberBackups) {
            pvSettings.uvBackupCurrentNumber = 1;
        }
        pvSettings.uvBackupLastMonthSwapped = lvMonth;
        // Saved before the stick is looked for: if the copy then fails, the next call finds the
        // month already recorded and neither moves on another stick nor repeats the notice.
        pvContext.SaveSettings();
        pvContext.Notice(QStringLiteral("New month: time to swap backup memory stick - please "
                                        "remove current one and store, and insert: ") +
                             BackupLabel(pvSettings, pvSettings.uvBackupCurrentNumber),
                         QStringLiteral("Time to swap the backup memory stick"));
    }
    LoggingSystemLogMessage(DO_BACKUPS, QStringLiteral("Starting..."));
    const QString lvLabel = BackupLabel(pvSettings, pvSettings.uvBackupCurrentNumber);
    // The label must match exactly, case included; only the hint for a missing stick compares
    // loosely. The first matching drive is taken.
    const auto lvStick =
        std::find_if(pvContext.Drives.begin(), pvContext.Drives.end(),
                     [&](const TDrive& pvDrive) { return pvDrive.Label == lvLabel; });
    if (lvStick == pvContext.Drives.end()) {
        pvContext.ErrorBeep();
        pvContext.Notice(QStringLiteral("Backups: cannot find a drive") + CRLF + lvLabel +
                             ShortLabelHint(pvContext.Drives, lvLabel),
                         QStringLiteral("The backup memory stick is missing"));
        return;
    }

    // A copy cut short (the stick pulled mid-write) left its temporary file:
    // it goes before the next copy is made.
    if (const int lvLeftovers = RemoveStraySafeSaveFiles(lvStick->Root); lvLeftovers > 0) {
        LoggingSystemLogMessage(DO_BACKUPS, QStringLiteral("removed %1 unfinished copies from the "
                                                           "drive")
                                                .arg(lvLeftovers));
    }
    const QString lvDataFile = pvRegister.DataFilePath();
    QByteArray lvBytes;
    QString lvError;
    QString lvTarget;
    // Both copies go through the stick's folder opened once: a stick pulled
    // or unmounted meanwhile takes its copies with it, never leaving the
    // register in the empty mount point on the computer's own disk.
    TDriveFolder lvFolder;
    SafeSaveFileOps lvSystemOps;
    SafeSaveFileOps& lvOps = pvContext.DriveOps ? *pvContext.DriveOps : lvSystemOps;
    // The folder is opened only after the register was read, so lvError holds the reason of the
    // first step that failed.
    bool lvCopied =
        ReadWhole(lvDataFile, lvBytes, lvError) && lvFolder.Open(lvStick->Root, lvError);
    // The search for a link runs even after a failure, but its result counts only while lvCopied
    // is true, so it can't replace an earlier error. It must come before the first copy is
    // written.
    if (const QString lvLink = LinkAmongCopies(lvStick->Root, lvDataFile);
        lvCopied && !lvLink.isEmpty()) {
        lvCopied = false;
        lvTarget = lvLink;
        lvError = LinkOnDriveRefused(lvLink);
    }
    if (lvCopied) {
        // Lives to the end of this block, so the rollback rules point at the stick while the name
        // is chosen and the numbered copy written.
        const TOnTheStick lvRules(lvStick->Root);
        lvTarget = GetNextRollbackFile(lvDataFile, true);
        // Only the file's name is passed on; the open folder supplies the place.
        const SafeSaveResult lvSaved =
            SafeSaveFileOnDrive(lvFolder, QFileInfo(lvTarget).fileName(), lvBytes, lvOps);
        lvCopied = lvSaved.Ok;
        lvError = lvSaved.Error;
    }
    // When reading or opening failed, lvTarget is still empty. Every text starts with an empty
    // one, so lvError is then used alone.
    if (!lvCopied) {
        // The file's name once, whether or not the reason already gives it.
        const QString lvWhy = lvError.startsWith(lvTarget) ? lvError : lvTarget + CRLF + lvError;
        // The line breaks become spaces in a copy, which keeps the log entry on one line while the
        // notice keeps its breaks.
        LoggingSystemLogMessage(DO_BACKUPS, QStringLiteral("=== ERROR ") +
                                                QString(lvWhy).replace(CRLF, QStringLiteral(" ")));
        pvContext.ErrorBeep();
        pvContext.Notice(QStringLiteral("Backups: the copy to the drive ") + lvLabel +
                             QStringLiteral(" failed:") + CRLF + lvWhy + CRLF + CRLF +
                             QStringLiteral("It is tried again at the next quarter-hour."),
                         QStringLiteral("The backup to the memory stick failed"));
        return;
    }
    LoggingSystemLogMessage(DO_BACKUPS, QStringLiteral("Copied to ") + lvTarget);
    const QByteArray lvPlain = QFile::encodeName(QFileInfo(lvDataFile).fileName());
    struct stat lvThere {};
    // Looks in the folder held open, not along a path, and a link counts as present because it is
    // not followed. A plain copy already there is left alone, so it keeps the register as it was
    // when that copy was made.
    if (::fstatat(lvFolder.Handle(), lvPlain.constData(), &lvThere, AT_SYMLINK_NOFOLLOW) != 0) {
        const SafeSaveResult lvPlainSaved =
            SafeSaveFileOnDrive(lvFolder, QFileInfo(lvDataFile).fileName(), lvBytes, lvOps);
        // A failed plain copy is only logged: the numbered copy is complete by now, and the day
        // still counts as done.
        if (!lvPlainSaved.Ok) {
            LoggingSystemLogMessage(DO_BACKUPS,
                                    QStringLiteral("plain copy not made: ") + lvPlainSaved.Error);
        }
    }
    // Set only after the numbered copy succeeded; every earlier return leaves the day unchanged.
    pvSettings.uvBackupLastDayDone = lvToday;
    pvContext.SaveSettings();
    LoggingSystemExitProc(DO_BACKUP);
}
