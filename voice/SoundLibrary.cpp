/*
 * Turns requests into marked-up text or a sound file path and hands them to the main or alert
 * voice of the layer, while a second thread watches for hand-overs that hang. Sound records the
 * start time and a flag under a lock, and the watchdog copies both under the same lock. Trouble it
 * finds is queued to the thread that owns FContext, where the voices are restarted or speech is
 * switched off. SoundCreate has to come first, as it opens the layer and starts the watchdog. Once
 * uvDoNotUseSpeech is set, later requests return without reaching the voices.
 */
#include "voice/SoundLibrary.h"

#include "support/DateTimeRoutines.h"
#include "support/ErrorBox.h"

#include <QFileInfo>


namespace {
// Day 1 of the time stamps is 1 January of year 1; day 0 of TDateTime is
// 30 December 1899.
constexpr int TIMESTAMP_DAY_OF_DATETIME_ZERO = 693594;

const QString ENTERING = QStringLiteral("Entering proc");
const QString EXITING = QStringLiteral("Exiting proc");
} // namespace

// For example 1.5, noon on 31 December 1899, gives Date 693595 and Time 43200000.
TTimeStamp DateTimeToTimeStamp(double pvDateTime) {
    TTimeStamp lvStamp;
    lvStamp.Date = TIMESTAMP_DAY_OF_DATETIME_ZERO + WholeDay(pvDateTime);
    int lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
    DecodeTime(pvDateTime, lvHour, lvMinute, lvSecond, lvMSec);
    lvStamp.Time = ((lvHour * 60 + lvMinute) * 60 + lvSecond) * 1000 + lvMSec;
    return lvStamp;
}

TSoundLibrary::TSoundLibrary(std::unique_ptr<TVoiceLayer> pvLayer) : FLayer(std::move(pvLayer)) {}

TSoundLibrary::~TSoundLibrary() {
    // Forced, because once speech has been switched off an unforced close returns early and would
    // leave the watchdog running.
    SoundClose(true);
}

void TSoundLibrary::Log(const QString& pvCaller, const QString& pvText) const {
    if (uvLogProcedure) {
        uvLogProcedure(pvCaller, pvText);
    }
}

void TSoundLibrary::SoundSetLogProcedure(
    std::function<void(const QString&, const QString&)> pvValue) {
    // Log reads this without a lock, also from the watchdog, so set it before SoundCreate starts
    // that thread. The procedure must cope with calls from both threads.
    uvLogProcedure = std::move(pvValue);
    FLayer->SetLogProcedure(uvLogProcedure);
}

void TSoundLibrary::SoundCreate() {
    Log(ENTERING, QStringLiteral("SoundCreate"));
    if (uvDoNotUseSpeech) {
        return;
    }
    QString lvError;
    if (FLayer->Open(lvError)) {
        SetPlaying(false);
        uvSoundCheckingThread = std::make_unique<TSoundCheckingThread>(*this, WatchdogIntervalMs);
    } else {
        Log(QStringLiteral("SoundCreate"), QStringLiteral("=== ERROR ") + lvError);
        ShowErrorBox(QStringLiteral("Error setting up speech - is SAPI 5 installed?"));
        uvDoNotUseSpeech = true;
    }
    // Set even when opening failed, so that a forced close gets past its first test. The early
    // return above leaves it false.
    uvSoundSetup = true;
}

void TSoundLibrary::SoundClose(bool pvForceClose) {
    if (!uvSoundSetup || (uvDoNotUseSpeech && !pvForceClose)) {
        return;
    }
    if (uvSoundCheckingThread) {
        uvSoundCheckingThread->Stop();
        uvSoundCheckingThread.reset();
    }
}

void TSoundLibrary::SetPlaying(bool pvPlaying) {
    // The flag and the time change under one lock, so the watchdog cannot pair a new flag with an
    // old time. Clearing the flag keeps the time of the last start.
    std::lock_guard lvLock(uvCriticaSection);
    uvSoundPlaying = pvPlaying;
    if (pvPlaying) {
        uvLastSoundSent = DateTimeToTimeStamp(Now());
    }
}

QString TSoundLibrary::SpeechMarkup(const TSpeechInfo& pvSpeech) const {
    QString lvText = pvSpeech.SpeechText;
    if (pvSpeech.Volume >= 0) {
        lvText = QStringLiteral("<VOLUME LEVEL=\"%1\">").arg(pvSpeech.Volume) + lvText +
                 QStringLiteral("</VOLUME>");
    }
    // The overall speed and pitch are added to the request's own: a speed of 0 with an overall
    // speed of 2 is sent as 2. Volume is innermost, then rate, then pitch.
    lvText = QStringLiteral("<RATE SPEED=\"%1\">").arg(pvSpeech.Speed + uvOverallSpeed) + lvText +
             QStringLiteral("</RATE>");
    return QStringLiteral("<PITCH MIDDLE=\"%1\">").arg(pvSpeech.Pitch + uvOverallPitch) + lvText +
           QStringLiteral("</PITCH>");
}

QString TSoundLibrary::SoundFilePath(const QString& pvFileName) const {
    QString lvFolder = uvSoundDirectory.isEmpty() ? HomeDirectory : uvSoundDirectory;
    if (!lvFolder.isEmpty() && !lvFolder.endsWith(QLatin1Char('/'))) {
        lvFolder += QLatin1Char('/');
    }
    QString lvPath = lvFolder + pvFileName;
    // Whatever follows the last dot counts as a suffix, so "bell" becomes "bell.wav" but "take.2"
    // is looked for as it is.
    if (QFileInfo(pvFileName).suffix().isEmpty()) {
        lvPath += QStringLiteral(".wav");
    }
    return QFileInfo(lvPath).isFile() ? lvPath : QString();
}

bool TSoundLibrary::SpeakOnMain(const QString& pvText, bool pvIsFile) {
    QString lvError;
    if (FLayer->Speak(TVoiceCall::MainQueue, pvText, pvIsFile, lvError)) {
        return true;
    }
    // Tried once more on voices started afresh.
    const QString lvReason = QStringLiteral("An error was encountered using Speech:") + lvError;
    Log(QStringLiteral("Sound"), QStringLiteral("=== ERROR ") + lvReason);
    DealWithTrouble(lvReason);
    // DealWithTrouble may have just switched speech off, so the flag is read again before the
    // second attempt.
    return !uvDoNotUseSpeech && FLayer->Speak(TVoiceCall::MainQueue, pvText, pvIsFile, lvError);
}

void TSoundLibrary::Tell(const QString& pvText) const {
    if (OnNotice) {
        OnNotice(pvText);
    }
}

void TSoundLibrary::ReportTrouble(const QString& pvReason, bool pvHandOver) {
    // exchange sets the flag and returns its old value in one step, so while one report is waiting
    // or being dealt with, later ones are dropped. The queued call clears it at its end.
    if (FDealing.exchange(true)) {
        return;
    }
    Log(QStringLiteral("SoundCheckingThread.Execute"), QStringLiteral("=== ERROR ") + pvReason);
    // Queued on FContext, so this returns at once and the work waits for the event loop of the
    // owning thread. A call still pending when FContext is destroyed is discarded.
    QMetaObject::invokeMethod(
        &FContext,
        [this, pvReason, pvHandOver] {
            // Trouble in the voices that has passed by the time this thread
            // looks (it was held up itself) is left alone.
            if (pvHandOver || !FLayer->Trouble().isEmpty()) {
                // A hung hand-over is dealt with without asking the layer again, since the
                // watchdog measured it from the time stamp and did not get it from Trouble().
                DealWithTrouble(QStringLiteral("An error was encountered using Speech: ") +
                                pvReason);
            } else {
                Log(QStringLiteral("Sound"), QStringLiteral("the voices are in time again"));
            }
            FDealing = false;
        },
        Qt::QueuedConnection);
}

void TSoundLibrary::DealWithTrouble(const QString& pvReason) {
    if (uvDoNotUseSpeech) {
        return;
    }
    // The count never goes down and failed restarts use it up too. With the default of 3, the
    // first three troubles of a run each bring a restart and the fourth switches speech off,
    // whether the watchdog or SpeakOnMain met them.
    if (FRestarts < AutomaticRestarts) {
        ++FRestarts;
        QString lvError;
        if (FLayer->Restart(lvError)) {
            Log(QStringLiteral("Sound"), QStringLiteral("the voices were started again"));
        } else {
            Log(QStringLiteral("Sound"), QStringLiteral("=== ERROR ") + lvError);
        }
        // Only the first restart is announced; later ones appear in the log alone.
        if (FRestarts == 1) {
            Tell(pvReason + QStringLiteral(". The voices were started again."));
        }
        return;
    }
    Log(QStringLiteral("Sound"), QStringLiteral("Speech switched off"));
    uvDoNotUseSpeech = true;
    FLayer->PurgeMain();
    Tell(pvReason + QStringLiteral(". Speech is switched off until the kiosk is restarted."));
}

void TSoundLibrary::Sound(const TSpeechInfo& pvSpeech) {
    if (uvDoNotUseSpeech) {
        return;
    }
    const QString lvRecord =
        pvSpeech.UseSpeech
            ? QStringLiteral("Sound, ") + pvSpeech.SpeechText + QStringLiteral(", TRUE")
            : QStringLiteral("Sound, ") + QFileInfo(pvSpeech.FileName).fileName() +
                  QStringLiteral(", FALSE");
    Log(ENTERING, lvRecord);
    // The flag covers the hand-over only, not the playing that follows. There is no return between
    // here and SetPlaying(false); one added there would leave the flag set and look like a hang to
    // the watchdog.
    SetPlaying(true);

    const QString lvWhat =
        pvSpeech.UseSpeech ? SpeechMarkup(pvSpeech) : SoundFilePath(pvSpeech.FileName);
    const bool lvIsFile = !pvSpeech.UseSpeech;
    // Empty only for a sound file that was not found, as spoken text always gets its rate and
    // pitch markup. Such a request ends here without a sound.
    if (!lvWhat.isEmpty()) {
        QString lvError;
        const QChar lvAction = pvSpeech.BusyAction;
        if (lvAction == SPEECH_BUSY_INTERRUPT) {
            Log(QStringLiteral("Sound"), QStringLiteral("Interrupting"));
            FLayer->Speak(TVoiceCall::AlertInterrupt, lvWhat, lvIsFile, lvError);
        } else if (lvAction == SPEECH_BUSY_OVERLAY) {
            Log(QStringLiteral("Sound"), QStringLiteral("Overlaying"));
            FLayer->Speak(TVoiceCall::AlertOverlay, lvWhat, lvIsFile, lvError);
        } else if (lvAction == SPEECH_BUSY_DISCARD && FLayer->MainSpeaking()) {
            Log(QStringLiteral("Sound"), QStringLiteral("Discarding"));
        } else {
            // Takes queued requests, unknown actions, and a discard request that finds the main
            // voice silent. SpeakOnMain logs its own error, so lvError below can only come from
            // the alert voice.
            SpeakOnMain(lvWhat, lvIsFile);
        }
        if (!lvError.isEmpty()) {
            Log(QStringLiteral("Sound"), QStringLiteral("=== ERROR ") + lvError);
        }
    }
    SetPlaying(false);
    Log(EXITING, lvRecord);
}

void TSoundLibrary::Sound(const QString& pvString) {
    Log(ENTERING, QStringLiteral("Sound, ") + pvString);
    const QString lvText = pvString.trimmed();
    if (uvDoNotUseSpeech || lvText.isEmpty()) {
        return;
    }
    TSpeechInfo lvSpeech;
    lvSpeech.Volume = -1;
    lvSpeech.BusyAction = SPEECH_BUSY_QUEUE;
    lvSpeech.Pitch = 0;
    lvSpeech.Speed = 0;
    // A text that names an existing sound file is played, anything else is spoken: "bell" plays
    // bell.wav if the folder has it, and otherwise the word is said.
    if (!SoundFilePath(lvText).isEmpty()) {
        lvSpeech.FileName = lvText;
        lvSpeech.UseSpeech = false;
    } else {
        lvSpeech.SpeechText = lvText;
        lvSpeech.UseSpeech = true;
    }
    Sound(lvSpeech);
}

void TSoundLibrary::SoundClear() {
    if (!uvDoNotUseSpeech) {
        // Only the main voice is purged; a sound on the alert voice is not touched.
        FLayer->PurgeMain();
    }
}

QStringList TSoundLibrary::GetVoiceEngines() {
    if (uvDoNotUseSpeech) {
        return {};
    }
    const QStringList lvVoices = FLayer->Voices();
    for (int i = 0; i < lvVoices.size(); ++i) {
        Log(QStringLiteral("GetVoiceEngines"),
            QStringLiteral("Voice #") + QString::number(i) + QLatin1Char(' ') + lvVoices[i]);
    }
    return lvVoices;
}

void TSoundLibrary::SoundSetVoice(int pvVoiceIndex) {
    if (!uvDoNotUseSpeech) {
        FLayer->SetMainVoice(pvVoiceIndex);
    }
}

// The thread starts running inside this initialiser. FThread is declared last in the class so that
// the mutex, the condition variable and the stop flag already exist when Execute uses them.
TSoundCheckingThread::TSoundCheckingThread(TSoundLibrary& pvLibrary, int pvIntervalMs)
    : FLibrary(pvLibrary), FIntervalMs(pvIntervalMs), FThread([this] { Execute(); }) {}

TSoundCheckingThread::~TSoundCheckingThread() {
    Stop();
}

// Setting the flag under the mutex keeps the wake-up from being lost between the watchdog's test
// and its wait. The joinable test allows a second call, as when the destructor follows SoundClose.
// It must not be called from the watchdog thread, which cannot join itself.
void TSoundCheckingThread::Stop() {
    {
        std::lock_guard lvLock(FStopMutex);
        FDoStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable()) {
        FThread.join();
    }
}

void TSoundCheckingThread::Execute() {
    const QString lvCaller = QStringLiteral("SoundCheckingThread.Execute");
    for (;;) {
        FLibrary.Log(lvCaller, QStringLiteral("running"));
        {
            std::lock_guard lvLock(FStopMutex);
            if (FDoStop) {
                return;
            }
        }
        bool lvHandingOver = false;
        TTimeStamp lvLast;
        {
            // Both values are copied and the lock released before the slower checks, so Sound is
            // not held up by them.
            std::lock_guard lvLock(FLibrary.uvCriticaSection);
            lvHandingOver = FLibrary.uvSoundPlaying;
            lvLast = FLibrary.uvLastSoundSent;
        }
        // Speech switched off: nothing is handed over or played any more.
        const bool lvOff = FLibrary.uvDoNotUseSpeech;
        QString lvTrouble = lvOff ? QString() : FLibrary.FLayer->Trouble();
        bool lvHandOverHung = false;
        // Playing alone brings only the log lines; the time limit below applies to a hand-over
        // still in progress.
        if (!lvOff && (lvHandingOver || FLibrary.FLayer->Busy())) {
            const TTimeStamp lvNow = DateTimeToTimeStamp(Now());
            FLibrary.Log(lvCaller, QStringLiteral("Playing..."));
            FLibrary.Log(
                lvCaller,
                QStringLiteral("Last sound timestamp: %1, %2").arg(lvLast.Date).arg(lvLast.Time));
            FLibrary.Log(
                lvCaller,
                QStringLiteral("Current timestamp: %1, %2").arg(lvNow.Date).arg(lvNow.Time));
            // The day difference carries the sum over midnight: from 86399000 to 2000 on the next
            // day is 86400000 - 86397000 = 3000 ms. It is 64-bit because 25 days in milliseconds
            // no longer fit an int.
            const qint64 lvElapsed =
                qint64(lvNow.Date - lvLast.Date) * 86400000 + (lvNow.Time - lvLast.Time);
            FLibrary.Log(lvCaller,
                         QStringLiteral("Diff: ") + QString::number(lvNow.Date - lvLast.Date));
            FLibrary.Log(lvCaller, QStringLiteral("Diff: ") + QString::number(lvElapsed));
            // Tested once per round, so with the default interval of 5000 ms a hang is usually
            // noticed between 5 and 10 seconds after it began. It replaces whatever trouble the
            // layer gave.
            if (lvHandingOver && lvElapsed > 5000) {
                lvHandOverHung = true;
                lvTrouble = QStringLiteral("The Tolvane sound system is not responding: a request "
                                           "has not been taken after %1 ms")
                                .arg(lvElapsed);
            }
            if (!lvTrouble.isEmpty()) {
                FLibrary.Log(lvCaller, QTime::fromMSecsSinceStartOfDay(lvNow.Time).toString() +
                                           QLatin1Char(',') +
                                           QTime::fromMSecsSinceStartOfDay(lvLast.Time).toString());
            }
        }
        if (!lvTrouble.isEmpty()) {
            FLibrary.ReportTrouble(lvTrouble, lvHandOverHung);
        }
        std::unique_lock lvLock(FStopMutex);
        // Stop ends this wait at once instead of after a full interval, and the predicate ignores
        // stray wake-ups. The loop then sees the flag at its top and returns.
        FWake.wait_for(lvLock, std::chrono::milliseconds(FIntervalMs), [this] { return FDoStop; });
    }
}

void SoundSetVolume(TMediaVolumeLayer& MP, int Volume) {
    // Passed on unchanged, so the caller keeps it within range.
    MP.SetVolume(Volume);
}
