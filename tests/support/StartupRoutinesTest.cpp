#include "support/StartupRoutines.h"
#include "app/AutoLoad.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Autostart : public ::testing::Test {
protected:
    Autostart() {
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FConfig.path()));
    }
    ~Autostart() override { qputenv("XDG_CONFIG_HOME", FOldConfig); }

    QString Entry() const { return AutostartEntryFilename(QStringLiteral("Tallyboard")); }
    QString EntryText() const {
        QFile lvFile(Entry());
        return lvFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lvFile.readAll()) : QString();
    }

    QTemporaryDir FConfig;
    QByteArray FOldConfig;
};

TEST_F(Autostart, WritesAnEntryThatStartsTheProgram) {
    SetProgramToAutoStart(QStringLiteral("Tallyboard"),
                          QStringLiteral("/opt/shed kiosk/tallyboard"), QString());
    EXPECT_EQ(Entry(), FConfig.path() + QStringLiteral("/autostart/Tallyboard.desktop"));
    EXPECT_EQ(EntryText(), QStringLiteral("[Desktop Entry]\nType=Application\nName=Tallyboard\n"
                                          "Exec=\"/opt/shed kiosk/tallyboard\" \n"));

    const QString lvValidator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!lvValidator.isEmpty()) {
        QProcess lvValidate;
        lvValidate.start(lvValidator, {Entry()});
        ASSERT_TRUE(lvValidate.waitForFinished(10000));
        EXPECT_EQ(lvValidate.exitCode(), 0) << lvValidate.readAllStandardOutput().toStdString();
    }
}

TEST_F(Autostart, QuotesCharactersTheShellWouldTakeAndRemovesTheEntry) {
    EXPECT_EQ(AutostartExecValue(QStringLiteral("/opt/a\"b$c`d\\e/t"), QStringLiteral("/RESTART")),
              QStringLiteral("\"/opt/a\\\"b\\$c\\`d\\\\e/t\" /RESTART"));
    EXPECT_EQ(AutostartExecValue(QStringLiteral("/opt/100%/t"), QString()),
              QStringLiteral("\"/opt/100%%/t\" "));

    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QStringLiteral("/opt/a\\b/t"), QString());
    EXPECT_TRUE(EntryText().contains(QStringLiteral("Exec=\"/opt/a\\\\\\\\b/t\" \n")));
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QString(), QString());
    EXPECT_FALSE(QFile::exists(Entry()));
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QString(), QString());
    EXPECT_FALSE(QFile::exists(Entry()));
}

TEST_F(Autostart, LeavesAnEntryThatIsAlreadyRight) {
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QStringLiteral("/opt/t"), QString());
    QFile lvFile(Entry());
    ASSERT_TRUE(lvFile.open(QIODevice::Append));
    lvFile.write("X-Local=kept\n");
    lvFile.close();
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QStringLiteral("/opt/t"), QString());
    EXPECT_TRUE(EntryText().contains(QStringLiteral("X-Local=kept")));
}

TEST_F(Autostart, OnlyTheInstalledProgramStartsWithTheSession) {
    const QString lvInstalled = QStringLiteral("/opt/shed/tallyboard");
    const QString lvEntry = AutostartEntryFilename(QStringLiteral("tallyboard"));
    SetToAutoLoad(true, lvInstalled, false);
    EXPECT_TRUE(QFile::exists(lvEntry));
    SetToAutoLoad(true, lvInstalled, true);
    EXPECT_FALSE(QFile::exists(lvEntry)) << "never from a development run";
    SetToAutoLoad(true, lvInstalled, false);
    SetToAutoLoad(false, lvInstalled, false);
    EXPECT_FALSE(QFile::exists(lvEntry)) << "the setting off removes it";
    SetToAutoLoad(true, QStringLiteral("/opt/shed/tallyboard_tests"), false);
    EXPECT_FALSE(QFile::exists(AutostartEntryFilename(QStringLiteral("tallyboard_tests"))));
}

} // namespace
