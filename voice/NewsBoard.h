#pragma once

#include "support/DateTimeRoutines.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct TSettings;

// The news board's file is prepared elsewhere and brought on a stick: the
// board takes at most this much of it, and this much of any one line.
inline constexpr qint64 NEWS_FILE_LIMIT = 256 * 1024;
inline constexpr qsizetype NEWS_LINE_LIMIT = 10000;

QString NewsFolderPath(const TSettings& pvSettings, const QString& pvHomeDir);
QString NewsFilePath(const TSettings& pvSettings, const QString& pvHomeDir);

// The demonstration news file written when there is none.
QStringList SampleNewsLines(const QString& pvNewsDirectory);

// The board's lines before their markup is converted: a note and a sample
// file when the news file is missing, "News updated: " with the file's time,
// then the file's lines (each logged). A read failure or a file too long is
// logged and the board keeps what was read.
QStringList NewsBoardLines(const QString& pvNewsFile, const QString& pvNewsDirectory,
                           const QString& pvDateTimeFormat);

// A dated update's name: the news file's base name, eight characters, the
// news file's extension, letter case aside ("News25122026.txt").
bool IsNewsUpdateName(const QString& pvName, const QString& pvNewsFilename);
// The day an update's eight characters name as ddmmyyyy; nothing when they
// are not a date.
std::optional<QDate> NewsUpdateDay(const QString& pvName, const QString& pvNewsFilename);

// Puts the dated updates that are due in place of the news file, each in
// turn, and dates the news file pvNow. Answers the popup text of the first
// problem (a badly named update, a failed move), which ends the run; empty
// when there was none.
QString ApplyNewsUpdates(const QString& pvNewsFolder, const QString& pvNewsFilename,
                         const QDateTime& pvNow);

// The log-in news call: today's news, yesterday's, or news since the member
// last left, said through pvSay in the member's voice (which answers whether
// anything was said: nothing is for a silent member). Answers whether the
// member was told.
bool AnnounceNews(const TSettings& pvSettings, const QDateTime& pvNewsTime, TDateTime pvNow,
                  TDateTime pvLastLogOut, const std::function<bool(const QString&)>& pvSay);
