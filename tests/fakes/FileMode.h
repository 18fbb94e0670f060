#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of what stands at pvPath (a link's own, not its
// target's).
inline mode_t FileModeOf(const QString& pvPath) {
    struct stat lvInfo {};
    ::lstat(QFile::encodeName(pvPath).constData(), &lvInfo);
    return lvInfo.st_mode & 07777;
}
