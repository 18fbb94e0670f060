/*
 * Replaces a file in one step, so that its name leads to the earlier contents or to the complete
 * new ones: the bytes go into a randomly named file in the same folder, and a rename then moves
 * that over the name. TOutputFile runs the sequence: Open or OpenIn, writes through Handle, then
 * Finish, or Abandon to drop the work. The folder descriptor taken at the start serves each later
 * step, so a path renamed meanwhile does not redirect the output. TOutputGuard, when given, is
 * asked before the new file is made and again before the rename. TDriveFolder adds the check that
 * a path still leads to the folder first opened.
 */
#include "support/OutputFile.h"

#include "support/ErrorBox.h"
#include "support/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Starts with a space because RefusalAt and OutputRefusal append it straight to the path. An empty
// string is the answer for "allowed", so this text must not become empty.
const QString KIOSK_PLACE =
    QStringLiteral(" is in the kiosk's home or is one of its own files: choose another output "
                   "(the home's Reports folder is for outputs); nothing was written");

// To be called straight after the step that failed: a close or an unlink in between could replace
// the system's last error.
QString SystemFailure(const QString& pvStep, const QString& pvPath) {
    return pvStep + QStringLiteral(" ") + pvPath + QStringLiteral(": ") + LastSystemErrorText();
}

// An inode number is unique only within its device, so both must match.
bool SameFile(const struct stat& pvA, const struct stat& pvB) {
    return pvA.st_dev == pvB.st_dev && pvA.st_ino == pvB.st_ino;
}

// What stands at pvName in the open folder, asked of the guard; a link or
// anything but a plain file is refused. Empty when the name is free to take.
QString RefusalAt(int pvFolder, const QByteArray& pvName, const QString& pvPath,
                  const TOutputGuard* pvGuard) {
    // AT_SYMLINK_NOFOLLOW describes the link itself and not its target; without it the link test
    // below could never be true.
    struct stat lvExisting {};
    const bool lvThere =
        ::fstatat(pvFolder, pvName.constData(), &lvExisting, AT_SYMLINK_NOFOLLOW) == 0;
    if (lvThere && S_ISLNK(lvExisting.st_mode)) {
        return pvPath + QStringLiteral(" is a link: an output is never written through a link; "
                                       "nothing was written");
    }
    if (lvThere && !S_ISREG(lvExisting.st_mode)) {
        return pvPath + QStringLiteral(" is not a plain file; nothing was written");
    }
    // The guard is asked even when the name is free, because the folder alone may be forbidden.
    const QString lvRefusal =
        pvGuard ? pvGuard->Refusal(pvFolder, lvThere ? &lvExisting : nullptr) : QString();
    return lvRefusal.isEmpty() ? QString() : pvPath + lvRefusal;
}

// A path ending in "/" has an empty file name and is turned away here too. A "/" inside the name
// is not tested: callers that take a bare name check that themselves.
bool IsFileName(const QString& pvName) {
    return !pvName.isEmpty() && pvName != QStringLiteral(".") && pvName != QStringLiteral("..");
}
} // namespace

void TOutputGuard::Add(QList<TPlace>& pvPlaces, const QString& pvPath) {
    struct stat lvPlace {};
    // stat follows links, so a place given through a link is recorded as the folder or file it
    // leads to. A path that cannot be read adds nothing, so a place has to exist when it is
    // registered.
    if (::stat(QFile::encodeName(pvPath).constData(), &lvPlace) == 0) {
        pvPlaces.append({lvPlace.st_dev, lvPlace.st_ino});
    }
}

bool TOutputGuard::Holds(const QList<TPlace>& pvPlaces, const struct stat& pvFile) {
    for (const TPlace& lvPlace : pvPlaces) {
        if (lvPlace.Device == pvFile.st_dev && lvPlace.Inode == pvFile.st_ino) {
            return true;
        }
    }
    return false;
}

void TOutputGuard::ForbidFolder(const QString& pvFolder) {
    Add(FForbiddenFolders, pvFolder);
}

void TOutputGuard::ForbidFile(const QString& pvFile) {
    Add(FForbiddenFiles, pvFile);
}

void TOutputGuard::AllowFolder(const QString& pvFolder) {
    Add(FAllowedFolders, pvFolder);
}

// The nearest listed folder decides. With the home forbidden and its Reports folder allowed, an
// output in Reports/May climbs from May to Reports and stops there, allowed; one in the home's
// Data folder climbs to the home and is refused. A forbidden file is refused first, even inside an
// allowed folder. The walk uses its own duplicate of the descriptor, so the caller's stays open.
QString TOutputGuard::Refusal(int pvFolderFd, const struct stat* pvExisting) const {
    if (pvExisting && Holds(FForbiddenFiles, *pvExisting)) {
        return KIOSK_PLACE;
    }
    // The folder and each one above it, walked by "..", whatever path led here.
    int lvFolder = ::fcntl(pvFolderFd, F_DUPFD_CLOEXEC, 0);
    QString lvRefusal;
    while (lvFolder >= 0) {
        struct stat lvHere {};
        // Tested before the forbidden list, so a folder on both lists counts as allowed.
        if (::fstat(lvFolder, &lvHere) != 0 || Holds(FAllowedFolders, lvHere)) {
            break;
        }
        if (Holds(FForbiddenFolders, lvHere)) {
            lvRefusal = KIOSK_PLACE;
            break;
        }
        const int lvUp = ::openat(lvFolder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat lvAbove {};
        // At the root ".." leads back to the root itself, which is how the climb knows it has
        // ended.
        if (lvUp < 0 || ::fstat(lvUp, &lvAbove) != 0 || SameFile(lvAbove, lvHere)) {
            if (lvUp >= 0) {
                ::close(lvUp);
            }
            break; // the root
        }
        ::close(lvFolder);
        lvFolder = lvUp;
    }
    if (lvFolder >= 0) {
        ::close(lvFolder);
    }
    return lvRefusal;
}

TOutputFile::~TOutputFile() {
    Abandon();
}

// Setting each descriptor to -1 makes a second call harmless; otherwise it could close an
// unrelated file that had since been given the same number.
void TOutputFile::Close() {
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    if (FFolder >= 0) {
        ::close(FFolder);
        FFolder = -1;
    }
}

// The unlink needs the folder descriptor, so it comes before Close. An empty FTemp means there is
// no unfinished file to remove, which is the state after a successful Finish.
void TOutputFile::Abandon() {
    if (FFolder >= 0 && !FTemp.isEmpty()) {
        ::unlinkat(FFolder, FTemp.constData(), 0);
    }
    FTemp.clear();
    Close();
}

bool TOutputFile::Open(const QString& pvPath, QString& pvError, const TOutputGuard* pvGuard,
                       TFolder pvFolder) {
    // Drops what an earlier Open left, and puts FFd back to -1, without which the loop in
    // MakeNewFile would not run.
    Abandon();
    FPath = pvPath;
    // Only the pointer is kept and Finish uses it again, so the guard must outlive the output.
    FGuard = pvGuard;
    const QFileInfo lvInfo(pvPath);
    if (!IsFileName(lvInfo.fileName())) {
        pvError = QStringLiteral("Not a file name: ") + pvPath;
        return false;
    }
    FName = QFile::encodeName(lvInfo.fileName());
    // O_NOFOLLOW concerns the last part of the path only; links higher up are still followed.
    FFolder = ::open(QFile::encodeName(lvInfo.absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC |
                         (pvFolder == TFolder::NeverALink ? O_NOFOLLOW : 0));
    if (FFolder < 0) {
        pvError = SystemFailure(QStringLiteral("Unable to open the folder"), lvInfo.absolutePath());
        return false;
    }
    return MakeNewFile(pvError);
}

bool TOutputFile::OpenIn(const TDriveFolder& pvFolder, const QString& pvName, QString& pvError) {
    Abandon();
    // Relies on the folder's path ending in "/", as TDriveFolder::Open leaves it.
    FPath = pvFolder.Path() + pvName;
    FGuard = nullptr;
    if (!IsFileName(pvName) || pvName.contains(QLatin1Char('/'))) {
        pvError = QStringLiteral("Not a file name: ") + pvName;
        return false;
    }
    FName = QFile::encodeName(pvName);
    // A duplicate, so that Close here leaves the drive folder's own descriptor open for the next
    // copy.
    FFolder = ::fcntl(pvFolder.Handle(), F_DUPFD_CLOEXEC, 0);
    if (FFolder < 0) {
        pvError = SystemFailure(QStringLiteral("Unable to open the folder"), pvFolder.Path());
        return false;
    }
    return MakeNewFile(pvError);
}

bool TOutputFile::MakeNewFile(QString& pvError) {
    pvError = RefusalAt(FFolder, FName, FPath, FGuard);
    if (!pvError.isEmpty()) {
        Close();
        return false;
    }
    // O_EXCL never follows a link: the new bytes stay in this folder.
    for (int lvTry = 0; lvTry < 100 && FFd < 0; ++lvTry) {
        // Named as a safe save's are, so that what a crash leaves is found again.
        FTemp = FName + QFile::encodeName(SAFE_SAVE_TEMP_MARK) +
                QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // The mode applies from the moment of creation, so the contents are at no time readable
        // under wider permissions.
        FFd = ::openat(FFolder, FTemp.constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PRIVATE_FILE_MODE);
        // Only a name already taken is worth another random number; a full or read-only disk would
        // fail the same way 100 times.
        if (FFd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (FFd < 0) {
        pvError = SystemFailure(QStringLiteral("Unable to create a file beside"), FPath);
        // The last name tried may belong to someone else's file, so it is forgotten here and a
        // later Abandon cannot delete it.
        FTemp.clear();
        Close();
        return false;
    }
    return true;
}

// The order matters: the contents reach the disk first, then the rename, then the folder's entry.
// Renaming before the flush could leave the name on an incomplete file after a power cut.
// Everything must have been written to Handle beforehand.
bool TOutputFile::Finish(QString& pvError) {
    if (FFd < 0) {
        pvError = QStringLiteral("Not open: ") + FPath;
        return false;
    }
    if (::fsync(FFd) != 0) {
        pvError = SystemFailure(QStringLiteral("Unable to flush to disk"), FPath);
        Abandon();
        return false;
    }
    // Asked again: a link may have been put at the name while the file was made.
    pvError = RefusalAt(FFolder, FName, FPath, FGuard);
    // Both names are relative to the same open folder, so the rename stays on one file system and
    // replaces an existing file in a single step.
    if (pvError.isEmpty() &&
        ::renameat(FFolder, FTemp.constData(), FFolder, FName.constData()) != 0) {
        pvError = SystemFailure(QStringLiteral("Unable to replace"), FPath);
    }
    if (!pvError.isEmpty()) {
        Abandon();
        return false;
    }
    // The temporary name no longer exists after the rename, so there is nothing left for Abandon
    // to remove.
    FTemp.clear();
    if (::fsync(FFolder) != 0) {
        pvError = SystemFailure(QStringLiteral("Unable to flush to disk the folder of"), FPath);
    }
    Close();
    return pvError.isEmpty();
}

namespace {
SafeSaveResult WriteOutput(const QString& pvPath, const QByteArray& pvContents,
                           const TOutputGuard* pvGuard, TOutputFile::TFolder pvFolder,
                           SafeSaveFileOps& pvOps) {
    TOutputFile lvFile;
    QString lvError;
    if (!lvFile.Open(pvPath, lvError, pvGuard, pvFolder)) {
        return {false, lvError};
    }
    // WriteAndFlush answers with the step that failed, or an empty string when all went well. The
    // error text is built before Abandon, whose own system calls could change the last error.
    if (const QString lvStep = WriteAndFlush(lvFile.Handle(), pvContents, pvOps);
        !lvStep.isEmpty()) {
        lvError = SystemFailure(lvStep, pvPath);
        lvFile.Abandon();
        return {false, lvError};
    }
    if (!lvFile.Finish(lvError)) {
        return {false, lvError};
    }
    return {true, QString()};
}
} // namespace

SafeSaveResult SaveOutputFile(const QString& pvPath, const QByteArray& pvContents,
                              const TOutputGuard* pvGuard) {
    SafeSaveFileOps lvOps;
    return WriteOutput(pvPath, pvContents, pvGuard, TOutputFile::TFolder::MayBeALink, lvOps);
}

TDriveFolder::~TDriveFolder() {
    if (FFd >= 0) {
        ::close(FFd);
    }
}

bool TDriveFolder::Open(const QString& pvFolder, QString& pvError) {
    FPath = pvFolder;
    // With a trailing "/" the system would look through a link to the folder behind it, and the
    // checks below would miss the link. "/media/stick//" becomes "/media/stick" here and
    // "/media/stick/" at the end; a lone "/" is kept.
    while (FPath.size() > 1 && FPath.endsWith(QLatin1Char('/'))) {
        FPath.chop(1);
    }
    if (QFileInfo(FPath).isSymLink()) {
        pvError = LinkOnDriveRefused(FPath);
        return false;
    }
    // O_NOFOLLOW also refuses a link put there after the check above.
    FFd = ::open(QFile::encodeName(FPath).constData(),
                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat lvFolder {};
    if (FFd < 0 || ::fstat(FFd, &lvFolder) != 0) {
        pvError = SystemFailure(QStringLiteral("Unable to open the folder"), FPath);
        return false;
    }
    // Taken from the open descriptor and not from the path, so that Gone compares against the very
    // folder the copies go into.
    FDevice = lvFolder.st_dev;
    FInode = lvFolder.st_ino;
    if (!FPath.endsWith(QLatin1Char('/'))) {
        FPath += QLatin1Char('/');
    }
    return true;
}

// Looks the path up afresh. After an unmount it leads nowhere or to the bare mount point, whose
// device and inode differ from those remembered, although the descriptor may still be open.
QString TDriveFolder::Gone() const {
    struct stat lvNow {};
    if (FFd >= 0 && ::lstat(QFile::encodeName(FPath).constData(), &lvNow) == 0 &&
        lvNow.st_dev == FDevice && lvNow.st_ino == FInode) {
        return QString();
    }
    return FPath + QStringLiteral(" is no longer the drive's folder (the drive was removed or "
                                  "unmounted): the copy on it is not counted");
}

// Asks Gone three times: before anything is made, after the bytes are written, and after the
// rename. Success is answered only when all three find the folder in place.
SafeSaveResult SafeSaveFileOnDrive(const TDriveFolder& pvFolder, const QString& pvName,
                                   const QByteArray& pvContents, SafeSaveFileOps& pvOps) {
    if (QString lvGone = pvFolder.Gone(); !lvGone.isEmpty()) {
        return {false, lvGone};
    }
    TOutputFile lvFile;
    QString lvError;
    if (!lvFile.OpenIn(pvFolder, pvName, lvError)) {
        return {false, lvError};
    }
    if (const QString lvStep = WriteAndFlush(lvFile.Handle(), pvContents, pvOps);
        !lvStep.isEmpty()) {
        lvError = SystemFailure(lvStep, lvFile.Path());
        lvFile.Abandon();
        return {false, lvError};
    }
    if (QString lvGone = pvFolder.Gone(); !lvGone.isEmpty()) {
        lvFile.Abandon();
        return {false, lvGone};
    }
    if (!lvFile.Finish(lvError)) {
        return {false, lvError};
    }
    // Pulled between the last check and the rename: the copy is on a drive
    // no longer there, and the day is not done.
    if (QString lvGone = pvFolder.Gone(); !lvGone.isEmpty()) {
        return {false, lvGone};
    }
    return {true, QString()};
}

SafeSaveResult SafeSaveFileOnDrive(const QString& pvFolder, const QString& pvName,
                                   const QByteArray& pvContents) {
    SafeSaveFileOps lvOps;
    return SafeSaveFileOnDrive(pvFolder, pvName, pvContents, lvOps);
}

SafeSaveResult SafeSaveFileOnDrive(const QString& pvFolder, const QString& pvName,
                                   const QByteArray& pvContents, SafeSaveFileOps& pvOps) {
    // Checked before the name is joined to the folder's path, so that a name such as "../x" cannot
    // make the link check below look outside the folder.
    if (!IsFileName(pvName) || pvName.contains(QLatin1Char('/'))) {
        return {false, QStringLiteral("Not a file name: ") + pvName};
    }
    TDriveFolder lvFolder;
    QString lvError;
    if (!lvFolder.Open(pvFolder, lvError)) {
        return {false, lvError};
    }
    // A link is said as every refusal on a drive is; one put there later is
    // still refused when the copy is put in place.
    if (QFileInfo(lvFolder.Path() + pvName).isSymLink()) {
        return {false, LinkOnDriveRefused(lvFolder.Path() + pvName)};
    }
    return SafeSaveFileOnDrive(lvFolder, pvName, pvContents, pvOps);
}

// Lets a path be judged before any work is done on the output. It creates nothing, and Open and
// Finish ask again, since things may change in between.
QString OutputRefusal(const QString& pvPath, const TOutputGuard* pvGuard) {
    const QFileInfo lvInfo(pvPath);
    const int lvFolder = ::open(QFile::encodeName(lvInfo.absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lvFolder >= 0) {
        const QString lvRefusal =
            RefusalAt(lvFolder, QFile::encodeName(lvInfo.fileName()), pvPath, pvGuard);
        ::close(lvFolder);
        return lvRefusal;
    }
    // A folder not there: the nearest one above it that is.
    for (QString lvAbove = lvInfo.absolutePath(); pvGuard && lvAbove != QStringLiteral("/");) {
        // For "/a/b/c" this tries "/a/b", then "/a", then "/", and stops at the first that opens.
        // Without a guard there is nothing to ask and the loop is skipped.
        lvAbove = QFileInfo(lvAbove).path();
        const int lvExisting =
            ::open(QFile::encodeName(lvAbove).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lvExisting >= 0) {
            // Null, because no file can be found at the name while its folder cannot be opened.
            const QString lvRefusal = pvGuard->Refusal(lvExisting, nullptr);
            ::close(lvExisting);
            return lvRefusal.isEmpty() ? QString() : pvPath + lvRefusal;
        }
    }
    return QString(); // said when the output is written
}
