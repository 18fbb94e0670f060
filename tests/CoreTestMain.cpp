#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The kiosk's rules run without Qt Widgets, in a plain GUI application on
// Qt's offscreen platform, as the admin tool runs; a private runtime folder
// keeps every test away from the session of whoever runs them.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
    QTemporaryDir lvRuntime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lvRuntime.path()));
    QGuiApplication lvApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
