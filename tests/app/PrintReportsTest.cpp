// "Print Reports" through its window: every report to every output, on the
// hand-written register of the report tests. The CSV files must be the very
// files worked out by hand; the preview's first page is looked at.
#include "app/MainWindowFixture.h"
#include "library/gxCheckBox.h"
#include "library/gxDateTimePick.h"
#include "reports/PrintSystemSettings.h"
#include "reports/ReportCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Drives the print command through its dialogs and checks what comes out on each output. SetUp
// puts a fixed register and a fixed clock in place before the start, so the output can be compared
// with stored files. Print installs a Responder that answers the dialogs while the menu command
// runs, and FDialogs keeps their titles in order for the tests to read afterwards. The REPORTS
// table feeds one loop through CSV file, text file, printer and preview; the other tests cover the
// drawing of the choices and the ways in which nothing is printed.
class PrintReports : public MainWindowFixture {
protected:
    void SetUp() override {
        // Both files go in before Boot. QFile::copy does not overwrite, so a file already in the
        // home of that name would fail the assertion.
        for (const char* lvName : {"MembersData.dat", "Tallyboard.ini"}) {
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(TALLYBOARD_FIXTURES "/reports/") + QLatin1String(lvName),
                            Home() + QLatin1String(lvName)));
        }
        // The expected files are compared byte for byte, so today's date must be the same in each
        // run.
        FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        ASSERT_NE(Boot(), nullptr);
        PrintSystemSettings().CloseWaitMs = 0; // no spooler to wait for
        // The command is refused unless the key combination is held; the last test releases Shift
        // alone and gets the error.
        FFakes.Keys->Control = true;
        FFakes.Keys->Shift = true;
        // The log history is printed for the chosen member, here Ann Adams, whose name is part of
        // the expected heading.
        ClickMember(1);
    }

    // The year is looked up by its text, the month by position: month 11 becomes index 10. A year
    // missing from the list gives index -1, which leaves the box with no choice. The day is not
    // touched.
    static void PickYearMonth(TgxDateTimePick* pvPick, int pvYear, int pvMonth) {
        pvPick->FYearComboBox->setCurrentIndex(
            pvPick->FYearComboBox->findText(QString::number(pvYear)));
        pvPick->FMonthComboBox->setCurrentIndex(pvMonth - 1);
    }

    // Runs "Print Reports" choosing the report and the output as a person
    // would; pvPreview looks at the preview when there is one.
    void Print(TReportKind pvKind, const QString& pvOutput,
               std::function<void(TCustomDialogForm&)> pvPreview = {}) {
        // The captures are copies because the Responder stays installed after Print returns and
        // answers later dialogs too, until another one replaces it.
        CustomDialogSettings().Responder = [this, pvKind, pvOutput,
                                            pvPreview](TCustomDialogForm& pvDialog) {
            // One entry for each dialog, as "title|heading". The selection window is entry 0 and a
            // message that follows it is entry 1.
            FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                            pvDialog.HeadingText().trimmed());
            if (pvDialog.windowTitle() == QLatin1String("Print Reports")) {
                auto* lvReport =
                    pvDialog.findChild<QRadioButton*>(QStringLiteral("Report%1").arg(int(pvKind)));
                // An ASSERT cannot be used in a lambda that returns a value, so the null case is
                // reported here and then skipped by hand.
                EXPECT_NE(lvReport, nullptr);
                if (lvReport) {
                    lvReport->setChecked(true);
                }
                pvDialog.findChild<QRadioButton*>(pvOutput)->setChecked(true);
                // Month, since-date and details are filled in whatever the report, so one path
                // serves the whole table. November 2026 is what puts "Nov 2026" in the tea money
                // heading.
                PickYearMonth(pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("TeaMonthPick")),
                              2026, 11);
                auto* lvSince = pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("SincePick"));
                PickYearMonth(lvSince, 2026, 7);
                lvSince->FDayComboBox->setCurrentIndex(0);
                pvDialog.findChild<TgxCheckBox*>(QStringLiteral("FullDetailsCheckBox"))
                    ->setChecked(true);
                return 1;
            }
            // Only the preview is handed to the callback; other dialogs, such as the "Report sent
            // to" message, are simply answered with 1, which is OK.
            if (pvDialog.windowTitle().endsWith(QLatin1String(" (Preview)")) && pvPreview) {
                pvPreview(pvDialog);
            }
            return 1;
        };
        Choose("PrintMenu");
    }

    // Opened without text mode, so line ends count in the comparison. A file that cannot be opened
    // fails the check and gives an empty array.
    QByteArray Expected(const QString& pvName) const {
        QFile lvFile(QStringLiteral(TALLYBOARD_FIXTURES "/reports/") + pvName);
        EXPECT_TRUE(lvFile.open(QIODevice::ReadOnly));
        return lvFile.readAll();
    }
};

// Heading is more than a label: it is the name of the .csv and .prn files, the name of the print
// job and a text looked for in the .prn file. "Logged on Now" gives "Logged on Now.csv", compared
// with logged-in-now.csv, and the job "Office|Logged on Now".
const struct {
    TReportKind Kind;
    const char* Heading;
    const char* Expected;
} REPORTS[] = {
    {TReportKind::TotalTeaMoney, "Total tea money for month (estimate only) Nov 2026",
     "tea-month.csv"},
    {TReportKind::PaidInAdvance, "Paid in Advance Tea Money", "paid-in-advance.csv"},
    {TReportKind::LastLogonOnDay, "Last Logon On Day", "last-logon.csv"},
    {TReportKind::LoggedInNow, "Logged on Now", "logged-in-now.csv"},
    {TReportKind::LastActive, "Members by Last Active Date", "last-active.csv"},
    {TReportKind::Attendance, "Attendance Statistics", "attendance.csv"},
    {TReportKind::LogHistory, "Member Log History for Ann Adams", "log-history.csv"},
    {TReportKind::FirstAid, "First Aid Statistics", "first-aid.csv"},
    {TReportKind::BarCodes, "Members Bar Codes", "bar-codes.csv"},
    {TReportKind::AccessCodes, "Machine Access Codes", "access-codes.csv"},
};

TEST_F(PrintReports, EveryReportGoesToEveryOutput) {
    const QString lvFolder = Home() + QStringLiteral("reports");
    QDir().mkpath(lvFolder);
    for (const auto& lvReport : REPORTS) {
        const QString lvHeading = QString::fromUtf8(lvReport.Heading);
        SCOPED_TRACE(lvReport.Heading);

        // Emptied for each report so that entry 1 below belongs to this report's CSV run.
        FDialogs.clear();
        FFakes.FileAnswers = {lvFolder};
        Print(lvReport.Kind, QStringLiteral("OutputCSV"));
        QFile lvCsv(lvFolder + QLatin1Char('/') + lvHeading + QStringLiteral(".csv"));
        ASSERT_TRUE(lvCsv.open(QIODevice::ReadOnly));
        EXPECT_EQ(lvCsv.readAll(), Expected(QString::fromUtf8(lvReport.Expected)));
        // value(1) gives an empty string when no second dialog came, so a missing message fails
        // the comparison instead of reading past the end.
        EXPECT_EQ(FDialogs.value(1),
                  QStringLiteral("Information|Report sent to ") + lvCsv.fileName());

        FFakes.FileAnswers = {lvFolder};
        Print(lvReport.Kind, QStringLiteral("OutputFile"));
        QFile lvText(lvFolder + QLatin1Char('/') + lvHeading + QStringLiteral(".prn"));
        ASSERT_TRUE(lvText.open(QIODevice::ReadOnly));
        EXPECT_TRUE(lvText.readAll().contains(lvHeading.toUtf8()));

        // With the list emptied first, the comparison also proves that exactly one job was sent.
        FFakes.Printers->Jobs.clear();
        Print(lvReport.Kind, QStringLiteral("OutputPrinter"));
        EXPECT_EQ(FFakes.Printers->Jobs, QStringList{QStringLiteral("Office|") + lvHeading});
        EXPECT_FALSE(FFakes.Printers->Pages.isEmpty());

        // The checks in the callback do not run if no preview opens; this flag turns that into a
        // failure.
        bool lvPreviewed = false;
        Print(lvReport.Kind, QStringLiteral("OutputScreen"), [&](TCustomDialogForm& pvPreview) {
            lvPreviewed = true;
            const QImage lvPage =
                pvPreview.findChild<QLabel*>(QStringLiteral("PrinterImage"))->pixmap().toImage();
            int lvDark = 0;
            // Counts dark pixels in the top fifth and middle third: on a page of 600 by 1000, rows
            // 0 to 199 and columns 200 to 399. An empty image counts 0 and fails.
            for (int y = 0; y < lvPage.height() / 5; ++y) {
                for (int x = lvPage.width() / 3; x < lvPage.width() * 2 / 3; ++x) {
                    lvDark += qGray(lvPage.pixel(x, y)) < 100 ? 1 : 0;
                }
            }
            EXPECT_GT(lvDark, 50) << "the heading in the middle at the top";
            EXPECT_FALSE(pvPreview.findChild<QWidget*>(QStringLiteral("HeadingPanel"))->isHidden());
        });
        EXPECT_TRUE(lvPreviewed);
    }
}

// White pixels inside a radio button's or check box's indicator, as drawn.
int WhiteInIndicator(QAbstractButton* pvButton) {
    QStyleOptionButton lvOption;
    lvOption.initFrom(pvButton);
    const bool lvRadio = qobject_cast<QRadioButton*>(pvButton) != nullptr;
    // The style gives the indicator's place in the button's own coordinates, which match the
    // grabbed image's pixels at a device pixel ratio of 1.
    const QRect lvIndicator = pvButton->style()->subElementRect(
        lvRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &lvOption,
        pvButton);
    const QImage lvDrawn = pvButton->grab().toImage();
    int lvWhite = 0;
    for (int y = lvIndicator.top(); y <= lvIndicator.bottom(); ++y) {
        for (int x = lvIndicator.left(); x <= lvIndicator.right(); ++x) {
            // The bounds test comes first because pixel() must not be asked for a point outside
            // the image.
            lvWhite += lvDrawn.rect().contains(x, y) && qGray(lvDrawn.pixel(x, y)) > 240;
        }
    }
    return lvWhite;
}

TEST_F(PrintReports, EveryChoiceInTheSelectionIsDrawnWhiteOnTheRedDialog) {
    CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
        const QList<QAbstractButton*> lvChoices = pvDialog.findChildren<QAbstractButton*>();
        int lvChecked = 0;
        for (QAbstractButton* lvChoice : lvChoices) {
            // The search also finds push buttons, which have no indicator to measure.
            if (!qobject_cast<QRadioButton*>(lvChoice) && !qobject_cast<QCheckBox*>(lvChoice)) {
                continue;
            }
            ++lvChecked;
            EXPECT_GT(WhiteInIndicator(lvChoice), 10) << lvChoice->text().toStdString();
        }
        // The reports and outputs make 14, so 15 can only be reached with at least one check box.
        EXPECT_GE(lvChecked, 15) << "ten reports, four outputs and the check boxes";
        FDialogs.append(pvDialog.windowTitle());
        return 2;
    };
    Choose("PrintMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Print Reports")});
}

TEST_F(PrintReports, CancelNoReportAndNoMemberPrintNothing) {
    CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
        FDialogs.append(pvDialog.windowTitle());
        return 2;
    };
    Choose("PrintMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Print Reports")});

    FDialogs.clear();
    // One answer is taken for each dialog, so the list must be as long as the sequence expected
    // below: selection, error, selection again.
    FAnswers = {1, 1, 2}; // OK with nothing chosen, the error, then Cancel
    CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
        FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                        pvDialog.HeadingText().trimmed());
        return FAnswers.takeFirst();
    };
    Choose("PrintMenu");
    EXPECT_EQ(FDialogs, (QStringList{QStringLiteral("Print Reports|Print Reports Selection"),
                                     QStringLiteral("Error|Please choose a report."),
                                     QStringLiteral("Print Reports|Print Reports Selection")}));

    FFakes.Printers->Jobs.clear();
    // Row -1 leaves the list without a current member.
    Shown<TgxListBox>("MembersListBox")->setCurrentRow(-1);
    Print(TReportKind::LogHistory, QStringLiteral("OutputPrinter"));
    EXPECT_TRUE(FFakes.Printers->Jobs.isEmpty()) << "no member chosen for a log history";

    FFakes.Keys->Shift = false;
    FDialogs.clear();
    Choose("PrintMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral(
                            "Error|This command requires keystroke combination to access")});
}

} // namespace
