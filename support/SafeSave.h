#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Replaces a file without ever leaving it torn: the new contents go to a
// temporary file in the same folder, every write is checked, the file is
// flushed to disk, and only then renamed over the old one. Any failure leaves
// the old file exactly as it was and answers the reason. A file that is a
// symbolic link is saved through the link: its target is replaced and the link
// stays.

// The system calls the save makes, so tests can make them fail.
class SafeSaveFileOps {
public:
    virtual ~SafeSaveFileOps() = default;
    virtual ssize_t Write(int pvFd, const char* pvData, size_t pvSize);
    virtual int Fsync(int pvFd);
    // The folder's entry for the renamed file reaches the disk.
    virtual int FsyncFolder(int pvFd);
};

// Writes every byte to an open file and flushes them to disk; answers the
// step that failed (errno tells why), or nothing.
QString WriteAndFlush(int pvFd, const QByteArray& pvContents, SafeSaveFileOps& pvOps);

struct SafeSaveResult {
    bool Ok = false;
    QString Error; // empty when Ok
};

SafeSaveResult SafeSaveFile(const QString& pvFilename, const QByteArray& pvContents);
SafeSaveResult SafeSaveFile(const QString& pvFilename, const QByteArray& pvContents,
                            SafeSaveFileOps& pvOps);

// The mark in a temporary file's name, "<file>.safesave-XXXXXX", by which
// what a crash left behind is found again.
inline const QString SAFE_SAVE_TEMP_MARK = QStringLiteral(".safesave-");

// What is said of a link met on a drive.
QString LinkOnDriveRefused(const QString& pvPath);

// Removes the temporary files that a save interrupted by a crash left in the
// folder; answers how many were removed.
int RemoveStraySafeSaveFiles(const QString& pvFolder);
