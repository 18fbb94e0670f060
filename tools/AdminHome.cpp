#include "tools/AdminHome.h"

#include "register/MemberRegister.h"
#include "register/SettingsFile.h"

#include "support/LoggingLibrary.h"
#include "support/RollBack.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

void AdminSay(const QString& pvText) {
    std::fprintf(stderr, "tallyboard-admin: %s\n",
                 qPrintable(QString(pvText).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
}

namespace {
// A path with its links and ".." resolved as far as it exists, so that two
// spellings of one file compare equal; a file not there yet is resolved
// through its folder.
QString ResolvedPath(const QString& pvPath) {
    const QFileInfo lvInfo(pvPath);
    if (lvInfo.exists()) {
        return lvInfo.canonicalFilePath();
    }
    const QString lvFolder = QFileInfo(lvInfo.absolutePath()).canonicalFilePath();
    return lvFolder.isEmpty() ? QDir::cleanPath(lvInfo.absoluteFilePath())
                              : lvFolder + QLatin1Char('/') + lvInfo.fileName();
}

QString InHome(const QString& pvHomeDir, const QString& pvName) {
    return QDir::isAbsolutePath(pvName) ? pvName : pvHomeDir + QLatin1Char('/') + pvName;
}
} // namespace

int CheckOutputIsNotTheKiosks(const QString& pvOutput, const QString& pvHomeDir,
                              const TSettings& pvSettings, const TMemberRegister& pvRegister) {
    const QString lvOutput = ResolvedPath(pvOutput);
    QStringList lvFiles = {pvRegister.DataFilePath(), InHome(pvHomeDir, INI_FILENAME)};
    if (!pvSettings.uvAccessFilename.isEmpty()) {
        lvFiles.append(InHome(pvHomeDir, pvSettings.uvAccessFilename));
    }
    const QStringList lvFolders = {InHome(pvHomeDir, RollBackSettings().rbRollbackDirectory),
                                   InHome(pvHomeDir, DIRECTORY_LOGFILE),
                                   InHome(pvHomeDir, pvSettings.uvMembersImagesDirectory)};
    bool lvKiosks = false;
    for (const QString& lvFile : lvFiles) {
        lvKiosks = lvKiosks || ResolvedPath(lvFile) == lvOutput;
    }
    for (const QString& lvFolder : lvFolders) {
        lvKiosks = lvKiosks || lvOutput.startsWith(ResolvedPath(lvFolder) + QLatin1Char('/'));
    }
    if (!lvKiosks) {
        return ADMIN_OK;
    }
    AdminSay(pvOutput + QStringLiteral(" is one of the kiosk's own files: choose another "
                                       "output; nothing was written"));
    return ADMIN_OUTPUT_IS_KIOSK_FILE;
}

int ReadKioskHome(const QString& pvHomeDir, TSettings& pvSettings, TMemberRegister& pvRegister) {
    TIniFile lvIni(pvHomeDir + INI_FILENAME);
    if (!QFileInfo::exists(lvIni.FileName())) {
        AdminSay(QStringLiteral("there is no settings file ") + lvIni.FileName() +
                 QStringLiteral(": the defaults are used (no open days, no shed's name)"));
    }
    LoadFromIni(lvIni, pvSettings, pvRegister);
    if (!QFileInfo::exists(pvRegister.DataFilePath())) {
        AdminSay(QStringLiteral("there is no member register in ") + pvHomeDir);
        return ADMIN_REGISTER_UNREADABLE;
    }
    pvRegister.LoadFromDisk(QStringLiteral("Nothing is made from it: a report, an export or a "
                                           "check would leave out what could not be read."));
    if (pvRegister.LoadAbandoned()) {
        return ADMIN_REGISTER_UNREADABLE;
    }
    return ADMIN_OK;
}

int StartFileCommand(const QString& pvBadArguments, const QString& pvHomeDir,
                     const QString& pvOutput, TSettings& pvSettings, TMemberRegister& pvRegister) {
    if (!pvBadArguments.isEmpty()) {
        AdminSay(pvBadArguments);
        return ADMIN_BAD_ARGUMENTS;
    }
    if (const int lvRead = ReadKioskHome(pvHomeDir, pvSettings, pvRegister); lvRead != ADMIN_OK) {
        return lvRead;
    }
    return pvOutput.isEmpty()
               ? ADMIN_OK
               : CheckOutputIsNotTheKiosks(pvOutput, pvHomeDir, pvSettings, pvRegister);
}
