#pragma once

#include "support/SafeSave.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// The places an output must never land: the kiosk's own folders (with
// everything under them) and files, known by device and inode, so that no
// spelling of a path, no link and no rename made meanwhile gets past. A
// folder meant for outputs inside a forbidden one is allowed.
class TOutputGuard {
public:
    void ForbidFolder(const QString& pvFolder);
    void ForbidFile(const QString& pvFile);
    void AllowFolder(const QString& pvFolder);
    // Why an output may not go into the open folder pvFolderFd, over the
    // file pvExisting already there (null when there is none); empty when
    // it may.
    QString Refusal(int pvFolderFd, const struct stat* pvExisting) const;

private:
    struct TPlace {
        dev_t Device;
        ino_t Inode;
    };
    static void Add(QList<TPlace>& pvPlaces, const QString& pvPath);
    static bool Holds(const QList<TPlace>& pvPlaces, const struct stat& pvFile);
    QList<TPlace> FForbiddenFolders;
    QList<TPlace> FForbiddenFiles;
    QList<TPlace> FAllowedFolders;
};

class TDriveFolder;

// A file made for someone to take away: a report, an export, a chart. It is
// written new beside its name, in a folder held open from start to end, and
// put in place by a rename within that folder: it is never written through a
// link and never lands anywhere but there. A link, or anything but a plain
// file, already at the name is refused. Private (0600) until someone opens it.
class TOutputFile {
public:
    TOutputFile() = default;
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Opens the folder (refused when it is itself a link and pvFolder says
    // so), asks the guard (when given) and makes the new file. False with
    // the reason when any of it cannot be done.
    enum class TFolder { MayBeALink, NeverALink };
    bool Open(const QString& pvPath, QString& pvError, const TOutputGuard* pvGuard = nullptr,
              TFolder pvFolder = TFolder::MayBeALink);
    // The same, in a drive's folder already held open.
    bool OpenIn(const TDriveFolder& pvFolder, const QString& pvName, QString& pvError);
    // Where the bytes go until Finish.
    int Handle() const { return FFd; }
    const QString& Path() const { return FPath; }
    // Flushes the file to disk and puts it at its name; false with the
    // reason, the file then abandoned.
    bool Finish(QString& pvError);
    // Leaves nothing behind.
    void Abandon();

private:
    bool MakeNewFile(QString& pvError);
    void Close();
    QString FPath;
    QByteArray FName;
    QByteArray FTemp;
    const TOutputGuard* FGuard = nullptr;
    int FFolder = -1;
    int FFd = -1;
};

// The whole of an output at once, as TOutputFile writes it.
SafeSaveResult SaveOutputFile(const QString& pvPath, const QByteArray& pvContents,
                              const TOutputGuard* pvGuard = nullptr);

// Why pvPath may not be an output (the guard asked about its folder and any
// file there, a link refused), empty when it may; nothing is written.
QString OutputRefusal(const QString& pvPath, const TOutputGuard* pvGuard);

// A removable drive's folder held open while copies are made on it: every
// copy goes through it, so none can land anywhere else, and before and after
// each one it is asked whether the folder is still what is mounted at its
// path. A stick pulled or unmounted meanwhile is not: its copy is not counted.
class TDriveFolder {
public:
    TDriveFolder() = default;
    ~TDriveFolder();
    TDriveFolder(const TDriveFolder&) = delete;
    TDriveFolder& operator=(const TDriveFolder&) = delete;

    // Refuses a folder that is a link.
    bool Open(const QString& pvFolder, QString& pvError);
    // Why the folder is no longer the drive's; empty while it is.
    QString Gone() const;
    int Handle() const { return FFd; }
    // With its trailing "/".
    const QString& Path() const { return FPath; }

private:
    QString FPath;
    int FFd = -1;
    dev_t FDevice = 0;
    ino_t FInode = 0;
};

// Saves pvName in a removable drive's folder as TOutputFile writes an output,
// never through a symbolic link and never outside the folder: a linked
// folder, or a link or anything but a plain file at that name, is refused and
// said, and so is a folder no longer mounted at its path.
SafeSaveResult SafeSaveFileOnDrive(const TDriveFolder& pvFolder, const QString& pvName,
                                   const QByteArray& pvContents, SafeSaveFileOps& pvOps);
SafeSaveResult SafeSaveFileOnDrive(const QString& pvFolder, const QString& pvName,
                                   const QByteArray& pvContents);
SafeSaveResult SafeSaveFileOnDrive(const QString& pvFolder, const QString& pvName,
                                   const QByteArray& pvContents, SafeSaveFileOps& pvOps);
