// Outputs (reports, exports, charts) are made beside their name in a folder
// held open and renamed into place: a link at the name, or one put there
// while the output is made, never carries the bytes anywhere else, and the
// kiosk's own places are known by what they are, not by how a path spells them.
#include "support/OutputFile.h"
#include "fakes/FileMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the text "<missing>" when the file cannot be opened, so a lost file fails a comparison
// visibly and is not taken for an empty one.
QByteArray ReadAll(const QString& pvFilename) {
    QFile lvFile(pvFilename);
    return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT_TRUE needs it. A failed open is recorded and ends this function
// only; the caller carries on.
void Write(const QString& pvFilename, const QByteArray& pvBytes) {
    QFile lvFile(pvFilename);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    lvFile.write(pvBytes);
}

class OutputFiles : public ::testing::Test {
protected:
    // The home is forbidden as a folder, Reports inside it is allowed again, and the register is
    // forbidden once more as a file, because a hard link gives it a second name outside the home.
    // Only the tests that pass FGuard on are bound by these rules.
    OutputFiles() {
        QDir(FHome.path()).mkpath(QStringLiteral("Reports"));
        QDir(FHome.path()).mkpath(QStringLiteral("Rollback"));
        Write(Register(), REGISTER);
        FGuard.ForbidFolder(FHome.path());
        FGuard.AllowFolder(FHome.path() + QStringLiteral("/Reports"));
        FGuard.ForbidFile(Register());
    }
    QString Register() const { return FHome.path() + QStringLiteral("/MembersData.dat"); }
    QString Out(const QString& pvName) const { return FOut.path() + QLatin1Char('/') + pvName; }
    // Hidden shows leftovers whose names begin with a dot, and System shows links whose target
    // does not exist, which QDir would otherwise leave out. Names come back sorted, so the
    // expected lists below are in name order.
    QStringList OutEntries() const {
        return QDir(FOut.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QByteArray REGISTER = QByteArray("the register\r\n");
    QTemporaryDir FHome;
    QTemporaryDir FOut;
    TOutputGuard FGuard;
};

TEST_F(OutputFiles, ALinkAtTheNameIsRefusedAndItsTargetUntouched) {
    const QString lvLink = Out(QStringLiteral("members.csv"));
    ASSERT_TRUE(QFile::link(Register(), lvLink));
    const SafeSaveResult lvSaved = SaveOutputFile(lvLink, "a,b\r\n");
    EXPECT_FALSE(lvSaved.Ok);
    EXPECT_EQ(lvSaved.Error, lvLink + QStringLiteral(" is a link: an output is never written "
                                                     "through a link; nothing was written"));
    EXPECT_EQ(ReadAll(Register()), REGISTER);

    // A link to a file not there yet (a rollback copy to come) is refused alike.
    const QString lvDangling = Out(QStringLiteral("next.csv"));
    // The link is made although its target does not exist. Writing through it would create the
    // target, which is what the exists check below looks for.
    ASSERT_TRUE(
        QFile::link(FHome.path() + QStringLiteral("/Rollback/MembersData.bak2"), lvDangling));
    EXPECT_FALSE(SaveOutputFile(lvDangling, "a,b\r\n").Ok);
    EXPECT_FALSE(QFileInfo::exists(FHome.path() + QStringLiteral("/Rollback/MembersData.bak2")));

    // A folder at the name is refused too, and must still be there in the listing afterwards.
    ASSERT_TRUE(QDir(FOut.path()).mkdir(QStringLiteral("folder.csv")));
    EXPECT_FALSE(SaveOutputFile(Out(QStringLiteral("folder.csv")), "a,b\r\n").Ok);
    EXPECT_EQ(OutEntries(),
              (QStringList{QStringLiteral("folder.csv"), QStringLiteral("members.csv"),
                           QStringLiteral("next.csv")}))
        << "nothing is left behind";
}

TEST_F(OutputFiles, APlainFileIsReplacedWholeAndPrivate) {
    const QString lvOld = Out(QStringLiteral("members.csv"));
    // The old text is much longer than the five new bytes, so writing over it without cutting it
    // short would leave a tail that the comparison finds.
    Write(lvOld, "an older and much longer export that must not show through");
    // With a umask of 0 the system takes no permission bits away, so 0600 can only come from the
    // code under test. The umask belongs to the whole process, so it is put back before the first
    // ASSERT that could leave the test.
    const mode_t lvUmask = ::umask(0);
    const SafeSaveResult lvSaved = SaveOutputFile(lvOld, "a,b\r\n");
    ::umask(lvUmask);
    ASSERT_TRUE(lvSaved.Ok) << lvSaved.Error.toStdString();
    EXPECT_EQ(ReadAll(lvOld), QByteArray("a,b\r\n"));
    EXPECT_EQ(FileModeOf(lvOld), 0600u);
    EXPECT_EQ(OutEntries(), QStringList{QStringLiteral("members.csv")});
    EXPECT_FALSE(SaveOutputFile(Out(QStringLiteral("no such folder/x.csv")), "x").Ok);
    // A path that ends in a slash has no file name to save to.
    EXPECT_FALSE(SaveOutputFile(FOut.path() + QStringLiteral("/"), "x").Ok) << "a folder's name";
}

// A link swapped in at the name while a long report is made: the report goes
// nowhere, and what the link points at is as it was.
TEST_F(OutputFiles, ALinkPutAtTheNameWhileTheOutputIsMadeIsRefused) {
    const QString lvName = Out(QStringLiteral("report.csv"));
    TOutputFile lvFile;
    QString lvError;
    // The order is Open, write through Handle, then Finish, which puts the output at its name.
    ASSERT_TRUE(lvFile.Open(lvName, lvError)) << lvError.toStdString();
    ASSERT_EQ(::write(lvFile.Handle(), "rows\r\n", 6), 6);
    // Making a link fails where the name is taken, so this also shows that nothing stands at the
    // name before Finish.
    ASSERT_TRUE(QFile::link(Register(), lvName));
    EXPECT_FALSE(lvFile.Finish(lvError));
    EXPECT_TRUE(lvError.contains(QStringLiteral("is a link"))) << lvError.toStdString();
    EXPECT_EQ(ReadAll(Register()), REGISTER);
    // The refused Finish has to remove its own unfinished file as well as leave the link alone.
    EXPECT_EQ(OutEntries(), QStringList{QStringLiteral("report.csv")}) << "only the link";

    // A folder renamed away after it was opened: the output stays with the folder.
    const QString lvMoved = FOut.path() + QStringLiteral("/moved");
    ASSERT_TRUE(QDir(FOut.path()).mkdir(QStringLiteral("first")));
    // The same object is opened again after a failed Finish, so a failure must leave it ready for
    // another output.
    ASSERT_TRUE(lvFile.Open(Out(QStringLiteral("first/x.csv")), lvError));
    ASSERT_TRUE(QDir(FOut.path()).rename(QStringLiteral("first"), QStringLiteral("moved")));
    // The old folder name now leads to the home. If Finish looked the path up again, x.csv would
    // land there; it has to appear in "moved", the folder that was opened.
    ASSERT_TRUE(QFile::link(FHome.path(), Out(QStringLiteral("first"))));
    EXPECT_TRUE(lvFile.Finish(lvError)) << lvError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(lvMoved + QStringLiteral("/x.csv")));
    EXPECT_FALSE(QFileInfo::exists(FHome.path() + QStringLiteral("/x.csv")));
}

TEST_F(OutputFiles, TheKiosksPlacesAreRefusedHoweverThePathIsSpelled) {
    ASSERT_TRUE(QFile::link(FHome.path(), Out(QStringLiteral("home-link"))));
    // A hard link is no symbolic link, and no part of its path leads into the home. Only comparing
    // the file itself with the register can tell that hard.dat is the same file.
    ASSERT_TRUE(::link(QFile::encodeName(Register()).constData(),
                       QFile::encodeName(Out(QStringLiteral("hard.dat"))).constData()) == 0);
    // The path with the two ".." steps passes through the allowed Reports but ends at x.csv in the
    // home itself. "Not There" does not exist, so a folder that cannot be found must not hide that
    // the link before it leads into the home.
    const QString REFUSED[] = {
        Register(),
        FHome.path() + QStringLiteral("/MembersData Archive 2026.dat"),
        FHome.path() + QStringLiteral("/Logo.png"),
        FHome.path() + QStringLiteral("/Rollback/../Reports/../x.csv"),
        FHome.path() + QStringLiteral("/Rollback/MembersData.bak2"),
        Out(QStringLiteral("home-link/members.csv")),
        Out(QStringLiteral("home-link/Rollback/x.csv")),
        Out(QStringLiteral("hard.dat")),
        Out(QStringLiteral("home-link/Not There/x.csv")),
    };
    for (const QString& lvPath : REFUSED) {
        const QString lvRefusal = OutputRefusal(lvPath, &FGuard);
        EXPECT_TRUE(
            lvRefusal.contains(QStringLiteral("the kiosk's home or is one of its own files")))
            << lvPath.toStdString() << ": " << lvRefusal.toStdString();
        // Saving must refuse by itself when given the guard, without the caller asking
        // OutputRefusal first.
        EXPECT_FALSE(SaveOutputFile(lvPath, "x", &FGuard).Ok) << lvPath.toStdString();
    }
    EXPECT_EQ(ReadAll(Register()), REGISTER);
    EXPECT_EQ(QDir(FHome.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("MembersData.dat")});

    // Reports stays allowed when it is reached through the link, so the guard judges where a path
    // ends and does not refuse links to the home as such.
    for (const QString& lvPath :
         {FHome.path() + QStringLiteral("/Reports/members.csv"),
          Out(QStringLiteral("home-link/Reports/chart.svg")), Out(QStringLiteral("members.csv"))}) {
        // An empty string means there is no refusal.
        EXPECT_EQ(OutputRefusal(lvPath, &FGuard), QString()) << lvPath.toStdString();
        EXPECT_TRUE(SaveOutputFile(lvPath, "x", &FGuard).Ok) << lvPath.toStdString();
    }
}

} // namespace
