/*
 * Builds a complete set of kiosk services out of fakes that record calls and answer from public
 * fields. FakeKioskServices hands ownership of the fakes to Services and keeps raw pointers,
 * through which a test sets answers before the call and reads records after it. Those pointers are
 * good for as long as Services still holds the layers.
 */
#pragma once

#include "kiosk/KioskServices.h"
#include "fakes/FakePlatformLayers.h"
#include "fakes/FakePrinters.h"
#include "fakes/FakeVoiceLayer.h"

#include <QTemporaryDir>

// The instance lock as the test sets it.
class FakeSingleInstance final : public TSingleInstanceLayer {
public:
    bool TryAcquire(int pvWaitMs) override {
        // The wait is noted but not slept, so a refused lock returns at once.
        Waits.append(pvWaitMs);
        return Free;
    }
    bool Free = true;
    QList<int> Waits;
};

// The drives the test plugs in.
class FakeDrives final : public TDrivesLayer {
public:
    QList<TDrive> Drives() const override { return Plugged; }
    QList<TDrive> Plugged;
};

class FakeKeyState final : public TKeyStateLayer {
public:
    bool ControlDown() const override { return Control; }
    bool ShiftDown() const override { return Shift; }
    bool InsertDown() const override { return Insert; }
    bool Control = false;
    bool Shift = false;
    bool Insert = false;
};

// Records what the music player was asked, as "open NAME", "play", "close",
// "volume N"; a file named in Unplayable does not open.
class RecordingMediaPlayer final : public TMediaPlayerLayer {
public:
    void Close() override { Calls.append(QStringLiteral("close")); }
    bool Open(const QString& pvFilename, QString& pvError) override {
        // The last part of the path is compared and recorded: "/a/b/x.mp3" becomes "x.mp3". A
        // refused file leaves no entry in Calls.
        const QString lvName = pvFilename.section(QLatin1Char('/'), -1);
        if (Unplayable.contains(lvName)) {
            pvError = QStringLiteral("Cannot open the file ") + pvFilename;
            return false;
        }
        Calls.append(QStringLiteral("open ") + lvName);
        return true;
    }
    void Play() override { Calls.append(QStringLiteral("play")); }
    void SetVolume(int pvVolume) override {
        Calls.append(QStringLiteral("volume ") + QString::number(pvVolume));
    }
    // The filter matches anywhere in an entry, which works because "play", "close" and "volume N"
    // do not contain "open ".
    QStringList Opened() const { return Calls.filter(QStringLiteral("open ")); }
    QStringList Calls;
    QStringList Unplayable;
};

class RecordingBeep final : public TBeepLayer {
public:
    void Beep(int pvHertz, int pvMilliseconds) override {
        Beeps.append(QStringLiteral("%1 Hz %2 ms").arg(pvHertz).arg(pvMilliseconds));
    }
    QStringList Beeps;
};

// Every layer faked; the fakes stay reachable through the typed pointers.
struct FakeKioskServices {
    FakeKioskServices() {
        auto lvInstance = std::make_unique<FakeSingleInstance>();
        auto lvPowerOff = std::make_unique<RecordingPowerOff>();
        auto lvKeys = std::make_unique<FakeKeyState>();
        auto lvBeep = std::make_unique<RecordingBeep>();
        // The raw pointers must be taken before the moves below, which leave the local unique_ptrs
        // empty.
        Instance = lvInstance.get();
        PowerOff = lvPowerOff.get();
        Keys = lvKeys.get();
        Beep = lvBeep.get();
        Services.SingleInstance = std::move(lvInstance);
        Services.PowerOff = std::move(lvPowerOff);
        Services.KeyState = std::move(lvKeys);
        Services.Beep = std::move(lvBeep);
        // Voices stays null until the kiosk asks for its voices, and then points to the newest
        // layer made. The lambdas here capture this, so the struct must stay where it was
        // constructed.
        Services.CreateVoices = [this] {
            auto lvVoices = std::make_unique<FakeVoiceLayer>();
            Voices = lvVoices.get();
            return lvVoices;
        };
        Services.EndProgram = [this] { ++Ended; };
        auto lvDrives = std::make_unique<FakeDrives>();
        // The stick of the month is plugged in, so a day's backup just works.
        lvDrives->Plugged = {{Stick.path() + QLatin1Char('/'), QStringLiteral("VANTOR_BACK  1")}};
        // Emptying Plugged through this pointer is how a test pulls the stick out.
        Drives = lvDrives.get();
        Services.Drives = std::move(lvDrives);
        auto lvMusic = std::make_unique<RecordingMediaPlayer>();
        Music = lvMusic.get();
        Services.MusicPlayer = std::move(lvMusic);
        auto lvPrinters = std::make_unique<ImagePrinters>();
        Printers = lvPrinters.get();
        Services.Printers = std::move(lvPrinters);
        auto lvShell = std::make_unique<RecordingShell>();
        Shell = lvShell.get();
        Services.Shell = std::move(lvShell);
        Services.ChooseFile = [this](const TFileChoice& pvChoice) {
            FileChoices.append(pvChoice.Caption + QLatin1Char('|') + pvChoice.StartFolder +
                               QLatin1Char('|') + pvChoice.Filter);
            // Answers are used up from the front. An empty string stands for a chooser closed
            // without a pick, so a test that queues nothing acts as a user who cancels.
            return FileAnswers.isEmpty() ? QString() : FileAnswers.takeFirst();
        };
    }

    // Declared before Services, so the folder exists before the constructor body takes its path
    // and is removed after the services are gone.
    QTemporaryDir Stick;
    TKioskServices Services;
    FakeSingleInstance* Instance = nullptr;
    RecordingPowerOff* PowerOff = nullptr;
    FakeKeyState* Keys = nullptr;
    RecordingBeep* Beep = nullptr;
    FakeVoiceLayer* Voices = nullptr;
    RecordingShell* Shell = nullptr;
    ImagePrinters* Printers = nullptr;
    FakeDrives* Drives = nullptr;
    RecordingMediaPlayer* Music = nullptr;
    // What the file choosers were asked ("caption|folder|filter"), and the
    // names they answer in turn (nothing picked when none is left).
    QStringList FileChoices;
    QStringList FileAnswers;
    int Ended = 0;
};
