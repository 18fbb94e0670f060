#include "tools/AdminHome.h"

#include "register/MemberRegister.h"
#include "register/SettingsFile.h"

#include <QFileInfo>

#include <cstdio>

void AdminSay(const QString& pvText) {
    std::fprintf(stderr, "tallyboard-admin: %s\n",
                 qPrintable(QString(pvText).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
}

int ReadKioskHome(const QString& pvHomeDir, TSettings& pvSettings, TMemberRegister& pvRegister) {
    TIniFile lvIni(pvHomeDir + INI_FILENAME);
    LoadFromIni(lvIni, pvSettings, pvRegister);
    if (!QFileInfo::exists(pvRegister.DataFilePath())) {
        AdminSay(QStringLiteral("there is no member register in ") + pvHomeDir);
        return ADMIN_REGISTER_UNREADABLE;
    }
    pvRegister.LoadFromDisk();
    if (pvRegister.LoadAbandoned()) {
        AdminSay(QStringLiteral("the member register could not be read completely: ") +
                 pvRegister.DataFilePath());
        return ADMIN_REGISTER_UNREADABLE;
    }
    return ADMIN_OK;
}
