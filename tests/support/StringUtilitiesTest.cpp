/*
 * Pins the helpers for text, file names, screen scaling and start-up to exact results. The text
 * helpers are called on literals, and CommaText is checked both for its exact output and by
 * reading it back through FieldsOfCommaText. The command line tests pass the executable's folder
 * in as an argument, so the choice of home directory can be tested without installing anything.
 * The last test changes XDG_DATA_HOME for the whole process and has to put it back.
 */
#include "kiosk/CommandLine.h"
#include "support/ApplicationsConstants.h"
#include "support/GeneralLibrary.h"
#include "support/StringConversions.h"
#include "support/WindowsInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StringConversions, CopyAndDeleteToPossibleChar) {
    // The cut is at the first '=': "key" lies before it and "value=x" after it, so a value may
    // hold the character itself. Without one, both helpers return the whole text.
    EXPECT_EQ(CopyToPossibleChar(QStringLiteral("key=value=x"), u'='), QStringLiteral("key"));
    EXPECT_EQ(DeleteToPossibleChar(QStringLiteral("key=value=x"), u'='), QStringLiteral("value=x"));
    EXPECT_EQ(CopyToPossibleChar(QStringLiteral("no char"), u'='), QStringLiteral("no char"));
    EXPECT_EQ(DeleteToPossibleChar(QStringLiteral("no char"), u'='), QStringLiteral("no char"));
    EXPECT_TRUE(IfThen(true, true, false));
    EXPECT_FALSE(IfThen(false, true, false));
}

TEST(StringConversions, RightJustifyAndTrimlen) {
    // The width is a minimum: 7 in width 3 gets two blanks, while 12345 stays whole. The minus
    // sign counts as a character, so -5 in width 4 gets two blanks as well.
    EXPECT_EQ(RightJustify(7, 3), QStringLiteral("  7"));
    EXPECT_EQ(RightJustify(12345, 3), QStringLiteral("12345")) << "never a digit lost";
    EXPECT_EQ(RightJustify(137100, 4), QStringLiteral("137100"));
    EXPECT_EQ(RightJustify(-5, 4), QStringLiteral("  -5"));
    EXPECT_EQ(Trimlen(QStringLiteral("ab  ")), 2);
    EXPECT_EQ(Trimlen(QStringLiteral("   ")), 0);
    EXPECT_EQ(Trimlen(QStringLiteral(" a")), 2);
}

// What CommaText writes reads back field for field.
TEST(StringConversions, CommaTextReadsBackItsFields) {
    // The third list holds the hard cases: "'=x" and "''+x" already start with an apostrophe, so
    // the reader must take off just the one the writer added, and "'plain" must keep its own.
    const QStringList FIELDS[] = {
        {QStringLiteral("Ann"), QStringLiteral("Adams, Jr"), QStringLiteral("Bob \"Chips\"")},
        {QStringLiteral(" "), QString(), QStringLiteral("T\u0101ne")},
        {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("+1+1"), QStringLiteral("@SUM(A1)"),
         QStringLiteral("-x"), QStringLiteral("'=x"), QStringLiteral("''+x"),
         QStringLiteral("'plain"), QStringLiteral("\tTab"), QStringLiteral("-12.50"),
         QStringLiteral("=")},
    };
    for (const QStringList& lvFields : FIELDS) {
        EXPECT_EQ(FieldsOfCommaText(CommaText(lvFields)), lvFields)
            << CommaText(lvFields).toStdString();
    }
}

// A cell a spreadsheet would run as a formula starts with "'" in the file;
// numbers, negative balances too, stay numbers.
TEST(StringConversions, ACellThatWouldBeAFormulaIsWrittenAsText) {
    // "-3.50" is a number and stays bare, while "-cmd" gets the apostrophe. "'=x" becomes "''=x",
    // so that reading back can tell it from a marked "=x".
    EXPECT_EQ(CommaText({QStringLiteral("=1+2"), QStringLiteral("+44 7700"), QStringLiteral("-cmd"),
                         QStringLiteral("@A1"), QStringLiteral("Ann"), QStringLiteral("-3.50"),
                         QStringLiteral("'=x")}),
              QStringLiteral("'=1+2,\"'+44 7700\",'-cmd,'@A1,Ann,-3.50,''=x"));
    EXPECT_EQ(CommaText({QStringLiteral("\tx")}), QStringLiteral("\"'\tx\""));
}

TEST(StringConversions, FileNameCleaning) {
    // Folders keep their characters, as "/only.folder/name" shows; the name after the last slash
    // is cleaned. The dot of ".csv" becomes "-", but those of ".html" and ".EML" stay.
    const std::pair<const char*, const char*> lvCases[] = {
        {"/home/shed/Reports/Tea: Dec #1.csv", "/home/shed/Reports/Tea- Dec -1-csv"},
        {"/news/Hello @ shed?.html", "/news/Hello - shed-.html"},
        {"/mail/Re: a.b.EML", "/mail/Re- a-b.EML"},
        {"plain name", "plain name"},
        {"a<b>c|d\"e*f$g+h%i!j`k&l'm{n}o=p\\q", "a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q"},
        {"/only.folder/name", "/only.folder/name"},
    };
    for (const auto& [lvIn, lvOut] : lvCases) {
        // The function changes its argument in place, so each case needs a string of its own.
        QString lvName = QString::fromUtf8(lvIn);
        RemoveDirectoryCharsFromFilename(lvName);
        EXPECT_EQ(lvName, QString::fromUtf8(lvOut)) << lvIn;
    }
}

TEST(WindowsInfo, ScalingIsForA125PercentDesign) {
    // Sizes are designed for 120 dots per inch and scaled by dpi / 120: 400 at 96 gives 400 * 0.8
    // = 320, at 144 it gives 480.
    EXPECT_EQ(AdjustforWindowsScaling(400, 96.0), 320);
    EXPECT_EQ(AdjustforWindowsScaling(400, 120.0), 400);
    EXPECT_EQ(AdjustforWindowsScaling(400, 144.0), 480);
    EXPECT_EQ(AdjustforWindowsScaling(300, 96.0), 240);
    EXPECT_EQ(AdjustforWindowsScaling(470, 96.0), 376);
    EXPECT_EQ(AdjustforWindowsScaling(7, 96.0), 6) << "5.6 rounds to 6";
    // The offscreen screen of the tests has 96 dots per inch.
    EXPECT_EQ(AdjustforWindowsScaling(400), 320);
}

TEST(ApplicationsConstants, DevelopmentRunRule) {
    const QString lvPrefix = QStringLiteral("/home/dev/tallyboard/build");
    EXPECT_TRUE(
        IsDevelopmentRun(QStringLiteral("/home/dev/tallyboard/build/tallyboard"), lvPrefix, false));
    EXPECT_FALSE(IsDevelopmentRun(QStringLiteral("/opt/tallyboard/tallyboard"), lvPrefix, false));
    // Any text starts with an empty prefix, so that case has to be ruled out separately. The third
    // argument set to true makes it a development run whatever the path.
    EXPECT_FALSE(IsDevelopmentRun(QStringLiteral("/opt/tallyboard/tallyboard"), QString(), false))
        << "an empty prefix never matches";
    EXPECT_TRUE(IsDevelopmentRun(QStringLiteral("/opt/tallyboard/tallyboard"), QString(), true));
    EXPECT_FALSE(DEVELOPMENT_RUN()) << "normal builds are not development runs";
    EXPECT_TRUE(ExecutablePath().endsWith(QStringLiteral("tallyboard_tests")));
}

TEST(CommandLineTest, HomeRestartKioskVersionAndHelp) {
    QTemporaryDir lvBuildFolder;
    const QString lvExeFolder = lvBuildFolder.path();
    CommandLine lvPlain = ParseCommandLine({QStringLiteral("tallyboard")}, lvExeFolder);
    EXPECT_EQ(lvPlain.HomeDirectory, lvExeFolder + QLatin1Char('/')) << "run where it was built";
    EXPECT_FALSE(lvPlain.Restart);
    EXPECT_FALSE(lvPlain.Kiosk);

    // The slash form in capitals is accepted next to the "--" form. "--home" takes the word after
    // it, and the closing slash is added, so callers can append file names directly.
    CommandLine lvAll = ParseCommandLine(
        {QStringLiteral("tallyboard"), QStringLiteral("/RESTART"), QStringLiteral("--home"),
         QStringLiteral("/srv/shed"), QStringLiteral("--kiosk"), QStringLiteral("--first-setup")},
        lvExeFolder);
    EXPECT_TRUE(lvAll.Restart);
    EXPECT_TRUE(lvAll.Kiosk);
    EXPECT_TRUE(lvAll.FirstSetup);
    EXPECT_FALSE(lvPlain.FirstSetup);
    EXPECT_EQ(lvAll.HomeDirectory, QStringLiteral("/srv/shed/"));
    EXPECT_TRUE(lvAll.Error.isEmpty());

    EXPECT_TRUE(
        ParseCommandLine({QStringLiteral("tallyboard"), QStringLiteral("--version")}, lvExeFolder)
            .ShowVersion);
    EXPECT_TRUE(
        ParseCommandLine({QStringLiteral("tallyboard"), QStringLiteral("--help")}, lvExeFolder)
            .ShowHelp);
    EXPECT_TRUE(ProgramVersionText().startsWith(QStringLiteral("tallyboard ")));
    // An unknown option and a "--home" without its value both come back as text in Error.
    EXPECT_FALSE(
        ParseCommandLine({QStringLiteral("tallyboard"), QStringLiteral("--bogus")}, lvExeFolder)
            .Error.isEmpty());
    EXPECT_FALSE(
        ParseCommandLine({QStringLiteral("tallyboard"), QStringLiteral("--home")}, lvExeFolder)
            .Error.isEmpty());
}

TEST(CommandLineTest, AnInstalledKioskKeepsItsFilesInTheUsersDataFolder) {
    QTemporaryDir lvData;
    const QByteArray lvOld = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(lvData.path()));
    const QString lvExpected = lvData.path() + QStringLiteral("/tallyboard/");
    EXPECT_EQ(
        ParseCommandLine({QStringLiteral("tallyboard")}, QStringLiteral("/usr/bin")).HomeDirectory,
        lvExpected);
    EXPECT_EQ(ParseCommandLine({QStringLiteral("tallyboard")}, QStringLiteral("/nonexistent/bin"))
                  .HomeDirectory,
              lvExpected)
        << "a folder it cannot write to";
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so isNull restores either state exactly.
    if (lvOld.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", lvOld);
    }
}

} // namespace
