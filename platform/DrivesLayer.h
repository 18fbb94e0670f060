#pragma once

#include <QList>
#include <QString>

// A drive the kiosk may write backups to: where it is mounted and its label.
struct TDrive {
    QString Root; // the mount point, with a trailing "/"
    QString Label;
};

// The removable drives plugged into the kiosk, in a stable order.
class TDrivesLayer {
public:
    virtual ~TDrivesLayer() = default;
    virtual QList<TDrive> Drives() const = 0;
};

// The mounted volumes that stand for the system's drive letters D to Z:
// volumes mounted under /media, /run/media or /mnt, and block devices marked
// removable. The system's own volumes (root, /boot, /home, pseudo and
// network file systems) are never offered. Ordered by mount point.
class TMountedDrives final : public TDrivesLayer {
public:
    QList<TDrive> Drives() const override;
};

// The label of a volume by its device, read with libblkid; empty when it has
// none or the device cannot be read.
QString ReadVolumeLabel(const QString& pvDevice);
