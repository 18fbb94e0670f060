// tallyboard-admin run as the treasurer runs it, on the hand-written register
// of the report tests: the same CSV files as worked out by hand, the other
// formats, the member export and the register check, the kiosk's files
// untouched, and the exit statuses.
#include "fakes/FileMode.h"
#include "kiosk/CommandLine.h"
#include "register/MemberRegister.h"
#include "safety/RollbackCompression.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one run of the tool leaves behind. Status is the exit status, or -1 when the process
// crashed, so a crash cannot pass for one of the tool's own statuses.
struct TRun {
    int Status = -1;
    QString Errors;
    QString Output;
};

// Gives each test a fresh home folder with copies of the fixture register and settings, and a
// second folder for outputs. Keeping the two apart lets a test compare the home before and after a
// run without its own output files showing up as changes. Both folders are deleted with the
// fixture, so tests may damage the files freely.
class AdminTool : public ::testing::Test {
protected:
    // The temporary folders are members and so exist before this body runs, which is why Home()
    // can already be used here.
    AdminTool() {
        for (const char* lvName : {"MembersData.dat", "Tallyboard.ini"}) {
            QFile::copy(QStringLiteral(TALLYBOARD_FIXTURES "/reports/") + QLatin1String(lvName),
                        Home() + QLatin1String(lvName));
        }
    }
    // Home() ends with a slash and file names are appended to it directly; Out() puts the slash in
    // itself and takes a bare name or a relative path.
    QString Home() const { return FHome.path() + QLatin1Char('/'); }
    QString Out(const QString& pvName) const { return FOut.path() + QLatin1Char('/') + pvName; }

    TRun Run(const QStringList& pvArguments) const { return RunIn(FHome.path(), pvArguments); }
    // Puts "--home" and the folder in front, so pvArguments starts with the command word. The call
    // blocks until the tool ends, for at most 60 seconds, and then collects both output streams.
    // The folder need not exist: the import tests pass one that is still to be made.
    TRun RunIn(const QString& pvHome, const QStringList& pvArguments) const {
        QProcess lvProcess;
        QProcessEnvironment lvEnvironment = QProcessEnvironment::systemEnvironment();
        // Points the runtime folder at the output folder, so that whatever a run puts there stays
        // out of the home being compared and out of the real session's folder.
        lvEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FOut.path());
        lvProcess.setProcessEnvironment(lvEnvironment);
        lvProcess.start(QStringLiteral(TALLYBOARD_ADMIN),
                        QStringList{QStringLiteral("--home"), pvHome} + pvArguments);
        lvProcess.waitForFinished(60000);
        // An exit code has a meaning only after a normal exit, hence the test before it is read.
        return {lvProcess.exitStatus() == QProcess::NormalExit ? lvProcess.exitCode() : -1,
                QString::fromUtf8(lvProcess.readAllStandardError()),
                QString::fromUtf8(lvProcess.readAllStandardOutput())};
    }

    // Every file of the home folder with a digest of its bytes.
    QStringList HomeFiles() const {
        QStringList lvFiles;
        // Walks hidden files and subfolders too, so a stray temporary file or a new file in
        // Rollback changes the list. Folders themselves are not listed: a new empty one does not
        // show.
        QDirIterator lvWalk(FHome.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (lvWalk.hasNext()) {
            QFile lvFile(lvWalk.next());
            lvFile.open(QIODevice::ReadOnly);
            lvFiles.append(
                lvFile.fileName() + QLatin1Char(' ') +
                QString::fromLatin1(
                    QCryptographicHash::hash(lvFile.readAll(), QCryptographicHash::Md5).toHex()));
        }
        // The walk returns files in no fixed order; sorting makes two lists comparable with ==.
        lvFiles.sort();
        return lvFiles;
    }

    // A file that cannot be opened gives empty bytes, just as an empty file does. A missing output
    // therefore shows as a failed comparison with known content, not as an error of its own.
    static QByteArray Bytes(const QString& pvPath) {
        QFile lvFile(pvPath);
        return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
    }

    QTemporaryDir FHome;
    QTemporaryDir FOut;
};

// Fixes the moment the reports are made for. Without it "today" would move on, and results that
// depend on the date would no longer match the expected files.
const QStringList AS_OF = {QStringLiteral("--as-of"), QStringLiteral("2026-12-14 12:00")};

// Turns literals into an argument list. Paths known only at run time are added with + as a second
// list.
QStringList Words(std::initializer_list<const char*> pvWords) {
    QStringList lvWords;
    for (const char* lvWord : pvWords) {
        lvWords.append(QString::fromUtf8(lvWord));
    }
    return lvWords;
}

TEST_F(AdminTool, EveryReportAsCsvIsTheKiosksReportWorkedOutByHand) {
    // Taken before the first run and compared after the last, so one comparison covers all ten
    // reports.
    const QStringList lvBefore = HomeFiles();
    const struct {
        QStringList Arguments;
        const char* Expected;
    } CASES[] = {
        {Words({"tea-month", "--month", "2026-11"}), "tea-month.csv"},
        {Words({"paid-in-advance"}), "paid-in-advance.csv"},
        {Words({"last-logon", "--day", "2026-12-14"}), "last-logon.csv"},
        {Words({"logged-in-now"}), "logged-in-now.csv"},
        {Words({"last-active", "--skip-days", "14"}), "last-active.csv"},
        {Words({"attendance", "--since", "2026-07-01"}), "attendance.csv"},
        {Words({"log-history", "--member", "ann adams"}), "log-history.csv"},
        {Words({"first-aid", "--full-details"}), "first-aid.csv"},
        {Words({"bar-codes"}), "bar-codes.csv"},
        {Words({"access-codes"}), "access-codes.csv"},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Expected);
        const QString lvOutput = Out(QString::fromLatin1(lvCase.Expected));
        // The report's own options come first, then the fixed moment, then format and output. Each
        // case writes to a file named like its expected file, so the outputs do not overwrite each
        // other.
        const TRun lvRun = Run(QStringList{QStringLiteral("report")} + lvCase.Arguments + AS_OF +
                               QStringList{QStringLiteral("--format"), QStringLiteral("csv"),
                                           QStringLiteral("--output"), lvOutput});
        EXPECT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
        // Compares bytes, not fields: line ends, quoting and the order of rows must match the
        // expected file too.
        EXPECT_EQ(Bytes(lvOutput), Bytes(QStringLiteral(TALLYBOARD_FIXTURES "/reports/") +
                                         QLatin1String(lvCase.Expected)));
    }
    EXPECT_EQ(HomeFiles(), lvBefore) << "the kiosk's files are only read";
}

TEST_F(AdminTool, ACompressedRollbackCopyIsWrittenOutAsThePlainRegister) {
    // The register's copies, compressed as the kiosk compresses older ones:
    // bak2 on its own, bak1 against it.
    const QString lvFolder = Home() + QStringLiteral("Rollback/");
    QDir().mkpath(lvFolder);
    const QByteArray lvRegister = Bytes(Home() + QStringLiteral("MembersData.dat"));
    // Both copies start out identical to the register, so whatever is unpacked later can be
    // compared with lvRegister.
    for (const char* lvCopy : {"MembersData.bak1", "MembersData.bak2"}) {
        ASSERT_TRUE(QFile::copy(Home() + QStringLiteral("MembersData.dat"),
                                lvFolder + QLatin1String(lvCopy)));
    }
    QFile lvNewer(lvFolder + QStringLiteral("MembersData.bak2"));
    ASSERT_TRUE(lvNewer.open(QIODevice::ReadWrite));
    // Both copies were made at nearly the same moment. Setting bak2 a minute ahead makes it
    // clearly the newer one, and so the one that bak1 is compressed against.
    ASSERT_TRUE(lvNewer.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                    QFileDevice::FileModificationTime));
    lvNewer.close();
    const std::atomic<bool> lvGoOn{false};
    ASSERT_EQ(CompressOlderRollbackCopies(lvFolder, QStringLiteral("MembersData.dat"), 0, 2, lvGoOn)
                  .Compressed,
              2);
    // Shows that bak1 is really in compressed form. If it were still plain, the comparison with
    // the register below would pass without anything being unpacked.
    ASSERT_TRUE(Bytes(lvFolder + QStringLiteral("MembersData.bak1")).startsWith("TBDZ1"));

    const QStringList lvOut = {QStringLiteral("--output"), Out(QStringLiteral("plain.dat"))};
    // The source is named relative to the home: the process is not started there, so the tool has
    // to resolve the path against "--home".
    const TRun lvRun = Run(
        QStringList{QStringLiteral("copy"), QStringLiteral("Rollback/MembersData.bak1")} + lvOut);
    EXPECT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
    EXPECT_EQ(Bytes(Out(QStringLiteral("plain.dat"))), lvRegister);

    // The same command aimed at the live register is refused with status 4, and the register's
    // bytes stay as they were.
    const TRun lvOverTheRegister = Run(Words({"copy", "Rollback/MembersData.bak1", "--output"}) +
                                       QStringList{Home() + QStringLiteral("MembersData.dat")});
    EXPECT_EQ(lvOverTheRegister.Status, 4) << "put back by hand, with the kiosk stopped";
    EXPECT_EQ(Bytes(Home() + QStringLiteral("MembersData.dat")), lvRegister);

    // bak1 holds only what is needed on top of bak2, so without bak2 it cannot be rebuilt. The
    // command ends with status 2 and says why.
    QFile::remove(lvFolder + QStringLiteral("MembersData.bak2"));
    const TRun lvGone = Run(
        QStringList{QStringLiteral("copy"), QStringLiteral("Rollback/MembersData.bak1")} + lvOut);
    EXPECT_EQ(lvGone.Status, 2);
    EXPECT_TRUE(
        lvGone.Errors.contains(QStringLiteral("the copy it was compressed against is gone")))
        << lvGone.Errors.toStdString();

    // The check reads every copy back and names the one that no longer reads.
    ASSERT_TRUE(QFile::copy(Home() + QStringLiteral("MembersData.dat"),
                            lvFolder + QStringLiteral("MembersData.bak3")));
    // bak1 is still broken from the step above, while the new bak3 is a plain copy that depends on
    // no other file. The check must name the first and not the second, and a finding makes its
    // status 3.
    const TRun lvChecked = Run({QStringLiteral("check")});
    EXPECT_EQ(lvChecked.Status, 3);
    EXPECT_TRUE(lvChecked.Output.contains(QStringLiteral("Rollback copy cannot be read: ") +
                                          lvFolder + QStringLiteral("MembersData.bak1: ")))
        << lvChecked.Output.toStdString();
    EXPECT_FALSE(lvChecked.Output.contains(QStringLiteral("bak3"))) << "a plain copy reads";
}

TEST_F(AdminTool, TextHtmlAndPdfHoldTheSameReport) {
    const QStringList lvReport = {QStringLiteral("report"), QStringLiteral("bar-codes")};
    for (const char* lvFormat : {"text", "html", "pdf"}) {
        SCOPED_TRACE(lvFormat);
        // Each format gets its own file, named after the format: codes.text, codes.html and
        // codes.pdf.
        const QString lvOutput = Out(QStringLiteral("codes.") + QLatin1String(lvFormat));
        const TRun lvRun =
            Run(lvReport + AS_OF +
                QStringList{QStringLiteral("--format"), QString::fromLatin1(lvFormat),
                            QStringLiteral("--output"), lvOutput});
        ASSERT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
        QString lvText = QString::fromUtf8(Bytes(lvOutput));
        if (QLatin1String(lvFormat) == QLatin1String("pdf")) {
            // A PDF's text cannot be searched in its raw bytes. Where pdftotext is not installed,
            // the exit status is the one thing checked for this format.
            if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
                continue;
            }
            QProcess lvPdf;
            // The closing "-" sends the text to standard output, and "-layout" keeps the columns
            // in their places on the page.
            lvPdf.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), lvOutput, QStringLiteral("-")});
            lvPdf.waitForFinished(30000);
            lvText = QString::fromUtf8(lvPdf.readAllStandardOutput());
            EXPECT_TRUE(lvText.contains(QStringLiteral("Printed:"))) << "the footer";
        }
        if (QLatin1String(lvFormat) == QLatin1String("html")) {
            EXPECT_TRUE(lvText.startsWith(QStringLiteral("<HTML>\r\n")));
        }
        EXPECT_TRUE(lvText.contains(QStringLiteral("Members Bar Codes")));
        EXPECT_TRUE(lvText.contains(QStringLiteral("Registered to Riverside Shed")));
        EXPECT_TRUE(lvText.contains(QStringLiteral("Bob Baker")));
        EXPECT_TRUE(lvText.contains(QStringLiteral("1010"))) << lvText.toStdString();
        EXPECT_TRUE(lvText.contains(QStringLiteral("Alternate Bar Code")));
    }
}

TEST_F(AdminTool, AReportShowsItsProgressOnATerminalAndNowhereElse) {
    // The script program runs a command on a pseudo-terminal, which is what makes the tool see a
    // terminal here. QProcess on its own connects pipes.
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty()) {
        GTEST_SKIP() << "script (bsdutils) gives no terminal here";
    }
    // Ends in "--output" on purpose: each of the two runs appends its own file name.
    const QStringList lvReport =
        QStringList{QStringLiteral("report"), QStringLiteral("bar-codes")} + AS_OF +
        QStringList{QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--output")};
    // The line appears at once here instead of after a second.
    qputenv("TALLYBOARD_PROGRESS_AFTER_MS", "0");
    // Run copies the environment of this process, so the delay set above reaches the tool. The
    // progress line would be due at once, and its absence is owed to the pipe and not to a fast
    // run.
    const TRun lvPiped = Run(lvReport + QStringList{Out(QStringLiteral("piped.pdf"))});
    ASSERT_EQ(lvPiped.Status, 0) << lvPiped.Errors.toStdString();
    EXPECT_FALSE(lvPiped.Errors.contains(QStringLiteral("Sending to printer")))
        << "nothing on a pipe: " << lvPiped.Errors.toStdString();

    QStringList lvWords =
        QStringList{QStringLiteral(TALLYBOARD_ADMIN), QStringLiteral("--home"), Home()} + lvReport +
        QStringList{Out(QStringLiteral("tty.pdf"))};
    // script hands the command to a shell as one string. The quotes keep each word together, such
    // as the "2026-12-14 12:00" of AS_OF, which the shell would otherwise split at the blank.
    for (QString& lvWord : lvWords) {
        lvWord = QLatin1Char('\'') + lvWord + QLatin1Char('\'');
    }
    QProcess lvTerminal;
    QProcessEnvironment lvEnvironment = QProcessEnvironment::systemEnvironment();
    lvEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FOut.path());
    lvTerminal.setProcessEnvironment(lvEnvironment);
    // "-e" passes the tool's exit status on, without which exitCode below would say nothing about
    // the tool. "-q" drops script's own start and end messages, and the recording goes to
    // /dev/null.
    lvTerminal.start(QStringLiteral("script"),
                     {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-c"),
                      lvWords.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    lvTerminal.waitForFinished(60000);
    // Removed once both runs are over, so that later tests have the usual delay again.
    qunsetenv("TALLYBOARD_PROGRESS_AFTER_MS");
    // A terminal is one stream, so progress text that the tool writes to standard error arrives on
    // script's standard output.
    const QString lvSeen = QString::fromUtf8(lvTerminal.readAllStandardOutput());
    EXPECT_EQ(lvTerminal.exitCode(), 0) << lvSeen.toStdString();
    EXPECT_TRUE(lvSeen.contains(QStringLiteral("Members Bar Codes-Sending to printer")))
        << lvSeen.toStdString();
    EXPECT_TRUE(lvSeen.contains(QStringLiteral("\r"))) << "rewritten in place";
    EXPECT_TRUE(lvSeen.endsWith(QStringLiteral("\n"))) << "and ended with a new line";
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("tty.pdf"))));
}

TEST_F(AdminTool, BadArgumentsAndAnUnreadableRegisterAreRefusedWithTheirStatus) {
    const QStringList lvCsv = {QStringLiteral("--format"), QStringLiteral("csv"),
                               QStringLiteral("--output"), Out(QStringLiteral("x.csv"))};
    // Said is looked for inside the error output, so the rest of the message may change. Wrong
    // arguments give 1; the one case with 3 has correct arguments but a folder that does not
    // exist. "--format --output x.csv" shows that an option word is not taken as the missing value
    // of the option before it.
    const struct {
        QStringList Arguments;
        int Status;
        const char* Said;
    } CASES[] = {
        {{}, 1, "Usage: tallyboard-admin"},
        {Words({"print"}), 1, "no command \"print\""},
        {Words({"report", "nothing"}) + lvCsv, 1, "no report named \"nothing\""},
        {Words({"report", "bar-codes", "--format", "doc", "--output", "x"}), 1, "--format must be"},
        {Words({"report", "bar-codes", "--format", "csv"}), 1, "--output FILE is needed"},
        {Words({"report", "bar-codes", "--since", "2026-01-01"}) + lvCsv, 1,
         "\"--since\" is not an option of bar-codes"},
        {Words({"report", "attendance", "--since", "July"}) + lvCsv, 1, "--since takes YYYY-MM-DD"},
        {Words({"report", "attendance", "--since"}) + lvCsv, 1,
         "--since needs a value: --since YYYY-MM-DD (1 July last year)"},
        {Words({"report", "bar-codes", "--format", "--output", "x.csv"}), 1,
         "--format needs a value"},
        {Words({"report", "log-history"}) + lvCsv, 1, "log-history needs --member"},
        {Words({"report", "log-history", "--member", "Zed"}) + lvCsv, 1, "no member \"Zed\""},
        {Words({"report", "bar-codes", "--format", "csv", "--output", "/no/such/folder/x.csv"}), 3,
         "cannot write /no/such/folder/x.csv"},
        {Words({"report", "attendance", "--chart", "x.gif"}), 1,
         "--chart FILE must end in .svg or .png"},
        {Words({"report", "bar-codes", "--chart", "x.svg"}) + lvCsv, 1,
         "\"--chart\" is not an option of bar-codes"},
        {Words({"roll", "--format", "doc", "--output", "x"}), 1,
         "--format must be pdf, html or csv"},
        {Words({"roll", "--format", "pdf"}), 1, "--output FILE is needed"},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Said);
        const TRun lvRun = Run(lvCase.Arguments);
        EXPECT_EQ(lvRun.Status, lvCase.Status);
        EXPECT_TRUE(lvRun.Errors.contains(QString::fromUtf8(lvCase.Said)))
            << lvRun.Errors.toStdString();
    }

    // From here the home is damaged step by step: the register is cut, then the settings go, then
    // the register goes. Each step builds on the one before, so their order matters.
    QFile lvRegister(Home() + QStringLiteral("MembersData.dat"));
    ASSERT_TRUE(lvRegister.open(QIODevice::ReadWrite));
    const QByteArray lvWhole = lvRegister.readAll();
    // Half the bytes leave a file that opens but ends too early, which is a different case from a
    // missing one.
    lvRegister.resize(lvWhole.size() / 2);
    lvRegister.close();
    const TRun lvCut =
        Run(QStringList{QStringLiteral("report"), QStringLiteral("bar-codes")} + lvCsv);
    EXPECT_EQ(lvCut.Status, 2);
    EXPECT_TRUE(lvCut.Errors.contains(QStringLiteral("could not be read completely")));
    EXPECT_TRUE(lvCut.Errors.contains(QStringLiteral("Nothing is made from it")));
    EXPECT_FALSE(lvCut.Errors.contains(QStringLiteral("Changes will not be saved")))
        << "the kiosk's consequence means nothing to a report";
    // Compares the size with half the original: the tool must neither repair the file nor put
    // another in its place.
    EXPECT_EQ(Bytes(Home() + QStringLiteral("MembersData.dat")).size(), lvWhole.size() / 2)
        << "a cut register is left as it is";

    // The register is still cut at this point, so the run cannot succeed. Only the two messages
    // about the settings are checked, not the status.
    QFile::remove(Home() + QStringLiteral("Tallyboard.ini"));
    const TRun lvNoSettings =
        Run(QStringList{QStringLiteral("report"), QStringLiteral("bar-codes")} + lvCsv);
    EXPECT_TRUE(lvNoSettings.Errors.contains(QStringLiteral("there is no settings file ")))
        << lvNoSettings.Errors.toStdString();
    EXPECT_TRUE(lvNoSettings.Errors.contains(QStringLiteral("the defaults are used")));

    // A missing register gives the same status 2 as a cut one, and the message tells them apart.
    QFile::remove(Home() + QStringLiteral("MembersData.dat"));
    const TRun lvNone =
        Run(QStringList{QStringLiteral("report"), QStringLiteral("bar-codes")} + lvCsv);
    EXPECT_EQ(lvNone.Status, 2);
    EXPECT_TRUE(lvNone.Errors.contains(QStringLiteral("no member register")));
}

TEST_F(AdminTool, TheChartAloneAndTheRollAreMadeFromTheFiles) {
    const QStringList lvBefore = HomeFiles();
    for (const char* lvName : {"chart.svg", "chart.png"}) {
        // Neither "--format" nor "--output" is given: a chart is output enough, and its file
        // ending chooses between SVG and PNG.
        const TRun lvRun = Run(Words({"report", "attendance", "--since", "2026-07-01", "--chart"}) +
                               QStringList{Out(QLatin1String(lvName))} + AS_OF);
        EXPECT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
    }
    EXPECT_TRUE(Bytes(Out(QStringLiteral("chart.svg"))).contains("<svg"));
    // QImage gives a null image with size 0 x 0 for a file it cannot read, so this one comparison
    // proves both a readable PNG and its size.
    EXPECT_EQ(QImage(Out(QStringLiteral("chart.png"))).size(), QSize(900, 700));
    // The rule that keeps outputs out of the home holds for "--chart" as well. The refusal comes
    // as status 4 even though this home has no Rollback folder yet.
    const TRun lvIntoTheKiosk = Run(Words({"report", "attendance", "--chart"}) +
                                    QStringList{Home() + QStringLiteral("Rollback/chart.svg")});
    EXPECT_EQ(lvIntoTheKiosk.Status, 4) << lvIntoTheKiosk.Errors.toStdString();

    const TRun lvRoll = Run(Words({"roll", "--format", "html", "--output"}) +
                            QStringList{Out(QStringLiteral("roll.html"))} + AS_OF);
    EXPECT_EQ(lvRoll.Status, 0) << lvRoll.Errors.toStdString();
    const QString lvHtml = QString::fromUtf8(Bytes(Out(QStringLiteral("roll.html"))));
    // The count of two follows from the fixture's log entries at the AS_OF moment; another moment
    // could give another number.
    for (const char* lvText : {"Evacuation Roll", "Coordinator: not known", "In the building: 2"}) {
        EXPECT_TRUE(lvHtml.contains(QLatin1String(lvText))) << lvText;
    }
    EXPECT_EQ(HomeFiles(), lvBefore) << "the kiosk's files are only read";
}

TEST_F(AdminTool, AnAsOfMinuteTheClockSpringsPastIsTakenAsTheNextOneThatIsThere) {
    // Whether TZ was set is kept apart from its value, so that an unset variable can be unset
    // again instead of being left empty.
    const bool lvZoneSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray lvZone = qgetenv("TZ");
    qputenv("TZ", "Europe/London"); // 01:00 to 01:59 on 29 March 2026 never happen
    // Makes the C library of this process read TZ again. The tool gets the variable through the
    // environment that Run copies.
    tzset();
    const TRun lvRun = Run(Words({"report", "last-logon", "--as-of", "2026-03-29 01:30", "--format",
                                  "csv", "--output"}) +
                           QStringList{Out(QStringLiteral("gap.csv"))});
    // Restored before the expectations, so a failed one cannot leave later tests in the wrong
    // zone. The second tzset brings the C library back in step.
    lvZoneSet ? qputenv("TZ", lvZone) : qunsetenv("TZ");
    tzset();
    EXPECT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
    // 01:30 moves to a later minute of the same day, so the date in the report must still be 29
    // March. The minute itself is not checked.
    EXPECT_TRUE(Bytes(Out(QStringLiteral("gap.csv"))).contains("29/03/2026"));
}

// An output never lands in the kiosk's home (but its Reports folder), never on
// one of its files however the path is spelled, and never through a link:
// nothing of the home changes, and what a link points at is as it was.
TEST_F(AdminTool, AnOutputIntoTheKiosksHomeOrThroughALinkIsRefusedAndNothingWritten) {
    // The folders exist beforehand, so a refusal below cannot be blamed on a missing folder, which
    // would give status 3 and not 4.
    for (const char* lvFolder : {"Rollback", "Log Files", "NewsFiles", "Reports"}) {
        QDir(FHome.path()).mkpath(QLatin1String(lvFolder));
    }
    QFile lvArchive(Home() + QStringLiteral("MembersData Archive 2026.dat"));
    ASSERT_TRUE(lvArchive.open(QIODevice::WriteOnly));
    lvArchive.write("the archived years\r\n");
    lvArchive.close();
    // Three kinds of link, all placed in the output folder: one to an existing file, one to a name
    // where nothing exists (bak2 is never made in this test), and one to the home folder itself.
    QFile::link(Home() + QStringLiteral("MembersData.dat"), Out(QStringLiteral("register-link")));
    QFile::link(Home() + QStringLiteral("Rollback/MembersData.bak2"),
                Out(QStringLiteral("copy-link")));
    QFile::link(FHome.path(), Out(QStringLiteral("home-link")));
    const QStringList lvBefore = HomeFiles();
    // The list goes from plain names to disguised ones. "members.csv" does not exist yet, so new
    // files are refused and not just overwriting. "Reports/../MembersData.dat" begins in the
    // allowed folder but leaves it, and "//./" spells the register's path differently. The last
    // three reach their target through a link.
    const QString REFUSED[] = {
        Home() + QStringLiteral("MembersData.dat"),
        Home() + QStringLiteral("Tallyboard.ini"),
        Home() + QStringLiteral("MembersData Archive 2026.dat"),
        Home() + QStringLiteral("members.csv"),
        Home() + QStringLiteral("Rollback/MembersData.bak1"),
        Home() + QStringLiteral("Log Files/report.csv"),
        Home() + QStringLiteral("NewsFiles/News.txt"),
        Home() + QStringLiteral("Reports/../MembersData.dat"),
        FHome.path() + QStringLiteral("//./MembersData.dat"),
        Out(QStringLiteral("register-link")),
        Out(QStringLiteral("copy-link")),
        Out(QStringLiteral("home-link/members.csv")),
    };
    for (const QString& lvOutput : REFUSED) {
        // Each of the twelve paths is tried with a report and with the export, 24 runs in all,
        // because both commands write to "--output".
        for (const QStringList& lvCommand :
             {QStringList{QStringLiteral("report"), QStringLiteral("bar-codes"),
                          QStringLiteral("--format"), QStringLiteral("csv"),
                          QStringLiteral("--output"), lvOutput},
              QStringList{QStringLiteral("export"), QStringLiteral("--output"), lvOutput}}) {
            const TRun lvRun = Run(lvCommand);
            EXPECT_EQ(lvRun.Status, 4) << lvCommand.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(lvRun.Errors.contains(QStringLiteral("nothing was written")))
                << lvRun.Errors.toStdString();
        }
    }
    for (const QString& lvChart :
         {Home() + QStringLiteral("Logo.png"), Home() + QStringLiteral("Rollback/chart.svg"),
          Out(QStringLiteral("home-link/chart.svg")), Out(QStringLiteral("chart-link.png"))}) {
        // The link needs the ending .png, since "--chart" refuses other endings with status 1
        // before the place of the file matters. From the second round on the link is already
        // there, and the call changes nothing.
        QFile::link(Home() + QStringLiteral("MembersData.dat"),
                    Out(QStringLiteral("chart-link.png")));
        const TRun lvRun = Run(Words({"report", "attendance", "--chart"}) + QStringList{lvChart});
        EXPECT_EQ(lvRun.Status, 4) << lvChart.toStdString() << lvRun.Errors.toStdString();
    }
    EXPECT_EQ(HomeFiles(), lvBefore) << "the home is as it was";
    // The file comparison covers what existed before; this line names the dangling link's target,
    // which a write through copy-link would have created.
    EXPECT_FALSE(QFileInfo::exists(Home() + QStringLiteral("Rollback/MembersData.bak2")));
    // Removing the folder first shows that the export makes Reports itself when it is missing.
    QDir(Home() + QStringLiteral("Reports")).removeRecursively();
    const TRun lvIntoReports = Run({QStringLiteral("export"), QStringLiteral("--output"),
                                    Home() + QStringLiteral("Reports/members.csv")});
    EXPECT_EQ(lvIntoReports.Status, 0)
        << "the home's Reports folder is for outputs: " << lvIntoReports.Errors.toStdString();
}

TEST_F(AdminTool, TheExportIsTheWholeRegisterAsCsv) {
    const QStringList lvBefore = HomeFiles();
    const TRun lvRun =
        Run(Words({"export", "--output"}) + QStringList{Out(QStringLiteral("all.csv"))});
    EXPECT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
    const QStringList lvLines =
        QString::fromUtf8(Bytes(Out(QStringLiteral("all.csv")))).split(QStringLiteral("\r\n"));
    // An ASSERT, because the lines below index into the list and must not run on a shorter one.
    ASSERT_GT(lvLines.size(), 3);
    EXPECT_TRUE(lvLines[0].startsWith(QStringLiteral(";Build: ")));
    EXPECT_TRUE(
        lvLines[1].startsWith(QStringLiteral("FirstName,LastName,NickNameIn,NickNameOut,Code,")));
    EXPECT_TRUE(lvLines[2].startsWith(QStringLiteral("Ann,Adams,")));
    EXPECT_EQ(HomeFiles(), lvBefore) << "the kiosk's files are only read";

    EXPECT_EQ(Run(Words({"export"})).Status, 1);
    EXPECT_EQ(Run(Words({"export", "--output", "/no/such/folder/x.csv"})).Status, 3);
}

// Export, import into an empty home, export again: the same members. A home
// with a register and a list the scanner cannot use are refused untouched.
TEST_F(AdminTool, AnExportImportsIntoAnEmptyHomeAndExportsTheSameMembers) {
    // Every import below reads all.csv, so the test stops here if the export fails.
    ASSERT_EQ(
        Run(Words({"export", "--output"}) + QStringList{Out(QStringLiteral("all.csv"))}).Status, 0);
    QTemporaryDir lvEmpty;
    // The blank in the folder name checks that paths are passed on whole. The new home gets the
    // settings but no register, which is the state an import accepts.
    const QString lvNewHome = lvEmpty.path() + QStringLiteral("/new home");
    ASSERT_TRUE(QDir().mkpath(lvNewHome));
    ASSERT_TRUE(QFile::copy(Home() + QStringLiteral("Tallyboard.ini"),
                            lvNewHome + QStringLiteral("/Tallyboard.ini")));
    const TRun lvImport =
        RunIn(lvNewHome, {QStringLiteral("import"), Out(QStringLiteral("all.csv"))});
    ASSERT_EQ(lvImport.Status, 0) << lvImport.Errors.toStdString();
    EXPECT_TRUE(lvImport.Output.startsWith(QStringLiteral("imported ")));
    ASSERT_EQ(RunIn(lvNewHome, {QStringLiteral("export"), QStringLiteral("--output"),
                                Out(QStringLiteral("again.csv"))})
                  .Status,
              0);
    // Reduces an export to what must survive the round trip: mid(2) skips the build remark and the
    // column names, and section 0 to 4 keeps the first five columns. The build remark and the
    // later columns are thus left out of the comparison.
    auto lvMembers = [](const QByteArray& pvExport) {
        QStringList lvLines;
        for (const QString& lvLine :
             QString::fromUtf8(pvExport).split(QStringLiteral("\r\n")).mid(2)) {
            lvLines.append(lvLine.section(QLatin1Char(','), 0, 4)); // names, nicknames, card
        }
        return lvLines;
    };
    const QStringList lvBefore = lvMembers(Bytes(Out(QStringLiteral("all.csv"))));
    // Guards the comparison that follows: two empty lists would be equal too.
    ASSERT_GT(lvBefore.size(), 3);
    EXPECT_EQ(lvMembers(Bytes(Out(QStringLiteral("again.csv")))), lvBefore);

    const QByteArray lvRegister = Bytes(Home() + QStringLiteral("MembersData.dat"));
    // A home that has a register refuses the import with status 5, and its register keeps the same
    // bytes.
    const TRun lvHasOne = Run({QStringLiteral("import"), Out(QStringLiteral("all.csv"))});
    EXPECT_EQ(lvHasOne.Status, 5);
    EXPECT_TRUE(lvHasOne.Errors.contains(QStringLiteral("already has a member register")));
    EXPECT_EQ(Bytes(Home() + QStringLiteral("MembersData.dat")), lvRegister);

    QFile lvList(Out(QStringLiteral("six.csv")));
    ASSERT_TRUE(lvList.open(QIODevice::WriteOnly));
    lvList.write("Surname,Given,Card\r\nAdams,Ann,1001\r\nBaker,Bob,123456\r\n");
    lvList.close();
    // This home does not exist yet. After the refusal it must still hold no register, so the list
    // is checked as a whole before any member is saved.
    const QString lvOther = lvEmpty.path() + QStringLiteral("/other");
    const TRun lvSix = RunIn(lvOther, {QStringLiteral("import"), Out(QStringLiteral("six.csv"))});
    EXPECT_EQ(lvSix.Status, 6);
    EXPECT_TRUE(lvSix.Errors.contains(QStringLiteral("Line 3 of the file: the card number 123456")))
        << lvSix.Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(lvOther + QStringLiteral("/MembersData.dat")));
    EXPECT_EQ(RunIn(lvOther, {QStringLiteral("import")}).Status, 1);

    // Two members on one card: refused with both lines; members without a
    // card (0) are any number.
    ASSERT_TRUE(lvList.open(QIODevice::WriteOnly));
    lvList.write("Surname,Given,Card\r\nAdams,Ann,1001\r\nNo,Card,0\r\nNone,Yet,0\r\n"
                 "Baker,Bob,1002\r\nCole,Cal,1001\r\n");
    lvList.close();
    const TRun lvTwice = RunIn(lvOther, {QStringLiteral("import"), Out(QStringLiteral("six.csv"))});
    EXPECT_EQ(lvTwice.Status, 6);
    EXPECT_TRUE(lvTwice.Errors.contains(
        QStringLiteral("Lines 2 and 6 of the file: both members have the card number 1001")))
        << lvTwice.Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(lvOther + QStringLiteral("/MembersData.dat")));
}

// Under the usual umask (022) every file and folder a command makes is the
// user's alone: outputs, and a new home's register and folders.
TEST_F(AdminTool, EveryFileACommandMakesIsTheUsersAlone) {
    // The tool inherits this mask. Under 022 a file made with default rights would be 0644 and a
    // folder 0755, so 0600 and 0700 below show that the tool narrows them itself.
    const mode_t lvUmask = ::umask(022);
    // Each command ends with its output path, because the loop finds the file to check with
    // last().
    const QStringList COMMANDS[] = {
        Words({"export", "--output"}) + QStringList{Out(QStringLiteral("all.csv"))},
        Words({"report", "bar-codes", "--format", "csv", "--output"}) +
            QStringList{Out(QStringLiteral("codes.csv"))},
        Words({"report", "bar-codes", "--format", "pdf", "--output"}) +
            QStringList{Out(QStringLiteral("codes.pdf"))},
        Words({"report", "attendance", "--chart"}) + QStringList{Out(QStringLiteral("chart.png"))},
        Words({"roll", "--format", "html", "--output"}) +
            QStringList{Out(QStringLiteral("roll.html"))},
    };
    for (const QStringList& lvCommand : COMMANDS) {
        const TRun lvRun = Run(lvCommand);
        EXPECT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
        EXPECT_EQ(FileModeOf(lvCommand.last()), 0600u)
            << lvCommand.join(QLatin1Char(' ')).toStdString();
    }
    // Neither "new" nor "home" exists, so the import has to make the parent as well, and the
    // parent's mode is checked too.
    const QString lvNewHome = FOut.path() + QStringLiteral("/new/home");
    const TRun lvImport =
        RunIn(lvNewHome, {QStringLiteral("import"), Out(QStringLiteral("all.csv"))});
    ::umask(lvUmask);
    ASSERT_EQ(lvImport.Status, 0) << lvImport.Errors.toStdString();
    EXPECT_EQ(FileModeOf(FOut.path() + QStringLiteral("/new")), 0700u);
    // Takes in hidden entries and folders at any depth, so a lock or temporary file left behind is
    // held to the same rule.
    QDirIterator lvWalk(lvNewHome, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    EXPECT_EQ(FileModeOf(lvNewHome), 0700u);
    while (lvWalk.hasNext()) {
        const QFileInfo lvEntry(lvWalk.next());
        EXPECT_EQ(FileModeOf(lvEntry.filePath()), lvEntry.isDir() ? 0700u : 0600u)
            << lvEntry.filePath().toStdString();
    }
}

// Without --home the tool takes the kiosk's own default home, and says it.
TEST_F(AdminTool, WithoutAHomeTheKiosksDefaultHomeIsUsedAndSaid) {
    // Started directly, because Run and RunIn both add "--home". The exit status is not checked:
    // it depends on what the default home of this machine holds.
    QProcess lvProcess;
    lvProcess.start(QStringLiteral(TALLYBOARD_ADMIN), {QStringLiteral("check")});
    ASSERT_TRUE(lvProcess.waitForFinished(60000));
    // The expected folder comes from the kiosk's own function, given the folder of the tool's
    // executable. The two programs agree as long as they lie in the same folder.
    const QString lvHome =
        QDir(DefaultHomeDirectory(QFileInfo(QStringLiteral(TALLYBOARD_ADMIN)).absolutePath()))
            .absolutePath();
    EXPECT_TRUE(QString::fromUtf8(lvProcess.readAllStandardError())
                    .contains(QStringLiteral("the kiosk's home: ") + lvHome))
        << lvHome.toStdString();
}

// A link at a name the import writes (a dangling one included) is never
// followed: nothing is made where it points.
TEST_F(AdminTool, AnImportNeverWritesThroughALink) {
    // Made from the fixture home; both rounds below import this same file.
    ASSERT_EQ(Run(Words({"export", "--output"}) + QStringList{Out(QStringLiteral("all.csv"))}).Status, 0);
    QTemporaryDir lvEmpty;
    const QString lvElsewhere = lvEmpty.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(lvElsewhere));
    // One name is a file and the other a folder, and each gets its own home, so one refusal cannot
    // hide the other.
    for (const char* lvName : {"MembersData.dat", "Rollback"}) {
        const QString lvHome = lvEmpty.path() + QStringLiteral("/home-") + QLatin1String(lvName);
        ASSERT_TRUE(QDir().mkpath(lvHome));
        // Nothing exists at the target, so the link dangles. A plain existence test follows the
        // link and would report the name as free, while opening it for writing would create the
        // target.
        ASSERT_TRUE(QFile::link(lvElsewhere + QLatin1Char('/') + QLatin1String(lvName),
                                lvHome + QLatin1Char('/') + QLatin1String(lvName)));
        const TRun lvRun = RunIn(lvHome, {QStringLiteral("import"), Out(QStringLiteral("all.csv"))});
        EXPECT_EQ(lvRun.Status, 7) << lvName;
        EXPECT_TRUE(lvRun.Errors.contains(QStringLiteral("is a link: the import writes no file "
                                                         "through a link: nothing was imported")))
            << lvRun.Errors.toStdString();
    }
    // Checked after both rounds: neither the register nor the Rollback folder was made at the far
    // end of a link.
    EXPECT_TRUE(QDir(lvElsewhere).isEmpty());
}

// Run as root on the kiosk user's home, the import is refused unless told to
// hand the files over; then everything it made belongs to the home's owner.
TEST_F(AdminTool, AnImportOnAnotherUsersHomeIsRefusedOrMakesTheirFiles) {
    // Changing a folder's owner to another user needs root, so the test is skipped for anyone
    // else.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    ASSERT_EQ(Run(Words({"export", "--output"}) + QStringList{Out(QStringLiteral("all.csv"))}).Status, 0);
    QTemporaryDir lvEmpty;
    const QString lvTheirs = lvEmpty.path() + QStringLiteral("/theirs");
    ASSERT_TRUE(QDir().mkpath(lvTheirs));
    // User and group get different numbers, so that mixing up the two, or setting just one, would
    // be noticed below.
    ASSERT_EQ(::chown(QFile::encodeName(lvTheirs).constData(), 4242, 4343), 0);
    const TRun lvRefused = RunIn(lvTheirs, {QStringLiteral("import"), Out(QStringLiteral("all.csv"))});
    EXPECT_EQ(lvRefused.Status, 7);
    EXPECT_TRUE(lvRefused.Errors.contains(QStringLiteral("belongs to another user (uid 4242)")))
        << lvRefused.Errors.toStdString();
    // The refusal comes before anything is made, so the folder must hold nothing, hidden entries
    // aside.
    EXPECT_TRUE(QDir(lvTheirs).isEmpty());

    const TRun lvGiven = RunIn(lvTheirs, {QStringLiteral("import"), QStringLiteral("--home-owner"),
                                          Out(QStringLiteral("all.csv"))});
    ASSERT_EQ(lvGiven.Status, 0) << lvGiven.Errors.toStdString();
    int lvEntries = 0;
    for (QDirIterator lvWalk(lvTheirs, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
         lvWalk.hasNext();) {
        // lstat looks at the entry itself and does not follow a link, so a link's own owner is
        // what gets checked.
        struct stat lvEntry {};
        ::lstat(QFile::encodeName(lvWalk.next()).constData(), &lvEntry);
        EXPECT_EQ(lvEntry.st_uid, 4242u) << lvWalk.filePath().toStdString();
        EXPECT_EQ(lvEntry.st_gid, 4343u) << lvWalk.filePath().toStdString();
        ++lvEntries;
    }
    // Without this the loop would also pass over an empty folder, having checked nothing.
    EXPECT_GE(lvEntries, 1);
}

TEST_F(AdminTool, TheCheckListsWhatTheAccessSystemsKeeperShouldKnow) {
    {
        // The register is filled without loading the fixture, so saving it leaves these six
        // members alone in the file. The inner block ends the object's life before the tool opens
        // the same file.
        TSettings lvSettings;
        TMemberRegister lvRegister(lvSettings, Home());
        // Each member stands for a case. Bob's alternate card is Ann's card, Cal has no card, Dot
        // is unfinancial with access level 2, Eve has a level beyond the described ones, and Fay
        // shares Eve's card. Fay is unfinancial too, but at level 1, which must not be reported.
        const struct {
            const char* First;
            int Card;
            int Alternate;
            int Status;
            int Access;
        } MEMBERS[] = {
            {"Ann", 1001, 0, STATUS_FULL, 3}, {"Bob", 1002, 1001, STATUS_FULL, 1},
            {"Cal", 0, 0, STATUS_FULL, 1},    {"Dot", 1004, 0, STATUS_UNFINANCIAL, 2},
            {"Eve", 1005, 0, STATUS_FULL, 4}, {"Fay", 1005, 0, STATUS_UNFINANCIAL, 1},
        };
        // Members are numbered from 1, so the counter is raised before it is used.
        int m = 0;
        for (const auto& lvMember : MEMBERS) {
            ++m;
            lvRegister.uvMembersFirstNames.SetValue(m, QString::fromUtf8(lvMember.First));
            lvRegister.uvMembersLastNames.SetValue(m, QStringLiteral("Smith"));
            lvRegister.uvMembersBarCode.SetValue(m, lvMember.Card);
            lvRegister.uvMembersAltBarCode.SetValue(m, lvMember.Alternate);
            lvRegister.uvMembersStatus.SetValue(m, lvMember.Status);
            lvRegister.uvMembersAccess.SetValue(m, lvMember.Access);
        }
        ASSERT_TRUE(lvRegister.SaveToDisk(lvRegister.DataFilePath()));
    }
    QFile lvIni(Home() + QStringLiteral("Tallyboard.ini"));
    ASSERT_TRUE(lvIni.open(QIODevice::WriteOnly));
    // A fourth colour without a description: level 4 survives the load.
    lvIni.write("[MachineAccess]\r\nAccessColour1=$FF0000\r\nAccessColour2=$FFFF00\r\n"
                "AccessColour3=$008000\r\nAccessColour4=$800080\r\n"
                "AccessDescription1=No access\r\nAccessDescription2=Limited\r\n"
                "AccessDescription3=Unrestricted\r\n");
    lvIni.close();

    const TRun lvRun = Run(Words({"check"}));
    EXPECT_EQ(lvRun.Status, 3);
    // The whole output is compared, in order, so an extra finding fails the test as well. The
    // zeros, Cal's card and the unused alternate cards, must not appear as a card used twice.
    // "Limited" is the description of Dot's level 2.
    EXPECT_EQ(
        lvRun.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        Words({"No card: Cal Smith", "Unfinancial but with machine access \"Limited\": Dot Smith",
               "Access level 4 beyond the 3 described: Eve Smith",
               "Card 1001 used twice: Ann Smith, Bob Smith (alternate card)",
               "Card 1005 used twice: Eve Smith, Fay Smith"}));
    // An option that the check does not know is an argument error, status 1, and not a finding,
    // status 3.
    EXPECT_EQ(Run(Words({"check", "--all"})).Status, 1);
}

TEST_F(AdminTool, ACleanRegisterPassesTheCheckSilently) {
    {
        // One member with a name and a card; status and access keep the values the register gives
        // them. Saving replaces the fixture register, so none of its members can cause a finding.
        TSettings lvSettings;
        TMemberRegister lvRegister(lvSettings, Home());
        lvRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Ann"));
        lvRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Adams"));
        lvRegister.uvMembersBarCode.SetValue(1, 1001);
        ASSERT_TRUE(lvRegister.SaveToDisk(lvRegister.DataFilePath()));
    }
    const TRun lvRun = Run(Words({"check"}));
    EXPECT_EQ(lvRun.Status, 0) << lvRun.Output.toStdString();
    // Silence is part of the contract: with nothing to report there is no "all well" line, so a
    // script may treat any output as a finding.
    EXPECT_TRUE(lvRun.Output.isEmpty());
}

} // namespace

namespace {

// The text of one page of a PDF, as pdftotext reads it; empty without it.
QString PdfPage(const QString& pvPdf, int pvPage) {
    QProcess lvPdf;
    // "-f" and "-l" are the first and last page; giving both the same number limits the text to
    // that page.
    lvPdf.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QString::number(pvPage), QStringLiteral("-l"),
                 QString::number(pvPage), QStringLiteral("-layout"), pvPdf, QStringLiteral("-")});
    lvPdf.waitForFinished(30000);
    return QString::fromUtf8(lvPdf.readAllStandardOutput());
}

// First aid duties over more than a page: the details start on the first
// page, under its short summary, not on a page of their own.
TEST_F(AdminTool, TheFirstAidDetailsFollowTheSummaryOnItsPage) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "needs pdftotext to read the printed pages";
    }
    {
        TSettings lvSettings;
        TMemberRegister lvRegister(lvSettings, Home());
        // Loaded this time, so the fixture's members and their other data stay, and only member 5
        // gets new duties.
        lvRegister.LoadFromDisk();
        const TDateTime lvFirstDay = EncodeDate(2026, 9, 1);
        // A TDateTime counts in days, so + k moves k days on and 9.0 / 24 is nine o'clock. Starts
        // go to odd places and ends to even ones: k = 0 fills 1 and 2 with 1 September, 09:00 and
        // 11:00, and k = 119 fills 239 and 240. That is enough to run over one page.
        for (int k = 0; k < 120; ++k) {
            const TDateTime lvStart = lvFirstDay + k + 9.0 / 24;
            lvRegister.uvMembersFirstAidDate.SetValue(5, 2 * k + 1, lvStart);
            lvRegister.uvMembersFirstAidDate.SetValue(5, 2 * k + 2, lvStart + 2.0 / 24);
        }
        ASSERT_TRUE(lvRegister.SaveToDisk(lvRegister.DataFilePath()));
    }
    const QString lvPdf = Out(QStringLiteral("first-aid.pdf"));
    const TRun lvRun = Run(Words({"report", "first-aid", "--full-details", "--format", "pdf"}) +
                           AS_OF + QStringList{QStringLiteral("--output"), lvPdf});
    ASSERT_EQ(lvRun.Status, 0) << lvRun.Errors.toStdString();
    // Both the heading of the details and the first duty must be on page 1. The heading alone
    // could stand at the foot of the page with its rows pushed to the next.
    const QString lvFirstPage = PdfPage(lvPdf, 1);
    EXPECT_TRUE(lvFirstPage.contains(QStringLiteral("Start First Aid")))
        << lvFirstPage.toStdString();
    EXPECT_TRUE(lvFirstPage.contains(QStringLiteral("01 Sep 2026"))) << "the first duties too";
    // Where the page breaks depends on the fonts and the layout, so a duty from either month is
    // accepted.
    EXPECT_TRUE(PdfPage(lvPdf, 2).contains(QStringLiteral("Sep 2026")) ||
                PdfPage(lvPdf, 2).contains(QStringLiteral("Oct 2026")))
        << "the rest on the next page";
}

} // namespace
