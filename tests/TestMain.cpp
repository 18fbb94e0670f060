#include "app/KioskApplication.h"
#include "TestEnvironment.h"
#include "library/CustomDialog.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Tests run in the kiosk's own application object, without a display: Qt's offscreen platform, and
// a private runtime folder so no test touches the session of whoever runs them.
int main(int argc, char* argv[]) {
    QTemporaryDir lvRuntime;
    PrepareTestEnvironment(lvRuntime);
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
