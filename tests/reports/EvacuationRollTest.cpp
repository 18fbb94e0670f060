// The evacuation roll: who is on it, and the roll as a PDF read back with
// pdftotext and pdfimages, and as CSV.
#include "reports/EvacuationRoll.h"
#include "attendance/Attendance.h"
#include "attendance/Officers.h"
#include "platform/PrinterLayer.h"
#include "register/RegisterFixture.h"
#include "reports/PrintSystem.h"
#include "reports/ProgramOutput.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// In today at 13:00: Ann with a photograph, Bob without one, Cal whose photo
// name leads out of the photo folder to a picture that is there. Dot came
// yesterday and never logged out; Eve came and went today.
class EvacuationRoll : public RegisterFixture {
protected:
    // Sets up the register, the picture files and the print settings that the tests share. The
    // times are fractions of a day added to 09:30: 0.01 is 14.4 minutes and gives 09:44:24, 0.02
    // gives 09:58:48, and 0.1 puts Eve's logout at 11:54.
    EvacuationRoll() {
        const QString lvHome = FHome.path() + QLatin1Char('/');
        // QImage::save doesn't create folders, so the photo folder has to exist before Ann's
        // picture is saved.
        QDir().mkpath(lvHome + FSettings.uvMembersImagesDirectory);
        QImage lvFace(120, 160, QImage::Format_RGB32);
        lvFace.fill(QColor(0x20, 0x80, 0x40));
        EXPECT_TRUE(lvFace.save(lvHome + FSettings.uvMembersImagesDirectory +
                                QStringLiteral("/Ann A.jpeg")));
        // This picture must really exist. Otherwise Cal's missing photograph could come from a
        // missing file and not from the check on the folder.
        EXPECT_TRUE(lvFace.save(lvHome + QStringLiteral("outside.jpeg")));
        const TDateTime lvToday = EncodeDateTime(2026, 12, 14, 9, 30, 0, 0);
        const int a = AddMember(QStringLiteral("Ann"), QStringLiteral("A"), 1001);
        const int b = AddMember(QStringLiteral("Bob"), QStringLiteral("B"), 1002);
        const int c = AddMember(QStringLiteral("Cal"), QStringLiteral("C"), 1003);
        const int d = AddMember(QStringLiteral("Dot"), QStringLiteral("D"), 1004);
        const int e = AddMember(QStringLiteral("Eve"), QStringLiteral("E"), 1005);
        FRegister.uvMembersImages.SetValue(a, QStringLiteral("Ann A.jpeg"));
        FRegister.uvMembersImages.SetValue(c, QStringLiteral("../outside.jpeg"));
        AddLog(a, lvToday, true);
        AddLog(b, lvToday + 0.01, true);
        AddLog(c, lvToday + 0.02, true);
        // The same time a day earlier, with no logout after it: an open login from another day
        // must not put Dot on the roll.
        AddLog(d, lvToday - 1, true);
        AddLog(e, lvToday, true);
        AddLog(e, lvToday + 0.1, false);
        // Only the coordinator is set. First aid stays empty, which the paper shows as "nobody
        // set".
        FOfficers.Coordinator = a;
        FPrint.CloseWaitMs = 0;
        FPrint.PrintSystemUseIntelligentFF = true;
        FPrint.PrintSystemUsePrintoutImage = false;
        FPrint.PrintSystemFileOutputDirectory = FHome.path() + QStringLiteral("/out");
    }

    // Builds the roll from the register as it stands at the call, so members a test adds
    // beforehand are on it.
    TEvacuationRoll Roll() const {
        return EvacuationRollOf(FRegister, FSettings, FHome.path() + QLatin1Char('/'), &FOfficers,
                                Now());
    }

    // The roll printed through the built-in PDF printer: the file, and its
    // text as pdftotext reads it.
    QString PrintedRoll(QString& pvText) {
        TPdfPrinterLayer lvPdf(FHome.path() + QStringLiteral("/pdf"));
        FPrint.Printers = &lvPdf;
        const TEvacuationRoll lvRoll = Roll();
        std::unique_ptr<TPrintSystem> lvSystem =
            StartEvacuationRoll(lvRoll, QStringLiteral("P"), FSettings, QString(), FPrint);
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // here and the null case returns by hand.
        EXPECT_TRUE(lvSystem);
        if (!lvSystem) {
            return QString();
        }
        // The PDF is read only after this call has finished the job.
        lvSystem->PrinterClose(false);
        EXPECT_TRUE(lvSystem->PrintError().isEmpty());
        // The "-" sends the text to standard output, and -layout keeps a row's columns side by
        // side, which the patterns for name and time rely on.
        pvText = ProgramOutput(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), lvPdf.LastFile(), QStringLiteral("-")});
        return lvPdf.LastFile();
    }

    TOfficers FOfficers;
    // Passed to StartEvacuationRoll as an argument, so these tests don't touch the shared
    // PrintSystemSettings().
    TPrintSystemSettings FPrint;
};

TEST_F(EvacuationRoll, NamesThoseInTodayWithPhotographsOnlyFromThePhotoFolder) {
    const TEvacuationRoll lvRoll = Roll();
    QStringList lvNames;
    for (const TRollMember& lvMember : lvRoll.Members) {
        lvNames.append(lvMember.Name);
    }
    // Ann, Bob, Cal is the order of their names and also of their logins, so this doesn't settle
    // which of the two the roll follows.
    EXPECT_EQ(lvNames, (QStringList{QStringLiteral("Ann A"), QStringLiteral("Bob B"),
                                    QStringLiteral("Cal C")}));
    // Stops the test before the at() calls below if a member is missing.
    ASSERT_EQ(lvRoll.Members.size(), 3);
    EXPECT_FALSE(lvRoll.Members.at(0).Photo.isNull());
    EXPECT_TRUE(lvRoll.Members.at(1).Photo.isNull());
    EXPECT_TRUE(lvRoll.Members.at(2).Photo.isNull()) << "\"../\" leads out of the photo folder";
    EXPECT_EQ(lvRoll.Members.at(0).Method, GetMethodText(QString(LOG_BY_MOUSE)));
    EXPECT_EQ(lvRoll.Coordinator, QStringLiteral("Ann A"));
    EXPECT_TRUE(lvRoll.FirstAid.isEmpty());
}

TEST_F(EvacuationRoll, OnPaperEachRowHasItsNameTimeAndOnlyTheGuardedPhotograph) {
    // Both programs come from outside the build, so the test is skipped, not failed, on a machine
    // without them.
    for (const char* lvTool : {"pdftotext", "pdfimages"}) {
        if (QStandardPaths::findExecutable(QLatin1String(lvTool)).isEmpty()) {
            GTEST_SKIP() << lvTool << " (poppler-utils) is not installed";
        }
    }
    QString lvText;
    const QString lvPdf = PrintedRoll(lvText);
    for (const char* lvLine :
         {"Evacuation Roll", "Printed: 13:00:00 Mon 14 Dec 2026", "Coordinator: Ann A",
          "First aid: nobody set", "In the building: 3"}) {
        EXPECT_TRUE(lvText.contains(QLatin1String(lvLine))) << lvLine << "\n"
                                                            << lvText.toStdString();
    }
    EXPECT_TRUE(lvText.contains(QRegularExpression(QStringLiteral("Ann A\\s+09:30"))));
    // Bob's 09:44:24 is printed without its seconds.
    EXPECT_TRUE(lvText.contains(QRegularExpression(QStringLiteral("Bob B\\s+09:44"))));
    EXPECT_TRUE(lvText.contains(QStringLiteral("Cal C")));
    EXPECT_FALSE(lvText.contains(QStringLiteral("Dot D")));
    EXPECT_FALSE(lvText.contains(QStringLiteral("Eve E")));
    // Keeps the rows of the pdfimages table that are for page 1 and of type "image", so its
    // heading lines and any mask rows aren't counted. Cal's picture from outside the folder would
    // make it two.
    const QStringList lvImages =
        ProgramOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), lvPdf})
            .split(QLatin1Char('\n'))
            .filter(QRegularExpression(QStringLiteral("^\\s*1\\s+\\d+\\s+image ")));
    EXPECT_EQ(lvImages.size(), 1) << "Ann's photograph alone";
}

TEST_F(EvacuationRoll, ALongRollGoesOnOverPagesWithEveryNameOnceAndEveryPhotograph) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    }
    for (int i = 1; i <= 60; ++i) {
        const int m =
            AddMember(QStringLiteral("Member"), QStringLiteral("Number%1").arg(i), 2000 + i);
        // All sixty use Ann's picture file, so each new row has a photograph without sixty files
        // on disk.
        FRegister.uvMembersImages.SetValue(m, QStringLiteral("Ann A.jpeg"));
        AddLog(m, EncodeDateTime(2026, 12, 14, 8, 0, 0, 0), true);
    }
    QString lvText;
    const QString lvPdf = PrintedRoll(lvText);
    // pdftotext ends each page with a form feed. Skipping empty parts drops the piece after the
    // last one, which would fail the heading check.
    const QStringList lvSheets = lvText.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_GE(lvSheets.size(), 3);
    for (const QString& lvSheet : lvSheets) {
        EXPECT_TRUE(lvSheet.contains(QStringLiteral("Evacuation Roll")))
            << "the heading on every page";
    }
    for (int i = 1; i <= 60; ++i) {
        // The \s after the number keeps "Number1" from also matching "Number10" to "Number19". A
        // count of 1 catches a row lost at a page break as well as one printed on both pages.
        EXPECT_EQ(lvText.count(QRegularExpression(QStringLiteral("Member Number%1\\s").arg(i))), 1)
            << i;
    }
    // The sixty added here and Ann, Bob and Cal from the fixture.
    EXPECT_TRUE(lvText.contains(QStringLiteral("In the building: 63")));
    // As in the test above, but for any page number. Bob and Cal have no photograph, so 63 members
    // give 61 images.
    const qsizetype lvImages =
        ProgramOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), lvPdf})
            .split(QLatin1Char('\n'))
            .filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image ")))
            .size();
    EXPECT_EQ(lvImages, 61) << "Ann's and the sixty";
}

TEST_F(EvacuationRoll, AsCsvEachMemberIsARecord) {
    std::unique_ptr<TPrintSystem> lvSystem = StartEvacuationRoll(
        Roll(), QStringLiteral("C"), FSettings, FHome.path() + QStringLiteral("/out/roll"), FPrint);
    ASSERT_TRUE(lvSystem);
    lvSystem->PrinterClose(false);
    const QString lvCsv = QString::fromUtf8(ReadFile(lvSystem->OutputFilename));
    // Cal's login at 09:58:48 reads 09:58: the seconds are cut off, not rounded up to 09:59.
    EXPECT_TRUE(lvCsv.contains(QStringLiteral("\"Cal C\",09:58,Mouse"))) << lvCsv.toStdString();
    // The photographs must not find their way into the CSV as embedded data.
    EXPECT_FALSE(lvCsv.contains(QStringLiteral("data:image")));
}
} // namespace
