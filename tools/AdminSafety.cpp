#include "tools/AdminSafety.h"

#include "register/MemberRegister.h"
#include "register/SettingsFile.h"
#include "safety/MemberCsv.h"
#include "safety/RegisterCheck.h"
#include "support/CompressedCopy.h"
#include "support/DateTime.h"
#include "support/PrivateFiles.h"
#include "support/TextFile.h"
#include "tools/AdminHome.h"
#include "tools/TerminalProgress.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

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

int RunImportCommand(const QString& pvHomeDir, const QStringList& pvArguments) {
    if (pvArguments.size() != 1 || pvArguments.at(0).startsWith(QLatin1String("--"))) {
        AdminSay(QStringLiteral("import takes the member list: import FILE"));
        return ADMIN_BAD_ARGUMENTS;
    }
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    TIniFile lvIni(pvHomeDir + INI_FILENAME);
    LoadFromIni(lvIni, lvSettings, lvRegister);
    if (QFileInfo::exists(lvRegister.DataFilePath())) {
        AdminSay(QStringLiteral("the home already has a member register (") +
                 lvRegister.DataFilePath() + QStringLiteral("): nothing was imported"));
        return ADMIN_HOME_HAS_REGISTER;
    }
    TCsvRead lvRead;
    {
        TTerminalProgress lvProgress;
        lvRead = ReadMemberCsv(pvArguments.at(0), [&](int pvPercent) {
            lvProgress.Show(QStringLiteral("Reading ") + pvArguments.at(0) +
                            QStringLiteral(": %1%").arg(pvPercent));
        });
    }
    if (lvRead.Error.isEmpty()) {
        lvRead.Error = CardsTheScannerCannotRead(lvRead.Members, lvSettings);
    }
    if (!lvRead.Error.isEmpty()) {
        AdminSay(pvArguments.at(0) + QStringLiteral(": ") + lvRead.Error);
        return ADMIN_LIST_REFUSED;
    }
    if (!MakePrivateFolder(pvHomeDir)) {
        AdminSay(QStringLiteral("cannot make the home folder ") + pvHomeDir);
        return ADMIN_OUTPUT_FAILED;
    }
    ImportMembers(lvRegister, lvSettings, lvRead.Members);
    if (!lvRegister.CreateDataFile()) {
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
    const QStringList lvFindings = CheckRegister(lvRegister, lvSettings);
    for (const QString& lvFinding : lvFindings) {
        std::fprintf(stdout, "%s\n", qPrintable(lvFinding));
    }
    return lvFindings.isEmpty() ? ADMIN_OK : ADMIN_FINDINGS;
}
