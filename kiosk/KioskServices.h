#pragma once

#include "platform/BeepLayer.h"
#include "platform/DrivesLayer.h"
#include "platform/KeyStateLayer.h"
#include "platform/MediaPlayerLayer.h"
#include "platform/PowerOffLayer.h"
#include "platform/PrinterLayer.h"
#include "platform/ShellLayer.h"
#include "platform/SingleInstanceLayer.h"
#include "platform/VoiceLayer.h"

#include <QString>

#include <functional>
#include <memory>

// What the person at the kiosk is asked to pick: a file matching the filter
// ("Photos (*.jpg *.jpeg)"), or a folder.
struct TFileChoice {
    QString Caption;
    QString StartFolder;
    QString Filter;
    bool Folder = false;
};

// The platform layers the kiosk runs on. The program builds the real set;
// tests hand in fakes.
struct TKioskServices {
    std::unique_ptr<TSingleInstanceLayer> SingleInstance;
    std::unique_ptr<PowerOffLayer> PowerOff;
    std::unique_ptr<TKeyStateLayer> KeyState;
    std::unique_ptr<TBeepLayer> Beep;
    std::function<std::unique_ptr<TVoiceLayer>()> CreateVoices;
    std::unique_ptr<ShellLayer> Shell;
    std::unique_ptr<TPrinterLayer> Printers;
    std::unique_ptr<TDrivesLayer> Drives;
    std::unique_ptr<TMediaPlayerLayer> MusicPlayer;
    // The full name picked; empty when nothing was picked.
    std::function<QString(const TFileChoice&)> ChooseFile;
    // Ends the program once the main window has gone.
    std::function<void()> EndProgram;

    static TKioskServices Real(const QString& pvHomeDir);
};
