#pragma once

#include <QString>

// The free space the kiosk wants on its home's file system before the disk
// fills (and the log, the backups and in the end the register stop): the
// larger of the setting, in MB, and ten times the register.
qint64 DiskSpaceWanted(qint64 pvRegisterBytes, int pvSettingMB);

// What the door says when less is free; empty while there is enough.
QString DiskSpaceWarning(qint64 pvFreeBytes, qint64 pvRegisterBytes, int pvSettingMB);

// The bytes free for the program on the file system of pvFolder; -1 when
// it cannot be told.
qint64 FreeBytesOf(const QString& pvFolder);
