#pragma once

#include <QString>

struct TSettings;

// Members' photographs live in one folder of the home directory; the
// register keeps each photo's file name in that folder.

// The photo folder, with a trailing "/".
QString PhotoFolder(const QString& pvHomeDir, const TSettings& pvSettings);

// The file name a copied photo takes: first + " " + last + ".jpeg", with
// separators, control characters and the characters file systems refuse
// replaced by "-", so that no name can lead out of the photo folder.
QString PhotoFileNameFor(const QString& pvFirstName, const QString& pvLastName);

// Why a photo name cannot be kept for a member: it must name a file in the
// photo folder itself (no folder part, no ".."). Empty when it can; an empty
// name (no photo) can.
QString PhotoNameProblem(const QString& pvImageName);

// The photo's full path; empty when the name is empty, would lead out of the
// folder (a separator, ".."), or is a symbolic link.
QString MemberPhotoPath(const QString& pvHomeDir, const TSettings& pvSettings,
                        const QString& pvImageName);

// What "Allocate Photo" tells before the file is chosen, in dialog markup.
QString AllocatePhotoIntro(const QString& pvMemberName);

struct TPhotoCopy {
    bool Ok = false;
    bool Copied = false; // false: the chosen file was already in the folder
    QString ImageName;   // what the register keeps
    QString Error;       // the message to show when not Ok
};

// A photo chosen for a member: a file already in the photo folder is used as
// it is; any other is copied into the folder (replacing a photo of the same
// name) under the member's name.
TPhotoCopy AllocatePhotoFile(const QString& pvHomeDir, const TSettings& pvSettings,
                             const QString& pvFirstName, const QString& pvLastName,
                             const QString& pvChosenFile);

// Copies a member's photo into pvFolder under its own name.
TPhotoCopy ExportPhotoFile(const QString& pvHomeDir, const TSettings& pvSettings,
                           const QString& pvImageName, const QString& pvFolder);
