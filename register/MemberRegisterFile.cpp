/*
 * Saves the member register as one text, loads it back, and writes a second, smaller access file.
 * A save builds the whole text in memory and passes it to SafeSaveFile in one call; a load reads
 * the arrays in the order in which the save wrote them, so the two lists have to be changed
 * together. FLoadAbandoned ties both directions: a load that fails part-way sets it, and
 * SaveToDisk then refuses to write. While a save hold is active, the ordinary saves queue
 * themselves in it and start again from the top when they are run.
 */
#include "register/MemberRegister.h"

#include "support/CompressedCopy.h"
#include "support/DateTime.h"
#include "support/ErrorBox.h"
#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"
#include "support/PrivateFiles.h"
#include "support/RollBack.h"
#include "support/SafeSave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The register's date-times keep five decimals: under a second.
constexpr int DATE_DECIMALS = 5;

// pvWrite gets a writer bound to lvText, so the whole text exists before any file is touched.
// pvExpectedSize only sizes the first allocation: too small a value costs a regrowth, not data.
template <typename Write> QByteArray TextOf(Write pvWrite, qsizetype pvExpectedSize = 0) {
    QByteArray lvText;
    lvText.reserve(pvExpectedSize);
    TextLineWriter lvWriter(lvText);
    pvWrite(lvWriter);
    return lvText;
}
} // namespace

// 15 significant digits are asked for because QString::number keeps six by default, which would
// turn 45123.76 into 45123.8. LoadArrays skips this line without looking at it.
QString VersionLine() {
    return QStringLiteral(";Build: ") + QString::number(GetProgramBuildDateTime(), 'g', 15);
}

TMemberRegister::TMemberRegister(const TSettings& pvSettings, const QString& pvHomeDir)
    : uvHomeDir(pvHomeDir), FSettings(pvSettings) {}

// The order of the arrays is the file format, and LoadArrays repeats it exactly. A new array can
// only go at the end, with its own Eof check in LoadArrays; anywhere else, existing files would be
// read into the wrong arrays.
QByteArray TMemberRegister::RegisterText() const {
    // The text grows by a few lines a save: room for it is made once.
    QByteArray lvText = TextOf(
        [&](TextLineWriter& pvFile) {
            pvFile.WriteLine(VersionLine());
            uvMembersBarCode.SaveToDisk(pvFile);
            uvMembersFirstNames.SaveToDisk(pvFile);
            uvMembersLastNames.SaveToDisk(pvFile);
            uvMembersTimes.SaveToDisk(pvFile, DATE_DECIMALS);
            uvMembersProgTea.SaveToDisk(pvFile);
            uvMembersTotalTea.SaveToDisk(pvFile);
            uvMembersNewTotalTea.SaveToDisk(pvFile);
            uvMembersNewTotalTeaDate.SaveToDisk(pvFile, DATE_DECIMALS);
            uvMembersHolidayStart.SaveToDisk(pvFile);
            uvMembersHolidayEnd.SaveToDisk(pvFile);
            uvMembersNickNamesIn.SaveToDisk(pvFile);
            uvMembersNickNamesOut.SaveToDisk(pvFile);
            uvMembersVoice.SaveToDisk(pvFile);
            uvMembersImages.SaveToDisk(pvFile);
            uvMembersStatus.SaveToDisk(pvFile);
            uvMembersFirstAidExpiry.SaveToDisk(pvFile);
            uvMembersFirstAidDate.SaveToDisk(pvFile, DATE_DECIMALS);
            uvMembersMessages.SaveToDisk(pvFile);
            uvMembersAltBarCode.SaveToDisk(pvFile);
            uvMembersAccess.SaveToDisk(pvFile);
            uvMembersFirstAidCourse.SaveToDisk(pvFile);
            uvMembersRequireCard.SaveToDisk(pvFile);
            uvMembersLogMethod.SaveToDisk(pvFile);
            uvWarnIfShortcutChanged.SaveToDisk(pvFile);
        },
        FLastTextSize + FLastTextSize / 64 + 4096);
    // Kept for the next call's reservation, and mutable because this method is const. After a text
    // of 1,000,000 bytes the next call reserves 1,000,000 + 15,625 + 4,096 = 1,019,721; the first
    // call starts from 0 and reserves 4,096.
    FLastTextSize = lvText.size();
    return lvText;
}

// False covers more than a failed write: rollback mode, an incomplete load, an empty register and
// a save that was only put off answer it too. The first three checks apply to a named target as
// well, while the hold and the rollback copy concern the current file only.
bool TMemberRegister::SaveToDisk(const QString& pvFilename) {
    const QString lvCaller = QStringLiteral("SaveToDisk");
    if (InRollbackMode()) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("aborted, rollback mode"));
        return false;
    }
    if (FLoadAbandoned) {
        LoggingSystemLogMessage(lvCaller,
                                QStringLiteral("aborted, the register was not read completely"));
        return false;
    }
    // Without this check an empty register would replace a file full of members. CreateDataFile is
    // the way to write an empty one.
    if (MemberCount() == 0) {
        return false;
    }
    // The waiting work calls SaveToDisk afresh, so it writes the register as it is by then and
    // passes through the checks again. It captures this object, which must therefore outlive the
    // hold's waiting list.
    if (pvFilename.isEmpty() && FSaveHold && FSaveHold->Held()) {
        FSaveHold->Defer(QStringLiteral("register save"), [this] { SaveToDisk(); });
        return false;
    }
    QString lvTarget = pvFilename;
    QString lvRollbackCopy;
    if (lvTarget.isEmpty()) {
        lvTarget = DataFilePath();
        // Has to come before SafeSaveFile replaces the target, while the file still holds the
        // state of the previous save.
        lvRollbackCopy = SaveRollbackFile(lvTarget, true);
    }
    const SafeSaveResult lvSaved = SafeSaveFile(lvTarget, RegisterText(), *FFileOps);
    if (!lvSaved.Ok) {
        // The copy taken for this save is the live file itself (a link to it):
        // it goes, so that the next save's copy is not a second name for it.
        if (!lvRollbackCopy.isEmpty()) {
            QFile::remove(lvRollbackCopy);
        }
        LoggingSystemLogMessage(lvCaller, QStringLiteral("=== ERROR ") + lvSaved.Error);
        PopupError(QStringLiteral("Unable to save the member register, the last change is not "
                                  "saved:\r\n") +
                   lvSaved.Error);
    }
    return lvSaved.Ok;
}

// Only one case is written directly: no members, no rollback copy on display and no file yet. An
// empty register beside an existing file goes to SaveToDisk, which refuses it and answers false.
bool TMemberRegister::CreateDataFile() {
    if (MemberCount() > 0 || InRollbackMode() || QFileInfo::exists(DataFilePath())) {
        return SaveToDisk();
    }
    // There is no earlier file, so no rollback copy is taken. A save hold does not delay this
    // write either.
    const SafeSaveResult lvSaved = SafeSaveFile(DataFilePath(), RegisterText(), *FFileOps);
    if (!lvSaved.Ok) {
        LoggingSystemLogMessage(QStringLiteral("SaveToDisk"),
                                QStringLiteral("=== ERROR ") + lvSaved.Error);
        PopupError(QStringLiteral("Unable to save the member register:\r\n") + lvSaved.Error);
    }
    return lvSaved.Ok;
}

// EgxLoadAbort passes through here to LoadFromDisk. Nothing restores the arrays already read, so
// after it the register in memory may mix new and old contents.
void TMemberRegister::LoadArrays(TgxTextFile& pvFile) {
    pvFile.ReadLn(); // the version line
    uvMembersBarCode.LoadFromDisk(pvFile);
    uvMembersFirstNames.LoadFromDisk(pvFile);
    uvMembersLastNames.LoadFromDisk(pvFile);
    uvMembersTimes.LoadFromDisk(pvFile);
    uvMembersProgTea.LoadFromDisk(pvFile);
    uvMembersTotalTea.LoadFromDisk(pvFile);
    uvMembersNewTotalTea.LoadFromDisk(pvFile);
    uvMembersNewTotalTeaDate.LoadFromDisk(pvFile);
    uvMembersHolidayStart.LoadFromDisk(pvFile);
    uvMembersHolidayEnd.LoadFromDisk(pvFile);
    // Must follow the last names, as MemberCount() is their length. A stored 0 becomes uvNILDate,
    // 44000 by default, and the next save writes that number instead of the 0.
    for (int n = 1; n <= MemberCount(); ++n) {
        if (uvMembersHolidayStart.GetValue(n) == 0) {
            uvMembersHolidayStart.SetValue(n, FSettings.uvNILDate);
        }
        if (uvMembersHolidayEnd.GetValue(n) == 0) {
            uvMembersHolidayEnd.SetValue(n, FSettings.uvNILDate);
        }
    }

    uvMembersNickNamesIn.LoadFromDisk(pvFile);
    uvMembersNickNamesOut.LoadFromDisk(pvFile);
    uvMembersVoice.LoadFromDisk(pvFile);
    uvMembersImages.LoadFromDisk(pvFile);
    uvMembersStatus.LoadFromDisk(pvFile);
    uvMembersFirstAidExpiry.LoadFromDisk(pvFile);
    uvMembersFirstAidDate.LoadFromDisk(pvFile);
    uvMembersMessages.LoadFromDisk(pvFile);
    uvMembersAltBarCode.LoadFromDisk(pvFile);
    uvMembersAccess.LoadFromDisk(pvFile);
    // The access colours must be filled before the load, as their count is the highest valid
    // level. With 4 colours a level of 4 stays, while 0 and 5 become 1; with no colours, every
    // positive level would be reset to 1.
    const int lvLevels = uvAccessColours.GetLength();
    for (int n = 1; n <= MemberCount(); ++n) {
        const int lvLevel = uvMembersAccess.GetValue(n);
        if (lvLevel == 0 || lvLevel > lvLevels) {
            uvMembersAccess.SetValue(n, 1);
        }
    }

    // Older files end before the later arrays.
    if (pvFile.Eof()) {
        // The course flag is derived when the file has none: an expiry other than 0 gives true,
        // and 0 gives false.
        for (int n = 1; n <= MemberCount(); ++n) {
            uvMembersFirstAidCourse.SetValue(n, uvMembersFirstAidExpiry.GetValue(n) != 0);
        }
        return;
    }
    uvMembersFirstAidCourse.LoadFromDisk(pvFile);
    // The last arrays are optional from the end only: a file may stop after the course flags or
    // after the card flags, but it cannot leave out one in the middle.
    if (!pvFile.Eof()) {
        uvMembersRequireCard.LoadFromDisk(pvFile);
    }
    if (!pvFile.Eof()) {
        uvMembersLogMethod.LoadFromDisk(pvFile);
    }
    if (!pvFile.Eof()) {
        uvWarnIfShortcutChanged.LoadFromDisk(pvFile);
    }
}

// A missing file leaves the arrays and FLoadAbandoned as they were. A file that cannot be opened,
// expanded, read to its end or converted sets FLoadAbandoned and shows a box, and only a complete
// load goes on to the duplicate check.
void TMemberRegister::LoadFromDisk(const QString& pvWhatACutFileMeans) {
    const QString lvPath = DataFilePath();
    QFile lvFile(lvPath);
    if (!lvFile.exists()) {
        return;
    }
    // Only the file read now decides: a cut copy looked at in the rollback
    // view must not stop the live register, read back whole, from saving.
    FLoadAbandoned = false;
    if (!lvFile.open(QIODevice::ReadOnly)) {
        LoggingSystemLogMessage(QStringLiteral("LoadFromDisk"), QStringLiteral("=== ERROR ") +
                                                                    lvPath + QLatin1Char(' ') +
                                                                    lvFile.errorString());
        PopupError(QStringLiteral("Unable to read the member register: ") + lvPath);
        // The members in memory are not those of this file, so a later save would overwrite data
        // that nobody has read.
        FLoadAbandoned = true;
        return;
    }
    // An older rollback copy may be compressed; it reads as the plain file.
    QBuffer lvExpanded;
    QIODevice* lvSource = &lvFile;
    // peek() leaves the read position at the start, so both readAll() and the plain reading below
    // still get the first eight bytes.
    if (IsCompressedCopy(lvFile.peek(8))) {
        QString lvReason;
        const std::optional<QByteArray> lvBytes = ExpandedCopy(lvPath, lvFile.readAll(), lvReason);
        if (!lvBytes) {
            LoggingSystemLogMessage(QStringLiteral("LoadFromDisk"),
                                    QStringLiteral("=== ERROR ") + lvReason);
            PopupError(QStringLiteral("The member register could not be read completely:\r\n") +
                       lvReason + QStringLiteral("\r\n\r\n") + pvWhatACutFileMeans);
            FLoadAbandoned = true;
            return;
        }
        // The data goes in before open(), because QBuffer does not accept new data while it is
        // open.
        lvExpanded.setData(*lvBytes);
        lvExpanded.open(QIODevice::ReadOnly);
        lvSource = &lvExpanded;
    }
    // The reader works on the device itself, so lvFile and lvExpanded are declared earlier and
    // outlive it.
    TgxTextFile lvText(*lvSource, lvPath);
    try {
        LoadArrays(lvText);
    } catch (const EgxLoadAbort&) {
        FLoadAbandoned = true;
        LoggingSystemLogMessage(QStringLiteral("LoadFromDisk"),
                                QStringLiteral("=== ERROR load abandoned at line ") +
                                    QString::number(lvText.uvLoadFromDiskLineNo) +
                                    QStringLiteral(", saving switched off: ") + lvPath);
        PopupError(QStringLiteral("The member register could not be read completely:\r\n") +
                   lvPath + QStringLiteral("\r\n\r\n") + pvWhatACutFileMeans);
        return;
    }
    lvFile.close();
    // Values that could not be read (a damaged file, line ends of another
    // kind): said once, and the file is treated as a cut one, so that nothing
    // is saved over it.
    if (lvText.ConversionErrors() > 0) {
        FLoadAbandoned = true;
        LoggingSystemLogMessage(QStringLiteral("LoadFromDisk"),
                                QStringLiteral("=== ERROR %1 values could not be read, saving "
                                               "switched off: ")
                                        .arg(lvText.ConversionErrors()) +
                                    lvPath);
        ShowErrorBox(lvText.ConversionErrorSummary() + QStringLiteral("\n\n") +
                     pvWhatACutFileMeans);
        return;
    }
    // With false, a register without duplicates shows no box. The answer is ignored: duplicate
    // codes are reported but do not make the load fail or stop later saves.
    CheckForDuplicatBarCodes(false);
}

QByteArray TMemberRegister::AccessText() const {
    TResizeBoolean lvInToday(false);
    for (int n = 1; n <= MemberCount(); ++n) {
        // Both tests are needed: a log-in left open since yesterday fails IsLastLogOnToday, and a
        // member who logged in today and has left again fails IsMemberLoggedIn.
        lvInToday.SetValue(n, IsMemberLoggedIn(n) && IsLastLogOnToday(n));
    }
    return TextOf([&](TextLineWriter& pvFile) {
        pvFile.WriteLine(VersionLine());
        uvMembersFirstNames.SaveToDisk(pvFile);
        uvMembersLastNames.SaveToDisk(pvFile);
        uvMembersAccess.SaveToDisk(pvFile);
        lvInToday.SaveToDisk(pvFile);
        // The colours and the descriptions are indexed by access level, not by member, so their
        // lengths need not match the arrays around them.
        uvAccessColours.SaveToDisk(pvFile);
        uvMembersImages.SaveToDisk(pvFile);
        uvAccessDescriptions.SaveToDisk(pvFile);
    });
}

// An empty file name, which is the default setting, means that no access file is wanted.
void TMemberRegister::SaveAccessToDisk() {
    if (FSettings.uvAccessFilename.isEmpty()) {
        return;
    }
    if (FSaveHold && FSaveHold->Held()) {
        // The name differs from that of the register save, since Defer keeps one piece of work for
        // each name; with a shared name one of the two files would not be written.
        FSaveHold->Defer(QStringLiteral("access file save"), [this] { SaveAccessToDisk(); });
        return;
    }
    // uvHomeDir ends in "/", so a relative name is simply appended: "Access.txt" with "/srv/club/"
    // gives "/srv/club/Access.txt".
    const QString lvPath = QDir::isAbsolutePath(FSettings.uvAccessFilename)
                               ? FSettings.uvAccessFilename
                               : uvHomeDir + FSettings.uvAccessFilename;
    MakePrivateFolder(QFileInfo(lvPath).absolutePath());
    const SafeSaveResult lvSaved = SafeSaveFile(lvPath, AccessText(), *FFileOps);
    if (!lvSaved.Ok) {
        // A failure is only logged, with no box and no answer to the caller. The next call builds
        // the text anew.
        LoggingSystemLogMessage(QStringLiteral("SaveAccessToDisk"), QStringLiteral("=== ERROR ") +
                                                                        lvPath + QLatin1Char(' ') +
                                                                        lvSaved.Error);
    }
}
