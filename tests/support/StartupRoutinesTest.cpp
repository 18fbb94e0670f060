/*
 * Checks the desktop entry that starts the program with the session: its place, its text, its
 * quoting and when it is removed. The fixture points XDG_CONFIG_HOME at a temporary folder, so no
 * test touches the user's own entries. SetProgramToAutoStart is tested with a program and
 * arguments given directly, and SetToAutoLoad with the rules on which program may start and with
 * its home folder. ExecArguments reads an Exec line back the way a desktop does, so the last test
 * compares the arguments that arrive and not the escaped text.
 */
#include "support/StartupRoutines.h"
#include "kiosk/AutoLoad.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Autostart : public ::testing::Test {
protected:
    Autostart() {
        // The old value is kept for the destructor, because the environment is shared by all the
        // tests in the process.
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FConfig.path()));
    }
    ~Autostart() override { qputenv("XDG_CONFIG_HOME", FOldConfig); }

    QString Entry() const { return AutostartEntryFilename(QStringLiteral("Tallyboard")); }
    // The default is the lower-case name that the SetToAutoLoad tests use, whereas Entry gives the
    // capital one. File names here are case-sensitive, so the two are different entries. A missing
    // entry reads as an empty string.
    QString EntryText(const QString& pvName = QStringLiteral("tallyboard")) const {
        QFile lvFile(AutostartEntryFilename(pvName));
        return lvFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lvFile.readAll()) : QString();
    }

    QTemporaryDir FConfig;
    QByteArray FOldConfig;
};

TEST_F(Autostart, WritesAnEntryThatStartsTheProgram) {
    SetProgramToAutoStart(QStringLiteral("Tallyboard"),
                          QStringLiteral("/opt/shed kiosk/tallyboard"), QString());
    EXPECT_EQ(Entry(), FConfig.path() + QStringLiteral("/autostart/Tallyboard.desktop"));
    // The space after the closing quote stays even when there are no arguments.
    EXPECT_EQ(EntryText(QStringLiteral("Tallyboard")),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=Tallyboard\n"
                             "Exec=\"/opt/shed kiosk/tallyboard\" \n"));

    const QString lvValidator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The validator is an extra check, made only where the tool is installed.
    if (!lvValidator.isEmpty()) {
        QProcess lvValidate;
        lvValidate.start(lvValidator, {Entry()});
        ASSERT_TRUE(lvValidate.waitForFinished(10000));
        EXPECT_EQ(lvValidate.exitCode(), 0) << lvValidate.readAllStandardOutput().toStdString();
    }
}

TEST_F(Autostart, QuotesCharactersTheShellWouldTakeAndRemovesTheEntry) {
    // Inside the quotes a backslash goes before each double quote, dollar sign, backtick and
    // backslash. The argument /RESTART follows as it is, outside the quotes.
    EXPECT_EQ(AutostartExecValue(QStringLiteral("/opt/a\"b$c`d\\e/t"), QStringLiteral("/RESTART")),
              QStringLiteral("\"/opt/a\\\"b\\$c\\`d\\\\e/t\" /RESTART"));
    // A percent sign begins a field code in an Exec line, so a real one is doubled.
    EXPECT_EQ(AutostartExecValue(QStringLiteral("/opt/100%/t"), QString()),
              QStringLiteral("\"/opt/100%%/t\" "));

    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QStringLiteral("/opt/a\\b/t"), QString());
    // In the file one backslash becomes four: quoting makes it two, and the escaping of string
    // values doubles each again. AutostartExecValue above shows the first step only.
    EXPECT_TRUE(EntryText(QStringLiteral("Tallyboard"))
                    .contains(QStringLiteral("Exec=\"/opt/a\\\\\\\\b/t\" \n")));
    // An empty program name removes the entry; doing so again with no entry there must do no harm.
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QString(), QString());
    EXPECT_FALSE(QFile::exists(Entry()));
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QString(), QString());
    EXPECT_FALSE(QFile::exists(Entry()));
}

TEST_F(Autostart, LeavesAnEntryThatIsAlreadyRight) {
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QStringLiteral("/opt/t"), QString());
    QFile lvFile(Entry());
    ASSERT_TRUE(lvFile.open(QIODevice::Append));
    // The added line is a marker: writing the entry anew would lose it, so finding it later shows
    // that the file was left alone.
    lvFile.write("X-Local=kept\n");
    lvFile.close();
    SetProgramToAutoStart(QStringLiteral("Tallyboard"), QStringLiteral("/opt/t"), QString());
    EXPECT_TRUE(EntryText(QStringLiteral("Tallyboard")).contains(QStringLiteral("X-Local=kept")));
}

TEST_F(Autostart, OnlyTheInstalledProgramStartsWithTheSession) {
    const QString lvInstalled = QStringLiteral("/opt/shed/tallyboard");
    const QString lvEntry = AutostartEntryFilename(QStringLiteral("tallyboard"));
    const QString lvHome = QStringLiteral("/srv/shed/");
    SetToAutoLoad(true, lvInstalled, lvHome, false);
    EXPECT_TRUE(QFile::exists(lvEntry));
    // An entry already exists at this point, so a development run does more than write none: it
    // removes the one there.
    SetToAutoLoad(true, lvInstalled, lvHome, true);
    EXPECT_FALSE(QFile::exists(lvEntry)) << "never from a development run";
    // Puts the entry back, so that the next call has something to remove.
    SetToAutoLoad(true, lvInstalled, lvHome, false);
    SetToAutoLoad(false, lvInstalled, lvHome, false);
    EXPECT_FALSE(QFile::exists(lvEntry)) << "the setting off removes it";
    // The setting is on and this is no development run, so only the program's name can keep the
    // entry from being made.
    SetToAutoLoad(true, QStringLiteral("/opt/shed/tallyboard_tests"), lvHome, false);
    EXPECT_FALSE(QFile::exists(AutostartEntryFilename(QStringLiteral("tallyboard_tests"))));
}

// The arguments a desktop reads from an entry's Exec line: the string
// escapes first, then the quoting of each argument, then "%%".
QStringList ExecArguments(const QString& pvEntryText) {
    QString lvExec;
    for (const QString& lvLine : pvEntryText.split(QLatin1Char('\n'))) {
        if (lvLine.startsWith(QLatin1String("Exec="))) {
            lvExec = lvLine.mid(5);
        }
    }
    QString lvUnescaped;
    // First pass, for the string escapes: each backslash is dropped and the character after it
    // kept, so four backslashes become two.
    for (qsizetype i = 0; i < lvExec.size(); ++i) {
        if (lvExec.at(i) == u'\\' && i + 1 < lvExec.size()) {
            ++i;
        }
        lvUnescaped += lvExec.at(i);
    }
    QStringList lvArguments;
    QString lvCurrent;
    bool lvQuoted = false;
    bool lvAny = false;
    for (qsizetype i = 0; i < lvUnescaped.size(); ++i) {
        const QChar lvChar = lvUnescaped.at(i);
        // Second pass: inside quotes a backslash hands over the next character as it is, so the
        // two left become one and an escaped quote does not end the argument.
        if (lvQuoted && lvChar == u'\\' && i + 1 < lvUnescaped.size()) {
            lvCurrent += lvUnescaped.at(++i);
        } else if (lvChar == u'"') {
            lvQuoted = !lvQuoted;
            // Remembers that quotes were seen, so that an empty pair still counts as an argument.
            lvAny = true;
        } else if (lvChar == u' ' && !lvQuoted) {
            // Several spaces in a row, or one at the end, add no empty arguments.
            if (lvAny || !lvCurrent.isEmpty()) {
                lvArguments.append(lvCurrent.replace(QStringLiteral("%%"), QStringLiteral("%")));
            }
            lvCurrent.clear();
            lvAny = false;
        } else {
            lvCurrent += lvChar;
        }
    }
    // The last argument has no space after it to end it.
    if (lvAny || !lvCurrent.isEmpty()) {
        lvArguments.append(lvCurrent.replace(QStringLiteral("%%"), QStringLiteral("%")));
    }
    return lvArguments;
}

TEST_F(Autostart, TheEntryStartsTheKioskWithItsOwnHomeFolder) {
    // The second home has spaces, quotes, a dollar sign and a percent sign, and the third case has
    // backslashes and a backtick, so each escaping rule is gone through there and back.
    const struct {
        const char* Executable;
        const char* Home;
    } CASES[] = {
        {"/opt/shed/tallyboard", "/srv/shed/"},
        {"/opt/my shed/tallyboard", "/home/pat/Shed \"Riverside\" $HOME 100%/"},
        {"/opt/a\\b/tallyboard", "/srv/back\\slash`tick/"},
    };
    for (const auto& lvCase : CASES) {
        const QString lvExecutable = QString::fromUtf8(lvCase.Executable);
        const QString lvHome = QString::fromUtf8(lvCase.Home);
        SetToAutoLoad(true, lvExecutable, lvHome, false);
        const QStringList lvArguments = ExecArguments(EntryText());
        // The home arrives without its closing slash: "/srv/shed/" is passed on as "/srv/shed".
        EXPECT_EQ(lvArguments,
                  (QStringList{lvExecutable, QStringLiteral("--home"), lvHome.chopped(1)}))
            << EntryText().toStdString();
        const QString lvValidator =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (!lvValidator.isEmpty()) {
            QProcess lvValidate;
            lvValidate.start(lvValidator, {AutostartEntryFilename(QStringLiteral("tallyboard"))});
            ASSERT_TRUE(lvValidate.waitForFinished(10000));
            EXPECT_EQ(lvValidate.exitCode(), 0) << lvValidate.readAllStandardOutput().toStdString();
        }
    }
}

} // namespace
