/*
 * Builds the text of the news board, swaps in dated updates and picks the spoken news call. The
 * state is kept in the news folder, not in memory, and the news file's modification time ties the
 * parts together: writing the sample and applying an update both set it, and NewsBoardLines shows
 * it. ApplyNewsUpdates finds candidates with IsNewsUpdateName, dates them with NewsUpdateDay and
 * renames those that are due. It has to run before NewsBoardLines for a due update to appear on
 * the board. AnnounceNews touches no file and works from the times it is given.
 */
#include "voice/NewsBoard.h"

#include "platform/Clock.h"
#include "register/Settings.h"
#include "support/DateTime.h"
#include "support/ErrorBox.h"
#include "support/LoggingLibrary.h"
#include "support/PrivateFiles.h"
#include "support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
const QString DISPLAY_CALLER = QStringLiteral("DisplayNews");

// Splits at the last dot, so "News.old.txt" gives "News.old"; a name without a dot is all base.
QString BaseName(const QString& pvFilename) {
    const qsizetype lvDot = pvFilename.lastIndexOf(QLatin1Char('.'));
    return lvDot < 0 ? pvFilename : pvFilename.left(lvDot);
}

// Keeps the dot, so base and extension joined give the name back, and their lengths add up to its
// length in IsNewsUpdateName.
QString Extension(const QString& pvFilename) {
    const qsizetype lvDot = pvFilename.lastIndexOf(QLatin1Char('.'));
    return lvDot < 0 ? QString() : pvFilename.mid(lvDot);
}

bool WriteSampleNews(const QString& pvNewsFile, const QString& pvNewsDirectory) {
    QFile lvFile(pvNewsFile);
    // The permissions apply when the file is created: only its owner can read or write it. Opening
    // this way empties an existing file, so the caller first checks that there is none.
    if (!lvFile.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    TextLineWriter lvWriter(lvFile);
    for (const QString& lvLine : SampleNewsLines(pvNewsDirectory)) {
        lvWriter.WriteLine(lvLine);
    }
    // Dated by the kiosk's clock, as every news file it puts in place.
    return lvWriter.Ok() && lvFile.flush() &&
           lvFile.setFileTime(TheClock().LocalNow(), QFileDevice::FileModificationTime);
}

// The file's lines, at most NEWS_FILE_LIMIT bytes of it and NEWS_LINE_LIMIT
// characters of a line.
QStringList ReadNewsLines(QFile& pvFile) {
    // At most the limit is held in memory, however large the file is. Being short of the end
    // afterwards is what shows that something was left out.
    const QByteArray lvBytes = pvFile.read(NEWS_FILE_LIMIT);
    if (!pvFile.atEnd()) {
        LoggingSystemLogMessage(DISPLAY_CALLER,
                                QStringLiteral("=== ERROR News file longer than %1 bytes; the rest "
                                               "is not shown")
                                    .arg(NEWS_FILE_LIMIT));
    }
    QStringList lvLines;
    qsizetype lvStart = 0;
    // Accepts "\n", "\r\n" and a lone "\r" as line ends, even mixed in one file: "a\r\n\r\nb"
    // gives "a", an empty line and "b". The test is <= so that an empty file still makes one pass
    // and yields one empty line.
    while (lvStart <= lvBytes.size()) {
        qsizetype lvEnd = lvStart;
        while (lvEnd < lvBytes.size() && lvBytes[lvEnd] != '\r' && lvBytes[lvEnd] != '\n') {
            ++lvEnd;
        }
        // The isEmpty test is what lets that single empty line of an empty file through; for "a\n"
        // the list already holds "a", so no blank line is added after it.
        if (lvEnd == lvBytes.size() && lvStart == lvEnd && !lvLines.isEmpty()) {
            break; // the file ended with its line end
        }
        QString lvLine = DecodeTextLine(lvBytes.mid(lvStart, lvEnd - lvStart));
        // Measured after decoding, so the limit counts QString characters, not bytes. The line
        // number in the log is one more than the lines stored so far.
        if (lvLine.size() > NEWS_LINE_LIMIT) {
            LoggingSystemLogMessage(DISPLAY_CALLER,
                                    QStringLiteral("=== ERROR News line %1 is longer than %2 "
                                                   "characters; cut")
                                        .arg(lvLines.size() + 1)
                                        .arg(NEWS_LINE_LIMIT));
            lvLine.truncate(NEWS_LINE_LIMIT);
        }
        lvLines.append(lvLine);
        // Steps over the second half of a "\r\n" pair, which would otherwise count as an extra
        // empty line.
        if (lvEnd + 1 < lvBytes.size() && lvBytes[lvEnd] == '\r' && lvBytes[lvEnd + 1] == '\n') {
            ++lvEnd;
        }
        lvStart = lvEnd + 1;
    }
    if (pvFile.error() != QFileDevice::NoError) {
        LoggingSystemLogMessage(DISPLAY_CALLER,
                                QStringLiteral("=== ERROR Error reading news file"));
    }
    return lvLines;
}
} // namespace

// Plain joining with no separator: the slash between home and news directory must come from one of
// the two values. NewsFilePath adds its own before the file name.
QString NewsFolderPath(const TSettings& pvSettings, const QString& pvHomeDir) {
    return pvHomeDir + pvSettings.uvNewsDirectory;
}

QString NewsFilePath(const TSettings& pvSettings, const QString& pvHomeDir) {
    return NewsFolderPath(pvSettings, pvHomeDir) + QLatin1Char('/') + pvSettings.uvNewsFilename;
}

// The closing marks of stacked formats come in reverse order, as in "{r{b...}b}r". pvNewsDirectory
// is put into the help text exactly as given, so it is the directory as a reader should see it,
// not a full path.
QStringList SampleNewsLines(const QString& pvNewsDirectory) {
    return {QStringLiteral("{rThis text is in red}r"),
            QStringLiteral("{gThis text is in green}g"),
            QStringLiteral("{bThis text is bold}b"),
            QStringLiteral("{sThis text is in strikethrough}s"),
            QStringLiteral("{uThis text is underlined}u"),
            QStringLiteral("{f20Larger font}f"),
            QStringLiteral("{r{bFormats can be \"stacked\", e.g. red plus blue}b}r"),
            QString(),
            QStringLiteral("To use a news file, either copy it to a USB drive, in a directory: ") +
                pvNewsDirectory,
            QStringLiteral("and use the \"Import News\" menu, or copy the file manually to "
                           "directory ") +
                pvNewsDirectory + QStringLiteral(" below the install directory")};
}

QStringList NewsBoardLines(const QString& pvNewsFile, const QString& pvNewsDirectory,
                           const QString& pvDateTimeFormat) {
    QStringList lvBoard;
    if (!QFileInfo::exists(pvNewsFile)) {
        LoggingSystemLogMessage(DISPLAY_CALLER, QStringLiteral("file not found"));
        lvBoard << QString() << QStringLiteral("No news file found: ") + pvNewsFile
                << QStringLiteral("Creating a sample file to demo various features.");
        // A failed write is only logged; the board goes on with the lines it has, and the read
        // below then reports its own error.
        if (!WriteSampleNews(pvNewsFile, pvNewsDirectory)) {
            LoggingSystemLogMessage(DISPLAY_CALLER,
                                    QStringLiteral("=== ERROR Cannot write ") + pvNewsFile);
        }
    }
    // Looked up after the sample is written, so that a new sample shows its own time.
    const QDateTime lvUpdated = QFileInfo(pvNewsFile).lastModified();
    const QString lvTime = FormatDateTime(pvDateTimeFormat, FromQDateTime(lvUpdated));
    lvBoard << QStringLiteral("News updated: ") + lvTime;
    LoggingSystemLogMessage(DISPLAY_CALLER, lvTime);

    // A folder or a pipe in the news file's place is not read: a pipe would
    // hold the window until something wrote to it.
    QFile lvFile(pvNewsFile);
    // The kind of file is tested first because opening a pipe for reading can itself block. On
    // failure the caller still gets the lines gathered so far, including the update time.
    if (!QFileInfo(pvNewsFile).isFile() || !lvFile.open(QIODevice::ReadOnly)) {
        LoggingSystemLogMessage(DISPLAY_CALLER,
                                QStringLiteral("=== ERROR Error reading news file"));
        return lvBoard;
    }
    for (const QString& lvLine : ReadNewsLines(lvFile)) {
        LoggingSystemLogMessage(DISPLAY_CALLER, lvLine);
        lvBoard << lvLine;
    }
    return lvBoard;
}

// For "News.txt" the length must be 4 + 8 + 4 = 16, which "News25122026.txt" has and the news file
// itself, at 8, does not. The exact length also keeps base and extension from overlapping. The
// eight characters are not checked here, so "Newsabcdefgh.txt" passes and is later reported as
// badly named instead of being ignored.
bool IsNewsUpdateName(const QString& pvName, const QString& pvNewsFilename) {
    const QString lvBase = BaseName(pvNewsFilename);
    const QString lvExtension = Extension(pvNewsFilename);
    return pvName.size() == lvBase.size() + 8 + lvExtension.size() &&
           pvName.startsWith(lvBase, Qt::CaseInsensitive) &&
           pvName.endsWith(lvExtension, Qt::CaseInsensitive);
}

// Only the length of the base name is used to find the digits, so pvName should have passed
// IsNewsUpdateName first.
std::optional<QDate> NewsUpdateDay(const QString& pvName, const QString& pvNewsFilename) {
    const QString lvDigits = pvName.mid(BaseName(pvNewsFilename).size(), 8);
    for (const QChar lvChar : lvDigits) {
        // Plain 0 to 9 only. Without this, toInt would accept signs and spaces, and "+1" could
        // pass for a day.
        if (lvChar < u'0' || lvChar > u'9') {
            return std::nullopt;
        }
    }
    // QDate takes year, month, day, the reverse of the name's order: "25122026" gives 2026, 12,
    // 25. A day that does not exist, such as "31022026", makes an invalid date and is refused
    // below.
    const QDate lvDay(lvDigits.mid(4, 4).toInt(), lvDigits.mid(2, 2).toInt(),
                      lvDigits.left(2).toInt());
    if (lvDigits.size() != 8 || !lvDay.isValid()) {
        return std::nullopt;
    }
    return lvDay;
}

QString ApplyNewsUpdates(const QString& pvNewsFolder, const QString& pvNewsFilename,
                         const QDateTime& pvNow) {
    const QString lvCaller = QStringLiteral("CheckForNewsUpdates");
    LoggingSystemEnterProc(lvCaller);
    QStringList lvUpdates;
    // The names are gathered before any rename, so the folder does not change while it is being
    // listed. Symbolic links are left out.
    for (const QString& lvName :
         QDir(pvNewsFolder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted)) {
        if (IsNewsUpdateName(lvName, pvNewsFilename)) {
            lvUpdates.append(lvName);
        }
    }
    if (lvUpdates.isEmpty()) {
        LoggingSystemExitProc(lvCaller);
        return QString();
    }
    LoggingSystemLogMessage(lvCaller, QStringLiteral("First matched: ") + lvUpdates.first());
    const QString lvNewsFile = pvNewsFolder + QLatin1Char('/') + pvNewsFilename;
    for (const QString& lvName : lvUpdates) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Second matched: ") + lvName);
        const std::optional<QDate> lvDay = NewsUpdateDay(lvName, pvNewsFilename);
        if (!lvDay) {
            // Ends the run at once: updates already moved stay in place, and those later in the
            // list are not looked at until the next call.
            return QStringLiteral("Badly named News Updates File: ") + lvName;
        }
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Date from filename: ") +
                                              lvDay->toString(QStringLiteral("dd/MM/yyyy")));
        if (*lvDay > pvNow.date()) {
            continue; // waits for its day
        }
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Valid update file found: ") + lvName);
        // One rename puts the update in place of the news: there is never a
        // moment without a news file, and a failure leaves both as they were.
        const QString lvUpdate = pvNewsFolder + QLatin1Char('/') + lvName;
        // std::rename replaces an existing target on Linux, whereas QFile::rename refuses one.
        // Both paths are in the same folder, so no copy between file systems is needed.
        if (std::rename(QFile::encodeName(lvUpdate).constData(),
                        QFile::encodeName(lvNewsFile).constData()) != 0) {
            return QStringLiteral("Error renaming update file (") + lvName +
                   QStringLiteral(") to current news file: ") + LastSystemErrorText();
        }
        QFile lvNews(lvNewsFile);
        // Setting a file's time needs it open, and ReadWrite does that without emptying it, as
        // WriteOnly would. A failure is only logged, since the new text is already in place; the
        // board would then show the update's own older time.
        if (!lvNews.open(QIODevice::ReadWrite) ||
            !lvNews.setFileTime(pvNow, QFileDevice::FileModificationTime)) {
            LoggingSystemLogMessage(lvCaller,
                                    QStringLiteral("=== ERROR Cannot date ") + lvNewsFile);
        }
    }
    LoggingSystemExitProc(lvCaller);
    return QString();
}

// Compares calendar days, not hours: news from 23:50 counts as yesterday's at 00:10. At most one
// phrase is reported as said, and pvSay must be callable.
bool AnnounceNews(const TSettings& pvSettings, const QDateTime& pvNewsTime, TDateTime pvNow,
                  TDateTime pvLastLogOut, const std::function<bool(const QString&)>& pvSay) {
    const int lvNewsDay = WholeDay(FromQDateTime(pvNewsTime));
    const int lvToday = WholeDay(pvNow);
    bool lvSaid = false;
    if (lvNewsDay == lvToday) {
        lvSaid = pvSay(pvSettings.uvSoundNewsToday);
    }
    // Today's news that pvSay did not voice gets a second chance here: it is not yesterday's, so
    // it is offered as news since the last visit if the member left before it came. News three
    // days old is announced to a member who left five days ago, but not to one who left yesterday.
    if (!lvSaid) {
        if (lvNewsDay == lvToday - 1) {
            lvSaid = pvSay(pvSettings.uvSoundNewsYesterday);
        } else if (pvLastLogOut < FromQDateTime(pvNewsTime)) {
            lvSaid = pvSay(pvSettings.uvSoundNewsSinceLast);
        }
    }
    return lvSaid;
}
