/*
 * Compares the free space on a file system with a wanted amount that grows with the register, and
 * words a warning only when the figure is known and too low.
 */
#include "safety/DiskSpace.h"

#include <QStorageInfo>

#include <algorithm>

namespace {
constexpr qint64 MB = 1024 * 1024;
constexpr qint64 REGISTER_COPIES_WANTED = 10;
} // namespace

qint64 DiskSpaceWanted(qint64 pvRegisterBytes, int pvSettingMB) {
    return std::max(qint64(pvSettingMB) * MB, REGISTER_COPIES_WANTED * pvRegisterBytes);
}

QString DiskSpaceWarning(qint64 pvFreeBytes, qint64 pvRegisterBytes, int pvSettingMB) {
    const qint64 lvWanted = DiskSpaceWanted(pvRegisterBytes, pvSettingMB);
    if (pvFreeBytes < 0 || pvFreeBytes >= lvWanted) {
        return QString();
    }
    // Free space rounds down and the wanted amount up, so 199.9 MB against 200 MB reads as 199 and
    // 200, never as two equal numbers.
    return QStringLiteral("The disk is nearly full: %1 MB free, the kiosk wants %2 MB. Sign-ins "
                          "are saved while there is room; please free some space.")
        .arg(pvFreeBytes / MB)
        .arg((lvWanted + MB - 1) / MB);
}

qint64 FreeBytesOf(const QString& pvFolder) {
    const QStorageInfo lvStorage(pvFolder);
    return lvStorage.isValid() ? lvStorage.bytesAvailable() : -1;
}
