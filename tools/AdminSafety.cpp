#include "tools/AdminSafety.h"

#include "register/MemberRegister.h"
#include "register/SettingsFile.h"
#include "safety/MemberCsv.h"
#include "safety/RegisterCheck.h"
#include "support/CompressedCopy.h"
#include "support/DateTime.h"
#include "support/ErrorBox.h"
#include "support/PrivateFiles.h"
#include "support/RollBack.h"
#include "support/TextFile.h"
#include "tools/AdminHome.h"
#include "tools/TerminalProgress.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

int RunExportCommand(const QString& pvHomeDir, const QStringList& pvArguments) {
    if (pvArguments.size() != 2 || pvArguments.at(0) != QLatin1String("--output")) {
        AdminSay(QStringLiteral("export takes --output FILE"));
        return ADMIN_BAD_ARGUMENTS;
    }
    const QString& lvOutput = pvArguments.at(1);
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    if (const int lvRead = ReadKioskHome(pvHomeDir, lvSettings, lvRegister); lvRead != ADMIN_OK) {
        return lvRead;
    }
    if (const int lvCheck = CheckOutputIsNotTheKiosks(lvOutput, pvHomeDir, lvSettings, lvRegister);
        lvCheck != ADMIN_OK) {
        return lvCheck;
    }
    return WriteAdminOutput(lvOutput,
                            ExportMembers(lvRegister, lvSettings, GetProgramBuildDateTime()),
                            pvHomeDir, lvSettings, lvRegister);
}

int RunCopyCommand(const QString& pvHomeDir, const QStringList& pvArguments) {
    if (pvArguments.size() != 3 || pvArguments.at(1) != QLatin1String("--output")) {
        AdminSay(QStringLiteral("copy takes the saved copy and --output FILE"));
        return ADMIN_BAD_ARGUMENTS;
    }
    const QString lvCopy = QDir(pvHomeDir).absoluteFilePath(pvArguments.at(0));
    const QString& lvOutput = pvArguments.at(2);
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    TIniFile lvIni(pvHomeDir + INI_FILENAME);
    LoadFromIni(lvIni, lvSettings, lvRegister);
    if (const int lvCheck = CheckOutputIsNotTheKiosks(lvOutput, pvHomeDir, lvSettings, lvRegister);
        lvCheck != ADMIN_OK) {
        return lvCheck;
    }
    QFile lvFile;
    if (QString lvError; !OpenPlainFile(lvFile, lvCopy, lvError)) {
        AdminSay(lvError);
        return ADMIN_REGISTER_UNREADABLE;
    }
    QByteArray lvBytes = lvFile.readAll();
    if (IsCompressedCopy(lvBytes)) {
        QString lvReason;
        std::optional<QByteArray> lvExpanded = ExpandedCopy(lvCopy, lvBytes, lvReason);
        if (!lvExpanded) {
            AdminSay(lvReason);
            return ADMIN_REGISTER_UNREADABLE;
        }
        lvBytes = std::move(*lvExpanded);
    }
    return WriteAdminOutput(lvOutput, lvBytes, pvHomeDir, lvSettings, lvRegister);
}

namespace {
// The files and folders an import writes in the home.
QStringList ImportWrites(const QString& pvHomeDir, const TSettings& pvSettings,
                         const TMemberRegister& pvRegister) {
    QStringList lvPaths = {pvRegister.DataFilePath(),
                           pvHomeDir + RollBackSettings().rbRollbackDirectory};
    if (!pvSettings.uvAccessFilename.isEmpty()) {
        lvPaths.append(QDir(pvHomeDir).filePath(pvSettings.uvAccessFilename));
    }
    return lvPaths;
}

// Why the import must not write in this home: a link where it would write
// (it would make a file wherever the link points), or a home of another
// user not handed over with --home-owner. Empty when it may.
QString ImportRefusal(const QString& pvHomeDir, const QStringList& pvWrites, bool pvHomeOwner) {
    for (const QString& lvPath : pvWrites) {
        if (QFileInfo(lvPath).isSymLink()) {
            return lvPath + QStringLiteral(" is a link: the import writes no file through a link");
        }
    }
    struct stat lvHome {};
    if (::stat(QFile::encodeName(pvHomeDir).constData(), &lvHome) == 0 &&
        lvHome.st_uid != ::geteuid() && !pvHomeOwner) {
        return QStringLiteral("the home %1 belongs to another user (uid %2): run the import as "
                              "that user, or add --home-owner to give them the files it makes")
            .arg(pvHomeDir)
            .arg(lvHome.st_uid);
    }
    return QString();
}

// What the import made in the home becomes its owner's, as if they had run
// it; answers what could not be handed over, or nothing.
QString GiveToHomeOwner(const QString& pvHomeDir) {
    struct stat lvHome {};
    if (::stat(QFile::encodeName(pvHomeDir).constData(), &lvHome) != 0 ||
        lvHome.st_uid == ::geteuid()) {
        return QString();
    }
    QDirIterator lvWalk(pvHomeDir,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (lvWalk.hasNext()) {
        const QByteArray lvPath = QFile::encodeName(lvWalk.next());
        struct stat lvEntry {};
        if (::lstat(lvPath.constData(), &lvEntry) == 0 && lvEntry.st_uid == ::geteuid() &&
            ::lchown(lvPath.constData(), lvHome.st_uid, lvHome.st_gid) != 0) {
            return QStringLiteral("cannot give ") + QFile::decodeName(lvPath) +
                   QStringLiteral(" to the home's owner: ") + LastSystemErrorText();
        }
    }
    return QString();
}
} // namespace

int RunImportCommand(const QString& pvHomeDir, const QStringList& pvArguments) {
    QStringList lvArguments = pvArguments;
    const bool lvHomeOwner = lvArguments.removeAll(QStringLiteral("--home-owner")) > 0;
    if (lvArguments.size() != 1 || lvArguments.at(0).startsWith(QLatin1String("--"))) {
        AdminSay(QStringLiteral("import takes the member list: import [--home-owner] FILE"));
        return ADMIN_BAD_ARGUMENTS;
    }
    const QString lvList = lvArguments.at(0);
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    TIniFile lvIni(pvHomeDir + INI_FILENAME);
    LoadFromIni(lvIni, lvSettings, lvRegister);
    if (const QString lvRefusal =
            ImportRefusal(pvHomeDir, ImportWrites(pvHomeDir, lvSettings, lvRegister), lvHomeOwner);
        !lvRefusal.isEmpty()) {
        AdminSay(lvRefusal + QStringLiteral(": nothing was imported"));
        return ADMIN_IMPORT_REFUSED;
    }
    if (QFileInfo::exists(lvRegister.DataFilePath())) {
        AdminSay(QStringLiteral("the home already has a member register (") +
                 lvRegister.DataFilePath() + QStringLiteral("): nothing was imported"));
        return ADMIN_HOME_HAS_REGISTER;
    }
    TCsvRead lvRead;
    {
        TTerminalProgress lvProgress;
        lvRead = ReadMemberCsv(lvList, [&](int pvPercent) {
            lvProgress.Show(QStringLiteral("Reading ") + lvList +
                            QStringLiteral(": %1%").arg(pvPercent));
        });
    }
    if (lvRead.Error.isEmpty()) {
        lvRead.Error = CardsTheKioskCannotUse(lvRead.Members, lvSettings);
    }
    if (!lvRead.Error.isEmpty()) {
        AdminSay(lvList + QStringLiteral(": ") + lvRead.Error);
        return ADMIN_LIST_REFUSED;
    }
    if (!MakePrivateFolder(pvHomeDir)) {
        AdminSay(QStringLiteral("cannot make the home folder ") + pvHomeDir);
        return ADMIN_OUTPUT_FAILED;
    }
    ImportMembers(lvRegister, lvSettings, lvRead.Members);
    const bool lvCreated = lvRegister.CreateDataFile();
    if (const QString lvKept = lvHomeOwner ? GiveToHomeOwner(pvHomeDir) : QString();
        !lvKept.isEmpty()) {
        AdminSay(lvKept);
        return ADMIN_OUTPUT_FAILED;
    }
    if (!lvCreated) {
        return ADMIN_OUTPUT_FAILED;
    }
    std::fprintf(
        stdout, "%s\n",
        qPrintable(QStringLiteral("imported %1 members into ").arg(lvRegister.MemberCount()) +
                   lvRegister.DataFilePath()));
    return ADMIN_OK;
}

int RunCheckCommand(const QString& pvHomeDir, const QStringList& pvArguments) {
    if (!pvArguments.isEmpty()) {
        AdminSay(QStringLiteral("check takes no options"));
        return ADMIN_BAD_ARGUMENTS;
    }
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    if (const int lvRead = ReadKioskHome(pvHomeDir, lvSettings, lvRegister); lvRead != ADMIN_OK) {
        return lvRead;
    }
    const QString lvDataFile = lvRegister.DataFilePath();
    const QStringList lvFindings =
        CheckRegister(lvRegister, lvSettings) +
        UnreadableRollbackCopies(RollbackFolderFor(lvDataFile), lvDataFile);
    for (const QString& lvFinding : lvFindings) {
        std::fprintf(stdout, "%s\n", qPrintable(lvFinding));
    }
    return lvFindings.isEmpty() ? ADMIN_OK : ADMIN_FINDINGS;
}
