// Every report computed on a small register written by hand
// (tests/fixtures/reports), its CSV compared with files worked out by hand
// from the reports' rules: tea money, charged days beyond bought + 2, a
// purchase at 15:00 on the month's last day, a day counted once however many
// log-ins, the third-Wednesday lunch, a member who never logged in, a session
// over the night summer time ends.
#include "attendance/Attendance.h"
#include "fakes/FakeClock.h"
#include "fakes/FakePrinters.h"
#include "register/MemberRegister.h"
#include "register/SettingsFile.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/DateTime.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The whole part counts days from 30 December 1899 and the fraction is the time of day, so NOW + 1
// is noon tomorrow. Keep it equal to the moment in FClock.
constexpr TDateTime NOW = 46370.5; // Monday 14 December 2026, 12:00

QByteArray Bytes(const QString& pvPath) {
    QFile lvFile(pvPath);
    EXPECT_TRUE(lvFile.open(QIODevice::ReadOnly)) << pvPath.toStdString();
    return lvFile.readAll();
}

// Each test gets a temporary home with its own copy of the register and settings, so it may change
// them freely. Tests start a report through StartReport, close it with PrinterClose and only then
// read its file or page.
class Reports : public ::testing::Test {
protected:
    // FIni is given its path before the file exists; the body copies the files first and reads
    // them after that.
    Reports() : FIni(Home() + QStringLiteral("Tallyboard.ini")), FRegister(FSettings, Home()) {
        for (const char* lvName : {"MembersData.dat", "Tallyboard.ini"}) {
            QFile::copy(QStringLiteral(TALLYBOARD_FIXTURES "/reports/") + QLatin1String(lvName),
                        Home() + QLatin1String(lvName));
        }
        // The settings are loaded before the register, which was constructed with FSettings and
        // reads the members under them.
        LoadFromIni(FIni, FSettings, FRegister);
        FRegister.LoadFromDisk();
        // The print settings are shared by the whole program, so they return to their defaults
        // before the values for this test go in.
        ResetPrintSystemSettings();
        PrintSystemSettings().Printers = &FPrinters;
        PrintSystemSettings().CloseWaitMs = 0;
        PrintSystemSettings().PrintSystemUseIntelligentFF = true;
        PrintSystemSettings().PrintSystemFileOutputDirectory = Home() + QStringLiteral("out");
    }
    // The settings point at FPrinters, a member that is destroyed right after this body, so they
    // must let go of it here.
    ~Reports() override { ResetPrintSystemSettings(); }

    // The path ends in a slash, and callers append names without adding one.
    QString Home() const { return FHome.path() + QLatin1Char('/'); }

    // The report written to CSV; the file's bytes.
    QByteArray Csv(const TReportChoice& pvChoice) {
        std::unique_ptr<TPrintSystem> lvSystem =
            StartReport(pvChoice, QStringLiteral("C"), FRegister, FSettings, NOW);
        EXPECT_TRUE(lvSystem);
        // EXPECT does not stop the function, so a report that did not start returns here before
        // the pointer is used.
        if (!lvSystem) {
            return QByteArray();
        }
        lvSystem->PrinterClose(true);
        return Bytes(lvSystem->OutputFilename);
    }

    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(12, 0))};
    // Members are built in the order they are declared. FHome must stand before FIni and
    // FRegister, which take their paths from Home(), and FSettings before FRegister.
    QTemporaryDir FHome;
    TSettings FSettings;
    TIniFile FIni;
    TMemberRegister FRegister;
    ImagePrinters FPrinters;
};

TEST_F(Reports, EachReportsCsvIsWhatTheRulesGiveByHand) {
    // The choices are filled by position, the fourth value being the font size, and values left
    // out take their defaults. Inserting a field in the middle of TReportChoice would shift these
    // without an error wherever the types agree.
    const struct {
        const char* Expected;
        TReportChoice Choice;
    } CASES[] = {
        {"tea-month.csv", {TReportKind::TotalTeaMoney, EncodeDate(2026, 11, 20)}},
        {"paid-in-advance.csv", {TReportKind::PaidInAdvance}},
        {"last-logon.csv", {TReportKind::LastLogonOnDay, 0, NOW}},
        {"logged-in-now.csv", {TReportKind::LoggedInNow}},
        {"last-active.csv", {TReportKind::LastActive, 0, 0, 14}},
        {"attendance.csv", {TReportKind::Attendance, 0, 0, 14, EncodeDate(2026, 7, 1)}},
        {"log-history.csv", {TReportKind::LogHistory, 0, 0, 14, 0, 1}},
        {"first-aid.csv", {TReportKind::FirstAid, 0, 0, 14, 0, 0, true}},
        {"bar-codes.csv", {TReportKind::BarCodes}},
        {"access-codes.csv", {TReportKind::AccessCodes}},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Expected);
        const QByteArray lvExpected =
            Bytes(QStringLiteral(TALLYBOARD_FIXTURES "/reports/") + QLatin1String(lvCase.Expected));
        const QByteArray lvActual = Csv(lvCase.Choice);
        EXPECT_EQ(lvActual, lvExpected) << "got:\n" << lvActual.toStdString();
    }
}

TEST_F(Reports, TheOfferedReportsFollowTheSettings) {
    // Each change is made to a fresh copy, so the calls below do not add up and FSettings stays as
    // loaded.
    const auto lvWithout = [this](auto pvChange) {
        TSettings lvSettings = FSettings;
        pvChange(lvSettings);
        return AvailableReports(lvSettings);
    };
    EXPECT_EQ(AvailableReports(FSettings).size(), 10);
    // A report's place in the list depends on the settings, so a position must be looked up in
    // this list and not taken as the kind itself.
    EXPECT_EQ(lvWithout([](TSettings& s) { s.uvTeaMoneyPerDay = 0; }).value(0),
              TReportKind::LastLogonOnDay)
        << "no tea reports with tea money off; the others move up";
    EXPECT_FALSE(lvWithout([](TSettings& s) {
                     s.uvAccessFilename.clear();
                 }).contains(TReportKind::AccessCodes));
    EXPECT_FALSE(
        lvWithout([](TSettings& s) { s.uvUseFirstAid = false; }).contains(TReportKind::FirstAid));
}

TEST_F(Reports, IncludingUnfinancialMembersAddsThemToTheFilteredReports) {
    TReportChoice lvChoice{TReportKind::BarCodes};
    lvChoice.IncludeUnfinancial = true;
    const QString lvCodes = QString::fromUtf8(Csv(lvChoice));
    // The name is quoted because it holds a space. The comma after the number makes sure the whole
    // field is 1004 and not the start of a longer one.
    EXPECT_TRUE(lvCodes.contains(QStringLiteral("\"Dot Dunn\",1004,")));
    EXPECT_TRUE(lvCodes.contains(QStringLiteral("\"Fay Ford\",1006,")));
}

// A report made as of a past moment leaves out the visits after it, as its
// chart does: a visit tomorrow changes nothing in today's attendance.
TEST_F(Reports, TheAttendanceAsOfAMomentCountsNothingAfterIt) {
    const TReportChoice lvChoice{TReportKind::Attendance, 0, 0, 14, EncodeDate(2026, 7, 1)};
    const QByteArray lvBefore = Csv(lvChoice);
    for (int m = 1; m <= FRegister.MemberCount(); ++m) {
        // A log-in is stored as a positive time and a log-out as a negative one. This pair is a
        // visit tomorrow from 12:00 to 14:24, since 0.1 of a day is 2 hours 24 minutes.
        AppendLogEntry(FRegister, m, NOW + 1, LOG_BY_MOUSE);
        AppendLogEntry(FRegister, m, -(NOW + 1.1), LOG_BY_MOUSE);
    }
    EXPECT_EQ(Csv(lvChoice), lvBefore);
}

// In the text form a long name moves its column for every row: each row's
// card number starts at the same place.
TEST_F(Reports, TheTextFormKeepsItsColumnsOnEveryRow) {
    // This first name has 22 letters, so one row alone pushes the card column to the right.
    FRegister.uvMembersFirstNames.SetValue(2, QStringLiteral("Bartholomew-Maximilian"));
    std::unique_ptr<TPrintSystem> lvSystem = StartReport(
        TReportChoice{TReportKind::BarCodes}, QStringLiteral("D"), FRegister, FSettings, NOW);
    ASSERT_TRUE(lvSystem);
    lvSystem->PrinterClose(true);
    const QStringList lvLines =
        QString::fromUtf8(Bytes(lvSystem->OutputFilename)).split(QStringLiteral("\r\n"));
    QList<int> lvCardColumns;
    for (const QString& lvLine : lvLines) {
        // The pattern takes a number from 1000 to 1099 that stands alone, with a space before it.
        // Group 1 leaves that space out, so its start is the column of the first digit.
        const QRegularExpressionMatch lvCard =
            QRegularExpression(QStringLiteral(" (10\\d\\d)(\\s|$)")).match(lvLine);
        // An alternate card is shown further in, on a line of its own.
        if (lvCard.hasMatch() && !lvLine.endsWith(QStringLiteral("Alternate Bar Code"))) {
            lvCardColumns.append(int(lvCard.capturedStart(1)));
        }
    }
    // With fewer rows the comparison below would prove little, and first() must not be called on
    // an empty list.
    ASSERT_GE(lvCardColumns.size(), 3) << lvLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(std::count(lvCardColumns.begin(), lvCardColumns.end(), lvCardColumns.first()),
              lvCardColumns.size())
        << lvLines.join(QLatin1Char('\n')).toStdString();
}

// Names sort as the member list sorts them, whatever their case.
TEST_F(Reports, TheAccessCodesSortNamesWithoutRegardToCase) {
    // Sorting by character code would put "Tom" before "adam", as capitals come first, and
    // register order would put "ivy" first. Only a sort that ignores case gives adam, ivy, Tom.
    for (const auto& [lvMember, lvFirst] :
         {std::pair{1, QStringLiteral("ivy")}, std::pair{2, QStringLiteral("Tom")},
          std::pair{3, QStringLiteral("adam")}}) {
        FRegister.uvMembersFirstNames.SetValue(lvMember, lvFirst);
        // All three get the same status and access, so nothing but the name tells them apart.
        FRegister.uvMembersStatus.SetValue(lvMember, STATUS_FULL);
        FRegister.uvMembersAccess.SetValue(lvMember, 2);
    }
    const QString lvCodes = QString::fromUtf8(Csv(TReportChoice{TReportKind::AccessCodes}));
    // The quote in front and the space behind tie the match to a whole first name at the start of
    // a field.
    const qsizetype lvAdam = lvCodes.indexOf(QStringLiteral("\"adam "));
    const qsizetype lvIvy = lvCodes.indexOf(QStringLiteral("\"ivy "));
    const qsizetype lvTom = lvCodes.indexOf(QStringLiteral("\"Tom "));
    // Only this position needs its own check: if another name were missing, its -1 would fail the
    // comparisons that follow.
    ASSERT_GE(lvAdam, 0) << lvCodes.toStdString();
    EXPECT_LT(lvAdam, lvIvy);
    EXPECT_LT(lvIvy, lvTom) << lvCodes.toStdString();
}

TEST_F(Reports, AReportOnTheScreenHasItsHeadingAndRowsOnThePage) {
    for (const TReportKind lvKind : AvailableReports(FSettings)) {
        // One choice with all its values set serves each kind of report in the list.
        TReportChoice lvChoice{lvKind, NOW, NOW, 14, EncodeDate(2026, 7, 1), 1, true};
        std::unique_ptr<TPrintSystem> lvSystem =
            StartReport(lvChoice, QStringLiteral("S"), FRegister, FSettings, NOW);
        ASSERT_TRUE(lvSystem);
        lvSystem->PrinterClose(true);
        const QImage& lvPage = lvSystem->PageImage();
        int lvDark = 0;
        // Heading and first rows lie in the top quarter of the page, so only that part is
        // searched. An empty page gives 0 dark pixels, and the limit of 500 asks for more than a
        // few specks.
        for (int y = 0; y < lvPage.height() / 4; ++y) {
            for (int x = 0; x < lvPage.width(); ++x) {
                lvDark += qGray(lvPage.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        EXPECT_GT(lvDark, 500) << int(lvKind);
    }
}

TEST_F(Reports, APreviewLeftOpenKeepsItsOwnFontsAndHeadingsWhateverIsPrintedAfter) {
    TReportChoice lvSmall{TReportKind::BarCodes, NOW, NOW, 10, EncodeDate(2026, 7, 1), 1, true};
    std::unique_ptr<TPrintSystem> lvOpen =
        StartReport(lvSmall, QStringLiteral("S"), FRegister, FSettings, NOW);
    ASSERT_TRUE(lvOpen);
    lvOpen->PrinterClose(true);
    // PageImage() returns a reference to the system's own picture, which is drawn anew below, so a
    // separate copy is kept.
    const QImage lvFirstDrawing = lvOpen->PageImage().copy();

    TReportChoice lvLarge = lvSmall;
    lvLarge.Kind = TReportKind::Attendance;
    lvLarge.FontSize = 16;
    // A report can be given settings of its own. This copy changes the output folder for the later
    // report alone, and the last check shows that the shared settings still name "out".
    TPrintSystemSettings lvPrint = PrintSystemSettings();
    lvPrint.PrintSystemFileOutputDirectory = Home() + QStringLiteral("elsewhere");
    std::unique_ptr<TPrintSystem> lvLater =
        StartReport(lvLarge, QStringLiteral("S"), FRegister, FSettings, NOW, QString(), lvPrint);
    ASSERT_TRUE(lvLater);
    lvLater->PrinterClose(true);

    // Page 1 is drawn again after the other report has run with another size and heading, so
    // anything the two shared would change the picture.
    lvOpen->PreviewPrintout(1);
    EXPECT_EQ(lvOpen->PageImage(), lvFirstDrawing) << "redrawn as it was first drawn";
    EXPECT_EQ(lvOpen->Settings().PrintSystemDefaultFont.Size, 10);
    EXPECT_EQ(lvLater->Settings().PrintSystemDefaultFont.Size, 16);
    // The program's defaults are never written by a report.
    EXPECT_EQ(PrintSystemSettings().PrintSystemDefaultFont, TPrintFont());
    EXPECT_FALSE(PrintSystemSettings().PrintSystemHeadingProc);
    EXPECT_EQ(PrintSystemSettings().PrintSystemFileOutputDirectory, Home() + QStringLiteral("out"));
}

TEST_F(Reports, ANumberWiderThanItsColumnKeepsEveryDigitOnThePage) {
    // 120 members who each came on 90 Mondays: 10,800 Monday visits, and
    // row numbers past 99 in the list of the last active.
    TSettings lvSettings = FSettings;
    // This register is not loaded from disk, so it holds just the members written below and the
    // counts can be worked out.
    TMemberRegister lvRegister(lvSettings, Home());
    // 3 March 2025 is a Monday and 0.375 of a day is 09:00. The 90th Monday is 16 November 2026,
    // still before NOW, so none of the visits is left out as future.
    const TDateTime lvFirstMonday = EncodeDate(2025, 3, 3) + 0.375;
    for (int m = 1; m <= 120; ++m) {
        lvRegister.uvMembersFirstNames.SetValue(m, QStringLiteral("First%1").arg(m));
        lvRegister.uvMembersLastNames.SetValue(m, QStringLiteral("Last%1").arg(m));
        lvRegister.uvMembersBarCode.SetValue(m, 1000 + m);
        for (int w = 0; w < 90; ++w) {
            // Times are numbered from 1 in pairs: week 0 uses places 1 and 2, week 89 places 179
            // and 180. Each visit lasts a quarter of a day, from 09:00 to 15:00.
            lvRegister.uvMembersTimes.SetValue(m, 2 * w + 1, lvFirstMonday + 7 * w);
            lvRegister.uvMembersTimes.SetValue(m, 2 * w + 2, -(lvFirstMonday + 7 * w + 0.25));
        }
    }
    auto lvText = [&](const TReportChoice& pvChoice) {
        std::unique_ptr<TPrintSystem> lvSystem =
            StartReport(pvChoice, QStringLiteral("D"), lvRegister, lvSettings, NOW);
        EXPECT_TRUE(lvSystem);
        lvSystem->PrinterClose(true);
        return QString::fromUtf8(Bytes(lvSystem->OutputFilename));
    };
    // The period starts before the first visit, so all 10,800 belong to it. A number cut to four
    // digits would not contain the full figure.
    const QString lvAttendance =
        lvText({TReportKind::Attendance, 0, 0, 14, EncodeDate(2025, 1, 1)});
    EXPECT_TRUE(lvAttendance.contains(QStringLiteral("10800")))
        << lvAttendance.right(600).toStdString();
    const QString lvLastActive = lvText({TReportKind::LastActive, 0, 0, 14});
    for (const char* lvRow : {"100", "120"}) {
        // The number must open a line and be followed by something other than a digit. 100 is the
        // first row number with three digits and 120 the last row.
        EXPECT_TRUE(lvLastActive.contains(QRegularExpression(
            QStringLiteral("(^|\\n)\\s*") + QLatin1String(lvRow) + QStringLiteral("\\D"))))
            << lvRow;
    }
}

// A filler splits no day and loses no session; a visit on a day the shed is
// closed counts under "Other", so the day columns add up to the total days
// and to the grand total.
TEST_F(Reports, AFillerInAHistoryNeitherSplitsADayNorLosesASession) {
    TSettings lvSettings = FSettings;
    TMemberRegister lvRegister(lvSettings, Home());
    const TDateTime lvMonday = EncodeDate(2026, 11, 30);
    const struct {
        const char* Name;
        QList<double> Times;
    } MEMBERS[] = {
        // Monday 09:00-12:00, a filler, Monday 13:00-14:30: one day, 4h 30m.
        {"Fay",
         {lvMonday + 0.375, -(lvMonday + 0.5), 0, lvMonday + 13 / 24.0, -(lvMonday + 14.5 / 24.0)}},
        // A history that starts with a log-out: its first log-in is Monday's.
        {"Gus", {-(lvMonday - 7 + 0.5), lvMonday + 0.375, -(lvMonday + 0.5)}},
        // Monday, and Tuesday when the shed is closed.
        {"Hal", {lvMonday + 0.375, -(lvMonday + 0.5), lvMonday + 1.375, -(lvMonday + 1.5)}},
    };
    int m = 0;
    for (const auto& lvMember : MEMBERS) {
        ++m;
        lvRegister.uvMembersFirstNames.SetValue(m, QString::fromLatin1(lvMember.Name));
        lvRegister.uvMembersLastNames.SetValue(m, QStringLiteral("Hand"));
        lvRegister.uvMembersBarCode.SetValue(m, 1000 + m);
        // The list counts from 0 and the register's times from 1. The filler's 0 is stored as it
        // stands, in its place between the two sessions.
        for (int j = 0; j < lvMember.Times.size(); ++j) {
            lvRegister.uvMembersTimes.SetValue(m, j + 1, lvMember.Times[j]);
        }
    }
    std::unique_ptr<TPrintSystem> lvSystem =
        StartReport({TReportKind::Attendance, 0, 0, 14, EncodeDate(2026, 7, 1)},
                    QStringLiteral("C"), lvRegister, lvSettings, NOW);
    ASSERT_TRUE(lvSystem);
    lvSystem->PrinterClose(true);
    const QString lvCsv = QString::fromUtf8(Bytes(lvSystem->OutputFilename));
    // After the name come the days on Sunday, Monday, Wednesday, Saturday and Other, then the
    // hours and the total days. Gus's row is followed up to 30/11/2026, which must be his first
    // log-in and not the date of the stray log-out. Hal's two mornings of 3 hours make 6, with
    // Tuesday under Other.
    const char* const ROWS[] = {
        "\"Fay Hand\",\"   0\",\"   1\",\"   0\",\"   0\",\"   0\",\" 4h 30m\",\"   1\"",
        "\"Gus Hand\",\"   0\",\"   1\",\"   0\",\"   0\",\"   0\",\" 3h  0m\",\"   1\",3.0,\"   1\","
        "30/11/2026",
        "\"Hal Hand\",\"   0\",\"   1\",\"   0\",\"   0\",\"   1\",\" 6h  0m\",\"   2\"",
        // Sun, Mon, Wed, Sat, Other: 0 + 3 + 0 + 0 + 1 = 4 days = the grand total.
        "\"   0\",\"   3\",\"   0\",\"   0\",\"   1\"\r\n\"   4\"",
    };
    for (const char* lvRow : ROWS) {
        EXPECT_TRUE(lvCsv.contains(QString::fromLatin1(lvRow))) << lvRow << "\n" << lvCsv.toStdString();
    }
}

} // namespace
