/*
 * Passes file operations on to the real ones but cuts writes short and fails on request, so
 * callers must cope with partial writes and errno.
 */
#pragma once

#include "support/SafeSave.h"

#include <algorithm>
#include <cerrno>

// Writes take at most a few bytes at a time, then the disk fills up.
class FailingOps final : public SafeSaveFileOps {
public:
    qint64 FailAfterBytes = -1;
    int FailingFsyncErrno = 0;
    int FailingFolderFsyncErrno = 0;

    ssize_t Write(int pvFd, const char* pvData, size_t pvSize) override {
        size_t lvChunk = std::min<size_t>(pvSize, 7);
        // A negative limit means the disk never fills. With a limit of 10, the first write takes 7
        // bytes, the second the remaining 3, and the third fails with ENOSPC.
        if (FailAfterBytes >= 0) {
            if (FWritten >= FailAfterBytes) {
                errno = ENOSPC;
                return -1;
            }
            lvChunk = std::min<size_t>(lvChunk, size_t(FailAfterBytes - FWritten));
        }
        const ssize_t lvWritten = SafeSaveFileOps::Write(pvFd, pvData, lvChunk);
        FWritten += lvWritten;
        return lvWritten;
    }
    int Fsync(int pvFd) override {
        if (FailingFsyncErrno != 0) {
            errno = FailingFsyncErrno;
            return -1;
        }
        return SafeSaveFileOps::Fsync(pvFd);
    }

    int FsyncFolder(int pvFd) override {
        if (FailingFolderFsyncErrno != 0) {
            errno = FailingFolderFsyncErrno;
            return -1;
        }
        return SafeSaveFileOps::FsyncFolder(pvFd);
    }

private:
    qint64 FWritten = 0;
};
