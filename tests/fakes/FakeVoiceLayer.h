/*
 * Stands in for the speech engine by writing voice changes, speech, purges and restarts to Calls
 * as short strings. Speak first runs BeforeSpeak, then waits if Block is set, then fails if
 * Failures is left, and records the text last. The trouble text and the waiting state are guarded
 * by one mutex, because a test may look at them while another thread is inside Speak.
 */
#pragma once

#include "platform/VoiceLayer.h"

#include <QRegularExpression>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>

// Records what reaches the voices. Speak can be made to fail, or to block
// until released.
class FakeVoiceLayer final : public TVoiceLayer {
public:
    bool Open(QString& pvError) override {
        pvError = FailOpen;
        return FailOpen.isEmpty();
    }
    QStringList Voices() override { return {QStringLiteral("Alpha"), QStringLiteral("Beta")}; }
    void SetMainVoice(int pvVoiceIndex) override {
        Calls.append(QStringLiteral("voice %1").arg(pvVoiceIndex));
    }
    bool Speak(TVoiceCall pvCall, const QString& pvText, bool pvIsFile, QString& pvError) override {
        if (BeforeSpeak) {
            BeforeSpeak();
        }
        if (Block) {
            std::unique_lock lvLock(FMutex);
            // Set under the lock before waiting, so a test can poll IsBlocked to know the speaker
            // has arrived. It is not reset, so it stays true after Release.
            FBlocked = true;
            FGate.wait(lvLock, [this] { return !Block; });
        }
        // Counts down per call: with 2, the next two calls fail and the third speaks. Failed calls
        // are not added to Calls.
        if (Failures > 0) {
            --Failures;
            pvError = QStringLiteral(" the voice is gone");
            return false;
        }
        // Indexed by the value of TVoiceCall, so the names must stay in the order of that enum.
        static const char* const NAMES[] = {"main", "interrupt", "overlay"};
        Calls.append(QString::fromLatin1(NAMES[int(pvCall)]) +
                     (pvIsFile ? QStringLiteral(" file ") : QStringLiteral(" ")) + pvText);
        return true;
    }
    bool MainSpeaking() override { return MainBusy; }
    void PurgeMain() override { Calls.append(QStringLiteral("purge")); }
    void SetLogProcedure(std::function<void(const QString&, const QString&)>) override {}
    bool Busy() const override {
        std::lock_guard lvLock(FMutex);
        // Busy follows the trouble text: a non-empty text makes the layer busy until Restart or an
        // empty SetTrouble clears it.
        return !FTrouble.isEmpty();
    }
    QString Trouble() const override {
        std::lock_guard lvLock(FMutex);
        return FTrouble;
    }
    bool Restart(QString&) override {
        Calls.append(QStringLiteral("restart"));
        SetTrouble(QString());
        return true;
    }
    void SetTrouble(const QString& pvTrouble) {
        std::lock_guard lvLock(FMutex);
        FTrouble = pvTrouble;
    }

    bool IsBlocked() {
        std::lock_guard lvLock(FMutex);
        return FBlocked;
    }
    void Release() {
        {
            std::lock_guard lvLock(FMutex);
            Block = false;
        }
        // Notified after the lock is dropped, so the woken speaker can take the mutex straight
        // away.
        FGate.notify_all();
    }

    QString FailOpen;
    int Failures = 0;
    bool MainBusy = false;
    bool Block = false;
    std::function<void()> BeforeSpeak;
    QStringList Calls;

    // What the voices were asked to say (queued or interrupting), markup
    // removed.
    QStringList Spoken() const {
        static const QRegularExpression TAGS(QStringLiteral("<[^>]*>"));
        QStringList lvSaid;
        for (const QString& lvCall : Calls) {
            for (const QLatin1String lvVoice :
                 {QLatin1String("main "), QLatin1String("interrupt ")}) {
                // "main <PITCH>Hi</PITCH>" gives "Hi". Overlay calls match neither prefix and are
                // left out, while a file played on the main voice comes out as "file NAME".
                if (lvCall.startsWith(lvVoice)) {
                    lvSaid.append(lvCall.mid(lvVoice.size()).remove(TAGS));
                }
            }
        }
        return lvSaid;
    }

private:
    mutable std::mutex FMutex;
    QString FTrouble;
    std::condition_variable FGate;
    bool FBlocked = false;
};
