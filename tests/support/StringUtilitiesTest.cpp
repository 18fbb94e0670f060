#include "app/CommandLine.h"
#include "support/ApplicationsConstants.h"
#include "support/GeneralLibrary.h"
#include "support/StringConversions.h"
#include "support/WindowsInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(StringConversions, CopyAndDeleteToPossibleChar) {
    EXPECT_EQ(CopyToPossibleChar(QStringLiteral("key=value=x"), u'='), QStringLiteral("key"));
    EXPECT_EQ(DeleteToPossibleChar(QStringLiteral("key=value=x"), u'='), QStringLiteral("value=x"));
    EXPECT_EQ(CopyToPossibleChar(QStringLiteral("no char"), u'='), QStringLiteral("no char"));
    EXPECT_EQ(DeleteToPossibleChar(QStringLiteral("no char"), u'='), QStringLiteral("no char"));
    EXPECT_TRUE(IfThen(true, true, false));
    EXPECT_FALSE(IfThen(false, true, false));
}

TEST(StringConversions, RightJustifyAndTrimlen) {
    EXPECT_EQ(RightJustify(7, 3), QStringLiteral("  7"));
    EXPECT_EQ(RightJustify(12345, 3), QStringLiteral("345"));
    EXPECT_EQ(RightJustify(-5, 4), QStringLiteral("  -5"));
    EXPECT_EQ(Trimlen(QStringLiteral("ab  ")), 2);
    EXPECT_EQ(Trimlen(QStringLiteral("   ")), 0);
    EXPECT_EQ(Trimlen(QStringLiteral(" a")), 2);
}

TEST(StringConversions, FileNameCleaning) {
    const std::pair<const char*, const char*> lvCases[] = {
        {"/home/shed/Reports/Tea: Dec #1.csv", "/home/shed/Reports/Tea- Dec -1-csv"},
        {"/news/Hello @ shed?.html", "/news/Hello - shed-.html"},
        {"/mail/Re: a.b.EML", "/mail/Re- a-b.EML"},
        {"plain name", "plain name"},
        {"a<b>c|d\"e*f$g+h%i!j`k&l'm{n}o=p\\q", "a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q"},
        {"/only.folder/name", "/only.folder/name"},
    };
    for (const auto& [lvIn, lvOut] : lvCases) {
        QString lvName = QString::fromUtf8(lvIn);
        RemoveDirectoryCharsFromFilename(lvName);
        EXPECT_EQ(lvName, QString::fromUtf8(lvOut)) << lvIn;
    }
}

TEST(WindowsInfo, ScalingIsForA125PercentDesign) {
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
    EXPECT_FALSE(IsDevelopmentRun(QStringLiteral("/opt/tallyboard/tallyboard"), QString(), false))
        << "an empty prefix never matches";
    EXPECT_TRUE(IsDevelopmentRun(QStringLiteral("/opt/tallyboard/tallyboard"), QString(), true));
    EXPECT_FALSE(DEVELOPMENT_RUN()) << "normal builds are not development runs";
    EXPECT_TRUE(ExecutablePath().endsWith(QStringLiteral("tallyboard_tests")));
}

TEST(CommandLineTest, HomeAndRestart) {
    const QString lvExeFolder = QStringLiteral("/opt/tallyboard");
    CommandLine lvPlain = ParseCommandLine({QStringLiteral("tallyboard")}, lvExeFolder);
    EXPECT_EQ(lvPlain.HomeDirectory, QStringLiteral("/opt/tallyboard/"));
    EXPECT_FALSE(lvPlain.Restart);

    CommandLine lvBoth = ParseCommandLine({QStringLiteral("tallyboard"), QStringLiteral("/RESTART"),
                                           QStringLiteral("--home"), QStringLiteral("/srv/shed")},
                                          lvExeFolder);
    EXPECT_TRUE(lvBoth.Restart);
    EXPECT_EQ(lvBoth.HomeDirectory, QStringLiteral("/srv/shed/"));
    EXPECT_TRUE(lvBoth.Error.isEmpty());

    EXPECT_FALSE(
        ParseCommandLine({QStringLiteral("tallyboard"), QStringLiteral("--bogus")}, lvExeFolder)
            .Error.isEmpty());
    EXPECT_FALSE(
        ParseCommandLine({QStringLiteral("tallyboard"), QStringLiteral("--home")}, lvExeFolder)
            .Error.isEmpty());
}

} // namespace
