#include "app/KioskApplication.h"
#include "library/CustomDialog.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Tests run in the kiosk's own application object, without a display: Qt's offscreen platform, and
// a private runtime folder so no test touches the session of whoever runs them.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the kiosk: the other media backend crashes without a sound device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
    QTemporaryDir lvRuntime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lvRuntime.path()));
    TKioskApplication lvApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A dialog that waits without being on screen can be answered by nobody:
    // every test fails on one.
    SetDialogNotShownHandler([](const QString& pvCaption) {
        ADD_FAILURE() << "a dialog waited for an answer without being on screen: \""
                      << pvCaption.toStdString() << "\"";
    });
    return RUN_ALL_TESTS();
}
