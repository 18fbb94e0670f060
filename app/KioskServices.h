#pragma once

#include "platform/BeepLayer.h"
#include "platform/KeyStateLayer.h"
#include "platform/PowerOffLayer.h"
#include "platform/SingleInstanceLayer.h"
#include "platform/VoiceLayer.h"

#include <functional>
#include <memory>

// The platform layers the kiosk runs on. The program builds the real set;
// tests hand in fakes.
struct TKioskServices {
    std::unique_ptr<TSingleInstanceLayer> SingleInstance;
    std::unique_ptr<PowerOffLayer> PowerOff;
    std::unique_ptr<TKeyStateLayer> KeyState;
    std::unique_ptr<TBeepLayer> Beep;
    std::function<std::unique_ptr<TVoiceLayer>()> CreateVoices;
    // Ends the program once the main window has gone.
    std::function<void()> EndProgram;

    static TKioskServices Real();
};
