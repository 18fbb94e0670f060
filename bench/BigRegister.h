#pragma once

#include "register/MemberRegister.h"

#include <QFile>

// The register after pvYears years in pvHomeDir: 300 members with 260 log
// entries a year each (2,600 at ten years), alternating in and out and ending
// with a log-out, and a settings file; with pvWithAccess each member has an
// access level and the settings name an access file.
inline void WriteBigRegister(const QString& pvHomeDir, bool pvWithAccess = false,
                             int pvYears = 10) {
    constexpr int MEMBERS = 300;
    const int ENTRIES = 260 * pvYears;
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    for (int n = 1; n <= MEMBERS; ++n) {
        lvRegister.uvMembersBarCode.SetValue(n, 1000 + n);
        lvRegister.uvMembersFirstNames.SetValue(n, QStringLiteral("First%1").arg(n));
        lvRegister.uvMembersLastNames.SetValue(n, QStringLiteral("Last%1").arg(n));
        lvRegister.uvMembersHolidayStart.SetValue(n, lvSettings.uvNILDate);
        lvRegister.uvMembersHolidayEnd.SetValue(n, lvSettings.uvNILDate);
        if (pvWithAccess) {
            lvRegister.uvMembersAccess.SetValue(n, n % 3);
        }
        for (int c = 1; c <= ENTRIES; ++c) {
            const double lvWhen = 44700.0 + c / 2 + 0.3 + n / 1000.0;
            lvRegister.uvMembersTimes.SetValue(n, c, c % 2 ? lvWhen : -lvWhen);
            lvRegister.uvMembersLogMethod.SetValue(n, c, LOG_BY_CARD_NODELIM);
        }
    }
    lvRegister.SaveToDisk(lvRegister.DataFilePath());
    // A settings file: this is not the first run, which would open System Setup.
    QFile lvIni(pvHomeDir + QStringLiteral("Tallyboard.ini"));
    if (lvIni.open(QIODevice::WriteOnly) && pvWithAccess) {
        lvIni.write("[Filenames]\r\nAccessFilename=Access.dat\r\n");
    }
}
