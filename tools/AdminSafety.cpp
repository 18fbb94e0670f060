#include "tools/AdminSafety.h"

#include "register/MemberRegister.h"
#include "safety/MemberCsv.h"
#include "safety/RegisterCheck.h"
#include "support/DateTime.h"
#include "support/SafeSave.h"
#include "tools/AdminHome.h"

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
    if (const int lvCheck =
            CheckOutputIsNotTheKiosks(lvOutput, pvHomeDir, lvSettings, lvRegister);
        lvCheck != ADMIN_OK) {
        return lvCheck;
    }
    const SafeSaveResult lvSaved =
        SafeSaveFile(lvOutput, ExportMembers(lvRegister, lvSettings, GetProgramBuildDateTime()));
    if (!lvSaved.Ok) {
        AdminSay(QStringLiteral("cannot write ") + lvOutput + QStringLiteral(": ") + lvSaved.Error);
        return ADMIN_OUTPUT_FAILED;
    }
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
