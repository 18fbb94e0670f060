#pragma once

#include <QString>

#include <sys/types.h>

// Members' names, cards, attendance and messages are personal data: what the
// kiosk and its tools make is their user's alone, folders 0700 and files
// 0600, whatever the umask. An administrator may open a home to a group
// (0750 and 0640, for a treasurer); a file made in place of another, or from
// another, keeps the group's access, and others never get any.
inline constexpr mode_t PRIVATE_FOLDER_MODE = 0700;
inline constexpr mode_t PRIVATE_FILE_MODE = 0600;

// The mode of a file made in place of, or from, a file of mode pvSource.
mode_t PrivateModeLike(mode_t pvSource);

// Makes pvFolder and every missing folder above it, each new one 0700.
// Answers whether pvFolder is a folder now.
bool MakePrivateFolder(const QString& pvFolder);

// Takes from others whatever they may do in pvFolder, an existing home an
// older version or useradd made 0755; a group's access is left as it is.
// Answers whether anything was taken.
bool CloseFolderToOthers(const QString& pvFolder);

// Whatever the process makes without saying a mode (a PDF, a picture)
// is its user's alone from here on.
void KeepNewFilesPrivate();
