// The news file, its dated updates, the news call at log-in and the import
// from the drives, without the window.
#include "fakes/FakeClock.h"
#include "library/DialogMarkup.h"
#include "register/Settings.h"
#include "support/DateTimeRoutines.h"
#include "voice/NewsBoard.h"
#include "voice/NewsImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// An existing file is emptied first, so a test can call this twice on one path. ASSERT_TRUE leaves
// only this helper, not the test that called it.
void WriteFile(const QString& pvPath, const QByteArray& pvBytes) {
    QFile lvFile(pvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly)) << qPrintable(pvPath);
    lvFile.write(pvBytes);
}

// A missing file and an empty one both give empty bytes; tests that must tell them apart ask
// QFile::exists.
QByteArray ReadFile(const QString& pvPath) {
    QFile lvFile(pvPath);
    return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
}

TEST(NewsUpdateNames, EightDigitsAfterTheBaseNameAreTheDay) {
    const QString lvNews = QStringLiteral("News.txt");
    struct {
        const char* Name;
        // The match looks only at the shape of the name: base name, eight characters, same
        // extension, in either case. NewsAB122026.txt therefore matches although it holds no day,
        // which lets a misspelt update be reported instead of passed over. Seven digits or another
        // extension make it an ordinary file.
        bool Matches;
        QDate Day; // invalid: a bad name
    } const CASES[] = {
        {"News25122026.txt", true, QDate(2026, 12, 25)},
        {"news01012027.TXT", true, QDate(2027, 1, 1)},
        {"News31022026.txt", true, QDate()}, // 31 February
        {"NewsAB122026.txt", true, QDate()},
        {"News2512202.txt", false, QDate()},
        {"News25122026.doc", false, QDate()},
        {"News.txt", false, QDate()},
    };
    for (const auto& lvCase : CASES) {
        const QString lvName = QString::fromLatin1(lvCase.Name);
        EXPECT_EQ(IsNewsUpdateName(lvName, lvNews), lvCase.Matches) << lvCase.Name;
        if (lvCase.Matches) {
            const std::optional<QDate> lvDay = NewsUpdateDay(lvName, lvNews);
            // A missing day becomes an invalid QDate, which equals the QDate() that the table
            // gives for bad names.
            EXPECT_EQ(lvDay.value_or(QDate()), lvCase.Day) << lvCase.Name;
        }
    }
}

// A home with an empty NewsFiles folder and the clock standing at 14 December 2026, 10:07.
// NewsBoardLines and the import are given no time, so what they write as the present time comes
// from FClock.
class NewsFolder : public ::testing::Test {
protected:
    QString Folder() const { return FHome.path() + QStringLiteral("/NewsFiles"); }
    QString File(const QString& pvName) const { return Folder() + QLatin1Char('/') + pvName; }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folder())); }

    QTemporaryDir FHome;
    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(10, 7, 0))};
};

TEST_F(NewsFolder, AnUpdateWaitsForItsDayThenReplacesTheNewsAndIsDatedThen) {
    WriteFile(File(QStringLiteral("News.txt")), "old news\r\n");
    WriteFile(File(QStringLiteral("News15122026.txt")), "tomorrow's news\r\n");
    // On the 14th the update for the 15th is not due: nothing is reported, the news stays as it
    // was and the update file is left for a later run.
    const QDateTime lvToday(QDate(2026, 12, 14), QTime(10, 15));
    EXPECT_EQ(ApplyNewsUpdates(Folder(), QStringLiteral("News.txt"), lvToday), QString());
    EXPECT_EQ(ReadFile(File(QStringLiteral("News.txt"))), "old news\r\n");
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("News15122026.txt"))));

    // The run on the 15th is missed on purpose. An update whose day has passed is still applied,
    // so a kiosk that was switched off catches up.
    const QDateTime lvDayAfter(QDate(2026, 12, 16), QTime(8, 0));
    EXPECT_EQ(ApplyNewsUpdates(Folder(), QStringLiteral("News.txt"), lvDayAfter), QString());
    EXPECT_EQ(ReadFile(File(QStringLiteral("News.txt"))), "tomorrow's news\r\n");
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("News15122026.txt"))));
    // The news takes the time handed to ApplyNewsUpdates, not the day in the file name (the 15th)
    // nor the time the update was written. The date of the file is what makes news count as new.
    EXPECT_EQ(QFileInfo(File(QStringLiteral("News.txt"))).lastModified(), lvDayAfter);
}

TEST_F(NewsFolder, AnUpdateDueWithNoNewsFileBecomesTheNews) {
    // Due on the very day in its name, since the 14th is not after the 14th. The missing News.txt
    // is no error: the update simply takes its place.
    WriteFile(File(QStringLiteral("News14122026.txt")), "first news\r\n");
    EXPECT_EQ(ApplyNewsUpdates(Folder(), QStringLiteral("News.txt"),
                               QDateTime(QDate(2026, 12, 14), QTime(10, 15))),
              QString());
    EXPECT_EQ(ReadFile(File(QStringLiteral("News.txt"))), "first news\r\n");
}

TEST_F(NewsFolder, ABadlyNamedUpdateIsReportedEachRunUntilItIsRenamed) {
    WriteFile(File(QStringLiteral("News.txt")), "old news\r\n");
    WriteFile(File(QStringLiteral("News31022026.txt")), "never\r\n");
    const QDateTime lvNow(QDate(2026, 12, 14), QTime(10, 15));
    // The second run must give the same message, which shows that reporting neither deletes nor
    // renames the bad file. The 31 February in its name has the right shape but is no day.
    for (int lvRun = 0; lvRun < 2; ++lvRun) {
        EXPECT_EQ(ApplyNewsUpdates(Folder(), QStringLiteral("News.txt"), lvNow),
                  QStringLiteral("Badly named News Updates File: News31022026.txt"));
    }
    EXPECT_EQ(ReadFile(File(QStringLiteral("News.txt"))), "old news\r\n");
}

TEST_F(NewsFolder, AMissingNewsFileGivesTheSampleOnTheBoardAndOnDisk) {
    const QString lvNews = File(QStringLiteral("News.txt"));
    const QStringList lvBoard =
        NewsBoardLines(lvNews, QStringLiteral("NewsFiles"), QStringLiteral("dd/mm/yyyy hh:nn"));
    const QStringList lvSample = SampleNewsLines(QStringLiteral("NewsFiles"));
    // Three lines about the missing file come first, then the date line, so the news text starts
    // at index 4 instead of the usual 1. In the date format mm is the month and nn the minutes,
    // which gives 14/12/2026 10:07.
    EXPECT_EQ(lvBoard.mid(0, 4), (QStringList{QString(), QStringLiteral("No news file found: ") + lvNews,
                                              QStringLiteral("Creating a sample file to demo various features."),
                                              QStringLiteral("News updated: 14/12/2026 10:07")}));
    EXPECT_EQ(lvBoard.mid(4), lvSample);
    // Stacked formats close in the reverse of the order they were opened: red, blue, text, end of
    // blue, end of red.
    EXPECT_EQ(lvSample.at(6),
              QStringLiteral("{r{bFormats can be \"stacked\", e.g. red plus blue}b}r"));
    // The folder name passed in ends up in the sample text, so the advice names the folder really
    // in use.
    EXPECT_TRUE(lvSample.at(9).endsWith(QStringLiteral("directory NewsFiles below the install directory")));
}

TEST_F(NewsFolder, AnOverlongLineOrFileIsCutAndTheRestShown) {
    const QString lvNews = File(QStringLiteral("News.txt"));
    // One line of ten megabytes between two short ones: it is far longer than a board line may be
    // and also pushes "last" a long way into the file.
    WriteFile(lvNews, "first\r\n" + QByteArray(10 * 1024 * 1024, 'x') + "\r\nlast\r\n");
    const QStringList lvBoard = NewsBoardLines(lvNews, QStringLiteral("NewsFiles"), QStringLiteral("dd/mm/yyyy"));
    // The three entries are the date line, "first" and the long line cut to NEWS_LINE_LIMIT. The
    // text after the long line does not reach the board.
    ASSERT_EQ(lvBoard.size(), 3);
    EXPECT_EQ(lvBoard.at(1), QStringLiteral("first"));
    EXPECT_EQ(lvBoard.at(2).size(), NEWS_LINE_LIMIT);

    // An empty file still gives the board one empty line.
    WriteFile(lvNews, QByteArray());
    EXPECT_EQ(NewsBoardLines(lvNews, QStringLiteral("NewsFiles"), QStringLiteral("dd/mm/yyyy")).size(), 2);
}

TEST_F(NewsFolder, ANewsFileThatCannotBeReadShowsTheDateLineAndNeverWaits) {
    const QString lvNews = File(QStringLiteral("News.txt"));
    // Opening a pipe for reading normally waits until someone writes to it, and here nobody does.
    // Were the board to open it like a plain file, this test would hang instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(lvNews).constData(), 0644), 0);
    EXPECT_EQ(NewsBoardLines(lvNews, QStringLiteral("NewsFiles"), QStringLiteral("dd/mm/yyyy")).size(), 1);
    // The pipe has to go before a folder can take its name. The folder is the second kind of thing
    // that exists but cannot be read as news; the sample is not shown for either, only the date
    // line.
    ASSERT_TRUE(QFile::remove(lvNews));
    ASSERT_TRUE(QDir().mkpath(lvNews));
    EXPECT_EQ(NewsBoardLines(lvNews, QStringLiteral("NewsFiles"), QStringLiteral("dd/mm/yyyy")).size(), 1);
}

TEST(NewsCall, TodayYesterdayOrSinceTheLastVisitInThatOrder) {
    TSettings lvSettings;
    const TDateTime lvNow = EncodeDateTime(2026, 12, 14, 10, 0, 0);
    const QDateTime lvToday(QDate(2026, 12, 14), QTime(8, 0));
    const QDateTime lvYesterday(QDate(2026, 12, 13), QTime(8, 0));
    const QDateTime lvLastWeek(QDate(2026, 12, 7), QTime(8, 0));
    const TDateTime lvLeftLastMonth = EncodeDateTime(2026, 11, 20, 15, 0, 0);
    const TDateTime lvLeftYesterdayEvening = EncodeDateTime(2026, 12, 13, 17, 0, 0);
    // The cases are in the order of the checks. News of the 13th is told as yesterday's even to a
    // member who left at 17:00 that day, after it came. Only older news is compared with the last
    // log-out: news of 7 December is new to someone who left on 20 November, but not to someone
    // who left on the 13th.
    struct {
        const char* Name;
        QDateTime News;
        TDateTime LastLogOut;
        QString Said;
    } const CASES[] = {
        {"today", lvToday, lvLeftYesterdayEvening, lvSettings.uvSoundNewsToday},
        {"yesterday, though the member left after it", lvYesterday, lvLeftYesterdayEvening,
         lvSettings.uvSoundNewsYesterday},
        {"last week, member away since", lvLastWeek, lvLeftLastMonth,
         lvSettings.uvSoundNewsSinceLast},
        {"last week, member came after it", lvLastWeek, lvLeftYesterdayEvening, QString()},
    };
    for (const auto& lvCase : CASES) {
        QStringList lvSaid;
        // The callback stands for the voice, and its answer says whether the text was spoken. With
        // true for an answer, AnnounceNews must return true exactly when it had something to say.
        const bool lvTold = AnnounceNews(lvSettings, lvCase.News, lvNow, lvCase.LastLogOut,
                                         [&](const QString& pvText) {
                                             lvSaid.append(pvText);
                                             return true;
                                         });
        EXPECT_EQ(lvSaid.join(QLatin1Char('|')), lvCase.Said) << lvCase.Name;
        EXPECT_EQ(lvTold, !lvCase.Said.isEmpty()) << lvCase.Name;
    }
    // A silent member is told nothing, whatever is tried.
    EXPECT_FALSE(AnnounceNews(lvSettings, lvToday, lvNow, lvLeftLastMonth,
                              [](const QString&) { return false; }));
}

// Two sticks plugged in; the questions are answered from a list and recorded.
class NewsImportTest : public NewsFolder {
protected:
    void SetUp() override {
        // The base class makes the kiosk's own NewsFiles folder, the target of the copies; without
        // this call it would be missing, because this SetUp replaces the inherited one.
        NewsFolder::SetUp();
        for (QTemporaryDir* lvStick : {&FStickE, &FStickF}) {
            ASSERT_TRUE(QDir(lvStick->path()).mkdir(QStringLiteral("NewsFiles")));
        }
        // The mount points end in a slash, as does the home path given to the import. The order of
        // the list is the order in which the drives are searched.
        FDrives = {{FStickE.path() + QLatin1Char('/'), QStringLiteral("SHED E")},
                   {FStickF.path() + QLatin1Char('/'), QStringLiteral("SHED F")}};
        FCalls.Ask = [this](const QString& pvTitle, const QString& pvQuestion) {
            // Only the first line of the question is kept, which holds the file name. The lines
            // below name the drive, whose temporary path differs from run to run.
            FAsked.append(pvTitle + QLatin1Char('|') + pvQuestion.section(QLatin1Char('\r'), 0, 0));
            // When the answers run out the reply is no, so a test that sets none refuses
            // everything.
            return FAnswers.isEmpty() ? false : FAnswers.takeFirst();
        };
        FCalls.Error = [this](const QString& pvError) { FErrors.append(pvError); };
        FCalls.NewsCopied = [this] { ++FNewsCopied; };
    }
    QString OnStick(QTemporaryDir& pvStick, const QString& pvName) {
        return pvStick.path() + QStringLiteral("/NewsFiles/") + pvName;
    }
    bool Import() {
        return ImportNewsFromDrives(FDrives, FSettings, FHome.path() + QLatin1Char('/'), FCalls);
    }

    TSettings FSettings;
    QTemporaryDir FStickE;
    QTemporaryDir FStickF;
    QList<TDrive> FDrives;
    TNewsImportCalls FCalls;
    QStringList FAsked;
    QList<bool> FAnswers;
    QStringList FErrors;
    int FNewsCopied = 0;
};

TEST_F(NewsImportTest, NoOnTheFirstDriveAndYesOnTheSecondStopsThere) {
    WriteFile(OnStick(FStickE, QStringLiteral("News.txt")), "from E\r\n");
    WriteFile(OnStick(FStickF, QStringLiteral("News.txt")), "from F\r\n");
    WriteFile(OnStick(FStickF, QStringLiteral("News20122026.txt")), "update\r\n");
    WriteFile(OnStick(FStickF, QStringLiteral("bench.jpg")), "picture");
    // In order: no to the news on E, yes to the news on F, yes to the update, no to the picture.
    // The refusal on E moves the search on to F and does not end the import.
    FAnswers = {false, true, true, false};
    EXPECT_TRUE(Import());
    EXPECT_EQ(FAsked, (QStringList{QStringLiteral("Copy News File?|News.txt"),
                                   QStringLiteral("Copy News File?|News.txt"),
                                   QStringLiteral("Copy News Update File?|News20122026.txt"),
                                   QStringLiteral("Copy News Image File?|bench.jpg")}));
    EXPECT_EQ(ReadFile(File(QStringLiteral("News.txt"))), "from F\r\n");
    EXPECT_EQ(ReadFile(File(QStringLiteral("News20122026.txt"))), "update\r\n");
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("bench.jpg"))));
    // The copy is dated with the kiosk's clock, 10:07 on the 14th, not with the date of the file
    // on the stick, so news copied today counts as today's news.
    EXPECT_EQ(QFileInfo(File(QStringLiteral("News.txt"))).lastModified(), FClock.LocalNow());
    // Two files were copied, but the call is made once, for News.txt and not for the update.
    EXPECT_EQ(FNewsCopied, 1);
    EXPECT_TRUE(FErrors.isEmpty());
}

TEST_F(NewsImportTest, NoEverywhereTakesNothing) {
    WriteFile(OnStick(FStickE, QStringLiteral("News.txt")), "from E\r\n");
    WriteFile(OnStick(FStickF, QStringLiteral("News.txt")), "from F\r\n");
    // No answers are set, so both drives are refused. False tells the caller that nothing was
    // taken.
    EXPECT_FALSE(Import());
    EXPECT_EQ(FAsked.size(), 2);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("News.txt"))));
}

TEST_F(NewsImportTest, LinksOnTheStickAreNeverFollowed) {
    const QString lvSecret = FHome.path() + QStringLiteral("/secret.txt");
    WriteFile(lvSecret, "not for the board");
    ASSERT_TRUE(QFile::link(lvSecret, OnStick(FStickE, QStringLiteral("News.txt"))));
    ASSERT_TRUE(QFile::link(lvSecret, OnStick(FStickE, QStringLiteral("link.JPG"))));
    ASSERT_TRUE(QFile::link(lvSecret, OnStick(FStickE, QStringLiteral("News20122026.txt"))));
    // A yes is ready for every possible question, so if nothing is copied it is the import that
    // declined and not the answers.
    FAnswers = {true, true, true};
    Import();
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("News.txt"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("link.JPG"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("News20122026.txt"))));
    // Three links give one error, the one for News.txt; the linked picture and the linked update
    // are left out without a message.
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_TRUE(FErrors.first().startsWith(QStringLiteral("Error copying news file: ")));
}

// The name, the drive's mount point and its label are shown in the question
// as they are written: never a picture, a font or a lost letter.
TEST_F(NewsImportTest, ANameWithBracesIsShownAsItIsNotAsMarkup) {
    // A folder on the stick plays the mount point, because a temporary directory's own name has no
    // braces. The file name below is written like a picture tag and the label like bold text.
    const QString lvMount = FStickE.path() + QStringLiteral("/{f72 shed}/");
    ASSERT_TRUE(QDir().mkpath(lvMount + QStringLiteral("NewsFiles")));
    FDrives = {{lvMount, QStringLiteral("{bSHED}b")}};
    WriteFile(lvMount + QStringLiteral("NewsFiles/{pa.png,0,0,9,9}p.JPG"), "picture");
    QStringList lvQuestions;
    // Replaces the recorder from SetUp, which keeps only the first line; the drive and its label
    // stand further down in the question.
    FCalls.Ask = [&](const QString&, const QString& pvQuestion) {
        lvQuestions.append(pvQuestion);
        return true;
    };
    EXPECT_TRUE(Import());
    ASSERT_EQ(lvQuestions.size(), 1);
    // The question goes through the same conversion as other marked-up text. It must come out with
    // no formats and no pictures and with each brace in place, so the import has to protect the
    // names before it puts them into the question.
    const TConvertedMarkup lvShown = ConvertMarkup(lvQuestions.first(), QString(), false);
    EXPECT_TRUE(lvShown.Ranges.isEmpty());
    EXPECT_TRUE(lvShown.Pictures.isEmpty());
    EXPECT_TRUE(lvShown.Text.startsWith(QStringLiteral("{pa.png,0,0,9,9}p.JPG")))
        << lvShown.Text.toStdString();
    EXPECT_TRUE(lvShown.Text.contains(QStringLiteral("File found on drive ") + lvMount +
                                      QStringLiteral("   ({bSHED}b)")))
        << lvShown.Text.toStdString();
    // The protection is for display only: the file on disk keeps its exact name.
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("{pa.png,0,0,9,9}p.JPG"))));
}

} // namespace
