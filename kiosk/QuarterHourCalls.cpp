/*
 * Supplies the work done at each new quarter-hour and registers it as ordered steps on the
 * schedule in the kiosk state. First-aid duty, the joke and the housekeeping go through SaveHold,
 * which may run them later than the quarter they belong to. The two compression starters work one
 * run behind: each logs the result of the run before and then starts the next. Jokes keep their
 * place through a number in the settings, saved after each one told.
 */
#include "kiosk/QuarterHourCalls.h"

#include "attendance/FirstAidDuty.h"
#include "kiosk/KioskState.h"
#include "library/gxConstants.h"
#include "register/SettingsFile.h"
#include "support/LoggingLibrary.h"
#include "support/RollBack.h"
#include "support/TextFile.h"
#include "voice/PlaySound.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString CLOCK_CALLER = QStringLiteral("ClockTimerTimer");
const QString JOKES_END = QStringLiteral("##_##");

// What a background compression did, in the log: "12 older copies compressed,
// 159.4 MB to 2.1 MB", and what failed.
void LogCompressionRun(const QString& pvCaller, const QString& pvWhat,
                       const TCompressionRun& pvDone) {
    // A run that compressed nothing and failed at nothing leaves no line in the log.
    if (pvDone.Compressed == 0 && pvDone.Failed == 0) {
        return;
    }
    // Bytes are divided by 1e6 and shown with one decimal, so 159400000 reads as 159.4 MB. The
    // failure text is joined on after the arg calls, so a percent sign in it is not taken for a
    // placeholder.
    LoggingSystemLogMessage(
        pvCaller, QStringLiteral("%1 %2 compressed, %3 MB to %4 MB")
                          .arg(pvDone.Compressed)
                          .arg(pvWhat)
                          .arg(double(pvDone.BytesBefore) / 1e6, 0, 'f', 1)
                          .arg(double(pvDone.BytesAfter) / 1e6, 0, 'f', 1) +
                      (pvDone.Failed > 0 ? QStringLiteral("; === %1 not: ").arg(pvDone.Failed) +
                                               pvDone.LastFailure
                                         : QString()));
}
} // namespace

QString QuarterHourTimeCall(int q, const TSettings& pvSettings) {
    int lvHour = q / 4;
    // Quarter 51 is 12:45, the last that keeps its hour. Quarter 58 is 14:30: 58 / 4 gives 14,
    // less 12 gives 2, and 58 % 4 picks the half-hour wording.
    if (q > 51) {
        lvHour -= 12;
    }
    switch (q % 4) {
    case 0:
        return QString::number(lvHour) + QLatin1Char(' ') + pvSettings.uvSoundQuarters0;
    case 1:
        return pvSettings.uvSoundQuarters15 + QLatin1Char(' ') + QString::number(lvHour);
    case 2:
        return pvSettings.uvSoundQuarters30 + QLatin1Char(' ') + QString::number(lvHour);
    default: {
        // A quarter to names the coming hour. Quarter 55 is 13:45: 13 + 1 = 14, less 12 gives 2.
        // Quarter 95 is 23:45 and gives 24 less 12, so it says 12, although the quarters after
        // midnight say 0.
        int lvNextHour = q / 4 + 1;
        if (q >= 48 && q <= 51) {
            lvNextHour = 1;
        }
        if (lvNextHour > 12) {
            lvNextHour -= 12;
        }
        return pvSettings.uvSoundQuarters45 + QLatin1Char(' ') + QString::number(lvNextHour);
    }
    }
}

void CallQuarterHour(TKioskState& pvState, int q) {
    PlaySound(pvState.Voices(), QuarterHourTimeCall(q, pvState.Settings), -1, SPEECH_BUSY_QUEUE);
    // The extra phrases are looked up only inside this range; both ends belong to it.
    if (q < FIRST_EXTRA_QUARTER || q > LAST_EXTRA_QUARTER) {
        return;
    }
    const QString lvExtra = pvState.Settings.uvCallQHourExtra.GetValue(q);
    if (!lvExtra.trimmed().isEmpty()) {
        LoggingSystemLogMessage(CLOCK_CALLER, QStringLiteral("Extra ") + lvExtra);
        PlaySound(pvState.Voices(), lvExtra, -1, SPEECH_BUSY_QUEUE);
    }
}

QStringList ReadJokes(const QString& pvFilename) {
    QStringList lvJokes;
    QFile lvFile(pvFilename);
    // A file that cannot be opened gives the same empty list as one without jokes, and
    // TellNextJoke treats both as nothing to tell.
    if (!lvFile.open(QIODevice::ReadOnly)) {
        return lvJokes;
    }
    TextLineReader lvReader(lvFile);
    for (int lvHeader = 0; lvHeader < 2 && !lvReader.AtEnd(); ++lvHeader) {
        lvReader.ReadLine();
    }
    while (!lvReader.AtEnd()) {
        const QString lvLine = lvReader.ReadLine();
        // The mark must be the whole line; a line that merely contains it is still read as a joke.
        if (lvLine == JOKES_END) {
            break;
        }
        lvJokes.append(lvLine);
    }
    return lvJokes;
}

void TellNextJoke(TKioskState& pvState) {
    LoggingSystemLogMessage(CLOCK_CALLER, QStringLiteral("Jokes..."));
    const QString lvFilename = pvState.uvHomeDir + pvState.Settings.uvJokesFilename;
    if (!QFile::exists(lvFilename)) {
        return;
    }
    const QStringList lvJokes = ReadJokes(lvFilename);
    if (lvJokes.isEmpty()) {
        return;
    }
    // A reference into the settings, so the step forward below is what SaveSettings then writes.
    int& lvJokeNo = pvState.Settings.uvJokeNo;
    // Joke numbers count from 1. With five jokes the number stands at 6 after the last, and the
    // next call brings it back to 1; the same test covers a file that has become shorter.
    if (lvJokeNo < 1 || lvJokeNo > lvJokes.size()) {
        lvJokeNo = 1;
    }
    const QString& lvJoke = lvJokes.at(lvJokeNo - 1);
    LoggingSystemLogMessage(CLOCK_CALLER, QString::number(lvJokeNo) + QLatin1Char(' ') + lvJoke);
    PlaySound(pvState.Voices(), lvJoke, -1, SPEECH_BUSY_QUEUE);
    // Moved on only after the joke was logged and spoken, so the saved number is that of the next
    // joke.
    ++lvJokeNo;
    SaveSettings(pvState);
}

void StartCompressingOlderCopies(TKioskState& pvState) {
    // The last result is taken before Start, so that the log tells of the finished run and not of
    // the one about to begin.
    LogCompressionRun(QStringLiteral("RollbackCopies"), QStringLiteral("older copies"),
                      pvState.RollbackCompressor.TakeLastRun());
    const QString lvRegister = pvState.uvHomeDir + pvState.Register.uvMembersDataFilenameINI;
    pvState.RollbackCompressor.Start(RollbackFolderFor(lvRegister), lvRegister);
}

void StartCompressingClosedLogs(TKioskState& pvState) {
    LogCompressionRun(QStringLiteral("LogFiles"), QStringLiteral("closed logs"),
                      pvState.LogCompressor.TakeLastRun());
    const QString lvCurrent = LoggingSystemGetFilename();
    // Without a current log file there is no folder to work in, so no run is started.
    if (!lvCurrent.isEmpty()) {
        pvState.LogCompressor.Start(QFileInfo(lvCurrent).absolutePath(), lvCurrent);
    }
}

void AddQuarterHourWork(TKioskState& pvState, std::function<void(int pvQuarter)> pvMusicStep,
                        std::function<void()> pvHousekeeping) {
    // The steps hold pvState by reference, so it must stay in place as long as its schedule is
    // ticked. A second call would add the whole set of steps again, and each would run twice a
    // quarter.
    TQuarterHourSchedule& lvSchedule = pvState.Schedule;
    // A log that could not be written (a full disk) is tried again first, so
    // that the quarter's own work is logged once it can be.
    lvSchedule.AddStep(QStringLiteral("log"), [](int) { TheLoggingSystem().TryResume(); });
    // Work that saves waits while an editor holds the saves, so that it never
    // mixes with changes that are not confirmed yet.
    lvSchedule.AddStep(QStringLiteral("first aid"), [&pvState](int q) {
        if (!pvState.Settings.uvKeepFirstAidStatistics) {
            return;
        }
        // The officer and the time are read now and captured by value: if the recording is held
        // back, it still credits the one on duty at this quarter, not whoever holds the role when
        // the saves are released.
        const int lvOfficer = pvState.Officers.FirstAid;
        const TDateTime lvWhen = Now();
        pvState.SaveHold.RunOrDefer(QStringLiteral("first aid at quarter ") + QString::number(q),
                                    [&pvState, lvOfficer, lvWhen] {
                                        RecordFirstAidDuty(pvState.Register, lvOfficer, lvWhen,
                                                           pvState.Settings.uvDateTimeFormat);
                                    });
    });
    lvSchedule.AddStep(QStringLiteral("time call"), [&pvState](int q) {
        if (pvState.Settings.uvCallQHour) {
            CallQuarterHour(pvState, q);
        }
    });
    lvSchedule.AddStep(QStringLiteral("joke"), [&pvState](int) {
        if (pvState.Settings.uvCallJokes) {
            pvState.SaveHold.RunOrDefer(QStringLiteral("joke"),
                                        [&pvState] { TellNextJoke(pvState); });
        }
    });
    lvSchedule.AddStep(QStringLiteral("rollback copies"),
                       [&pvState](int) { StartCompressingOlderCopies(pvState); });
    lvSchedule.AddStep(QStringLiteral("log files"),
                       [&pvState](int) { StartCompressingClosedLogs(pvState); });
    lvSchedule.AddStep(QStringLiteral("music"), std::move(pvMusicStep));
    lvSchedule.AddStep(QStringLiteral("housekeeping"), [&pvState, pvHousekeeping](int) {
        pvState.SaveHold.RunOrDefer(QStringLiteral("housekeeping"), pvHousekeeping);
    });
}
