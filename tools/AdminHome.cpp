/*
 * Loads a kiosk's settings and register for the admin commands and keeps what they write away from
 * the kiosk's own files. StartFileCommand leads: it refuses bad arguments, has the home read, then
 * has the output path checked. The guard behind that check is built from the loaded settings and
 * register, so reading has to come first. WriteAdminOutput builds the guard afresh at the moment
 * of writing. Results travel back as exit statuses.
 */
#include "tools/AdminHome.h"

#include "register/MemberRegister.h"
#include "register/SettingsFile.h"
#include "reports/PrintSystemSettings.h"

#include "support/LoggingLibrary.h"
#include "support/OutputFile.h"
#include "support/PrivateFiles.h"
#include "support/RollBack.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

void AdminSay(const QString& pvText) {
    std::fprintf(stderr, "tallyboard-admin: %s\n",
                 qPrintable(QString(pvText).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
}

namespace {
// An absolute name is kept, so a folder set outside the home is still guarded; a relative one is
// joined, as "/k" and "news" give "/k/news".
QString InHome(const QString& pvHomeDir, const QString& pvName) {
    return QDir::isAbsolutePath(pvName) ? pvName : pvHomeDir + QLatin1Char('/') + pvName;
}
} // namespace

TOutputGuard KioskPlaces(const QString& pvHomeDir, const TSettings& pvSettings,
                         const TMemberRegister& pvRegister) {
    TOutputGuard lvGuard;
    lvGuard.ForbidFolder(pvHomeDir);
    lvGuard.AllowFolder(InHome(pvHomeDir, DIRECTORY_REPORTS));
    lvGuard.ForbidFolder(InHome(pvHomeDir, RollBackSettings().rbRollbackDirectory));
    lvGuard.ForbidFolder(InHome(pvHomeDir, DIRECTORY_LOGFILE));
    lvGuard.ForbidFolder(InHome(pvHomeDir, pvSettings.uvMembersImagesDirectory));
    lvGuard.ForbidFolder(InHome(pvHomeDir, pvSettings.uvNewsDirectory));
    lvGuard.ForbidFile(pvRegister.DataFilePath());
    lvGuard.ForbidFile(InHome(pvHomeDir, INI_FILENAME));
    // With no access file set, InHome would answer the home folder itself as the file, so the
    // entry is left out.
    if (!pvSettings.uvAccessFilename.isEmpty()) {
        lvGuard.ForbidFile(InHome(pvHomeDir, pvSettings.uvAccessFilename));
    }
    return lvGuard;
}

int CheckOutputIsNotTheKiosks(const QString& pvOutput, const QString& pvHomeDir,
                              const TSettings& pvSettings, const TMemberRegister& pvRegister) {
    // The home's Reports folder is made when an output first goes there.
    const QString lvReports = QDir::cleanPath(InHome(pvHomeDir, DIRECTORY_REPORTS));
    // Only an output directly in Reports has the folder made, not one in a subfolder, and not when
    // the home itself is missing.
    if (QDir::cleanPath(QFileInfo(pvOutput).absolutePath()) == lvReports &&
        QFileInfo(pvHomeDir).isDir()) {
        MakePrivateFolder(lvReports);
    }
    const TOutputGuard lvGuard = KioskPlaces(pvHomeDir, pvSettings, pvRegister);
    const QString lvRefusal = OutputRefusal(pvOutput, &lvGuard);
    if (lvRefusal.isEmpty()) {
        return ADMIN_OK;
    }
    AdminSay(lvRefusal);
    return ADMIN_OUTPUT_IS_KIOSK_FILE;
}

int WriteAdminOutput(const QString& pvOutput, const QByteArray& pvBytes, const QString& pvHomeDir,
                     const TSettings& pvSettings, const TMemberRegister& pvRegister) {
    const TOutputGuard lvGuard = KioskPlaces(pvHomeDir, pvSettings, pvRegister);
    const SafeSaveResult lvSaved = SaveOutputFile(pvOutput, pvBytes, &lvGuard);
    if (!lvSaved.Ok) {
        AdminSay(QStringLiteral("cannot write ") + pvOutput + QStringLiteral(": ") + lvSaved.Error);
        return ADMIN_OUTPUT_FAILED;
    }
    return ADMIN_OK;
}

int ReadKioskHome(const QString& pvHomeDir, TSettings& pvSettings, TMemberRegister& pvRegister) {
    // The name is joined with no separator, so pvHomeDir has to end with one.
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
    // Stopping here keeps a partly read register from reaching the command.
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
    // The photo, news and access file places come from the settings and the register gives its own
    // path, so both must be loaded before the output can be checked.
    if (const int lvRead = ReadKioskHome(pvHomeDir, pvSettings, pvRegister); lvRead != ADMIN_OK) {
        return lvRead;
    }
    // An empty pvOutput passes unchecked, as with a chart alone; WriteChart checks that path
    // itself.
    return pvOutput.isEmpty()
               ? ADMIN_OK
               : CheckOutputIsNotTheKiosks(pvOutput, pvHomeDir, pvSettings, pvRegister);
}
