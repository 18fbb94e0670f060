#pragma once

#include "platform/DrivesLayer.h"

#include <QString>

#include <functional>

struct TSettings;

// What the import asks and tells the person at the kiosk, and what it does
// once a news file has been copied.
struct TNewsImportCalls {
    // A yes/no question: its title and text.
    std::function<bool(const QString& pvTitle, const QString& pvQuestion)> Ask;
    std::function<void(const QString& pvError)> Error;
    std::function<void()> NewsCopied;
};

// Pictures, news files and updates bigger than this are not taken.
inline constexpr qint64 NEWS_IMPORT_FILE_LIMIT = 64 * 1024 * 1024;

// The question asked before any drive is looked at.
QString ImportNewsQuestion(const TSettings& pvSettings);

// Looks on each drive, in order, in its news folder for the news file, the
// dated updates and the pictures (".JPG"), asks about each, and copies those
// agreed to into the kiosk's news folder. Stops after the first drive from
// which anything was taken; answers whether there was one. Only plain files
// directly inside the drive's news folder are taken, never a link.
bool ImportNewsFromDrives(const QList<TDrive>& pvDrives, const TSettings& pvSettings,
                          const QString& pvHomeDir, const TNewsImportCalls& pvCalls);
