#include "TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// The kiosk's rules run without Qt Widgets, in a plain GUI application, as
// the admin tool runs.
int main(int argc, char* argv[]) {
    QTemporaryDir lvRuntime;
    PrepareTestEnvironment(lvRuntime);
    QGuiApplication lvApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
