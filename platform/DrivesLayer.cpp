/*
 * Lists the mounted volumes that count as removable drives, sorted by mount point. Drives() walks
 * the volumes Qt reports, drops those not ready and those the helper tests know as system, network
 * or pseudo file systems, then keeps the rest only if the mount folder or the disk's entry in /sys
 * marks them removable. ReadVolumeLabel is the second source for a label, asked when Qt gives
 * none.
 */
#include "platform/DrivesLayer.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <blkid/blkid.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool UnderRemovableFolder(const QString& pvMountPoint) {
    for (const char* lvFolder : {"/media/", "/run/media/", "/mnt/"}) {
        if (pvMountPoint.startsWith(QLatin1String(lvFolder))) {
            return true;
        }
    }
    return false;
}

// "/" matches only exactly, because every absolute path begins with it. The others match
// themselves and what lies below: "/home/data" is a system volume, "/homework" is not.
bool SystemVolume(const QString& pvMountPoint) {
    for (const char* lvSystem : {"/", "/boot", "/home", "/usr", "/var"}) {
        if (pvMountPoint == QLatin1String(lvSystem) ||
            (QLatin1String(lvSystem) != QLatin1String("/") &&
             pvMountPoint.startsWith(QLatin1String(lvSystem) + QLatin1Char('/')))) {
            return true;
        }
    }
    return false;
}

// "/dev/sdb1" is on the removable disk "sdb" when /sys says so.
bool RemovableDevice(const QString& pvDevice) {
    if (!pvDevice.startsWith(QLatin1String("/dev/"))) {
        return false;
    }
    QString lvDisk = pvDevice.mid(5);
    // Cuts characters off the end until /sys/block knows the name: "sdb1" becomes "sdb",
    // "nvme0n1p2" becomes "nvme0n1". A name that matches nothing shrinks to empty, which the
    // return below turns into false.
    while (!lvDisk.isEmpty() && !QFileInfo::exists(QStringLiteral("/sys/block/") + lvDisk)) {
        lvDisk.chop(1);
    }
    QFile lvRemovable(QStringLiteral("/sys/block/") + lvDisk + QStringLiteral("/removable"));
    return !lvDisk.isEmpty() && lvRemovable.open(QIODevice::ReadOnly) &&
           lvRemovable.readAll().trimmed() == "1";
}

bool NetworkOrPseudo(const QByteArray& pvType) {
    static const char* const NOT_DRIVES[] = {"nfs",   "nfs4",  "cifs",   "smb3",    "sshfs",
                                             "fuse.sshfs", "proc", "sysfs", "tmpfs", "devtmpfs",
                                             "overlay", "squashfs", "autofs", "devpts", "cgroup2"};
    return std::any_of(std::begin(NOT_DRIVES), std::end(NOT_DRIVES),
                       [&](const char* pvName) { return pvType == pvName; });
}
} // namespace

QString ReadVolumeLabel(const QString& pvDevice) {
    // libblkid allocates the returned string, so it must be copied and then freed here.
    char* lvLabel = blkid_get_tag_value(nullptr, "LABEL", QFile::encodeName(pvDevice).constData());
    if (!lvLabel) {
        return QString();
    }
    const QString lvText = QString::fromUtf8(lvLabel);
    std::free(lvLabel);
    return lvText;
}

QList<TDrive> TMountedDrives::Drives() const {
    QList<TDrive> lvDrives;
    for (const QStorageInfo& lvVolume : QStorageInfo::mountedVolumes()) {
        const QString lvMount = lvVolume.rootPath();
        const QString lvDevice = QString::fromLocal8Bit(lvVolume.device());
        if (!lvVolume.isValid() || !lvVolume.isReady() || SystemVolume(lvMount) ||
            NetworkOrPseudo(lvVolume.fileSystemType()) ||
            !(UnderRemovableFolder(lvMount) || RemovableDevice(lvDevice))) {
            continue;
        }
        QString lvLabel = lvVolume.name();
        if (lvLabel.isEmpty()) {
            lvLabel = ReadVolumeLabel(lvDevice);
        }
        // Root keeps one trailing "/": "/media/usb" becomes "/media/usb/".
        lvDrives.append({lvMount.endsWith(QLatin1Char('/')) ? lvMount : lvMount + QLatin1Char('/'),
                         lvLabel});
    }
    std::sort(lvDrives.begin(), lvDrives.end(),
              [](const TDrive& a, const TDrive& b) { return a.Root < b.Root; });
    return lvDrives;
}
