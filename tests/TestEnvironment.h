#pragma once

#include <QFile>
#include <QTemporaryDir>

// Every test binary runs without a display, on Qt's offscreen platform, the
// kiosk's media backend, and a private runtime folder, so no test touches
// the session of whoever runs them.
inline void PrepareTestEnvironment(const QTemporaryDir& pvRuntime) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the kiosk: the other media backend crashes without a sound device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pvRuntime.path()));
}
