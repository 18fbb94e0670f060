#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>

inline const QString DIRECTORY_LOGFILE = QStringLiteral("Log Files");

// The running program's open log file, for the fatal-signal handler, which
// may only make async-signal-safe calls; -1 while no log is open.
inline std::atomic<int> gCurrentLogDescriptor{-1};

// The diagnostic log: one text file of time-stamped records. While open its
// name ends "== Not Closed.log"; a clean close renames it with the closing
// time, so a file that keeps the open name marks a crash or a power cut.
// Writes are serialised, as the speech watchdog logs from its own thread.
class TLoggingSystem {
public:
    TLoggingSystem();
    ~TLoggingSystem();
    TLoggingSystem(const TLoggingSystem&) = delete;
    TLoggingSystem& operator=(const TLoggingSystem&) = delete;

    // An empty name means an automatic name; a relative one goes into
    // LoggingSystemDirectory.
    void Initialize(const QString& pvLogFilename = QString());
    void Close(const QString& pvLogMessage);

    void LogMessage(const QString& pvCaller, const QString& pvValue);
    void LogMessage(const QString& pvCaller, const QString& pvValue, qint64 pvNumber);
    void LogMessage(const QString& pvCaller, quint64 pvNumber);
    void EnterProc(const QString& pvCaller);
    void ExitProc(const QString& pvCaller);
    void CopyToLogFile(const QString& pvFilename);
    // Deletes "*.zip" and "*.log" files older than the given days; an empty
    // folder means the folder of the current log.
    void Cleanup(const QString& pvDirectory, int pvOldZipFileDays, int pvOldLogFileDays);
    void LogRecord(const QString& pvLogData, bool pvUseCR = true);
    // Several records under one time stamp, written at once.
    void LogRecords(const QStringList& pvLogData, bool pvUseCR = true);

    QString GetFilename() const;
    bool IsOperative() const { return FOperative; }
    // Why the log cannot be written (a full disk, a folder that cannot be
    // made), as the door says it; empty while the log is written or was
    // closed on purpose. Logging is the program's diary, not its purpose:
    // the program goes on without it.
    QString SuspendedReason() const;
    // A log that could not be written is tried again (the program calls this
    // at each quarter-hour); answers whether it is written now.
    bool TryResume();
    // The open file's descriptor, for the crash handler; -1 when closed.
    int FileDescriptor() const;

    QString LoggingSystemDirectory;
    QString LoggingSystemFilename1 = QStringLiteral("BlackBox");
    QString LoggingSystemFilename2;
    QString LoggingSystemFilename3 = QStringLiteral(".log");
    bool LoggingSystemUseSeconds = false;
    bool LoggingSystemUseMSeconds = false;
    qint64 LoggingSystemMaxRecordsPerFile = -1;
    // A log with an automatic name is closed and a new one opened at the
    // first record of a new day, or once it reaches this size, so that the
    // clean-up by age reaches it on a kiosk that is never restarted.
    qint64 LoggingSystemMaxFileBytes = 256LL * 1024 * 1024;
    QString uvHeaderString;

private:
    QString Stamp(bool pvColons) const;
    QString AutomaticFilename() const;
    bool WriteRaw(const QString& pvText, bool pvUseCR);
    // Logging stops for the reason (errno tells the system's part).
    void Suspend(const QString& pvWhat);
    void CloseAndReopenLogFile(const QString& pvWhy);
    // Writes records already formatted, pvCount of them, under the lock;
    // a failed write switches logging off and says so.
    void WriteRecords(const QByteArray& pvText, qint64 pvCount);

    mutable std::recursive_mutex uvCriticalSection;
    std::atomic<bool> FOperative{false};
    QString FSuspended; // under the lock
    QString FResumeName; // the name to open again; empty for an automatic one
    QFile uvLoggingFile;
    QString uvLoggingFileName;
    qint64 uvRecordsLogged = 0;
    bool FAutomaticName = false;
    // A copy in progress is never split across two log files.
    bool FCopying = false;
    int FOpenedDay = 0;
    // The last file copied into this log, to tell whether it changed since.
    struct TLastCopy {
        QString Path;
        QString LogFile;
        qint64 Size = -1;
        QDateTime Modified;
        size_t Hash = 0;
        QString When;
    } FLastCopy;
};

// The running program's log.
TLoggingSystem& TheLoggingSystem();

void LoggingSystemInitialize(const QString& pvLogFilename = QString());
void LoggingSystemClose(const QString& pvLogMessage);
void LoggingSystemLogMessage(const QString& pvCaller, const QString& pvValue);
void LoggingSystemLogMessage(const QString& pvCaller, const QString& pvValue, qint64 pvNumber);
void LoggingSystemLogMessage(const QString& pvCaller, quint64 pvNumber);
void LoggingSystemEnterProc(const QString& pvCaller);
void LoggingSystemExitProc(const QString& pvCaller);
void LoggingSystemCopyToLogFile(const QString& pvFilename);
void LoggingSystemCleanup(const QString& pvDirectory, int pvOldZipFileDays, int pvOldLogFileDays);
QString LoggingSystemGetFilename();
// "14/12/2026 09:05:07.250": the date and the milliseconds when asked for.
QString LoggingSystemCreateLogTime(bool pvIncludeDate, bool pvIncludeMSecs);
