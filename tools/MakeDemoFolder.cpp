// Fills a folder with a small workshop for trying the kiosk: about thirty
// invented members with some history, holidays and pre-paid tea, a joke file,
// a logo, a drawn photograph for each member, a news board with a picture and
// tomorrow's update, and two short tunes (made with "lame"). With "--big" it
// writes the ten-year register used to time start-up instead (300 members,
// 2,600 log entries each, no photographs); "--years N" writes N years of it.
//
//   tallyboard-make-demo DIR [--big | --years N]
#include "attendance/Messages.h"
#include "register/MemberRegister.h"
#include "register/SettingsFile.h"
#include "support/DateTimeRoutines.h"
#include "support/IniFile.h"
#include "support/PrivateFiles.h"
#include "tools/DemoMusic.h"
#include "tools/Logo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>

namespace {

struct TDemoMember {
    const char* First;
    const char* Last;
    int Status;
};

const TDemoMember DEMO_MEMBERS[] = {
    {"Alma", "Brackett", STATUS_FULL},    {"Bertram", "Coyle", STATUS_FULL},
    {"Cecily", "Dunmore", STATUS_FULL},   {"Desmond", "Ellery", STATUS_FULL},
    {"Edna", "Farrow", STATUS_SOCIAL},    {"Fergus", "Galloway", STATUS_FULL},
    {"Gwen", "Harkness", STATUS_FULL},    {"Horace", "Ibbotson", STATUS_UNFINANCIAL},
    {"Ivy", "Jessop", STATUS_FULL},       {"Jasper", "Kettle", STATUS_FULL},
    {"Kath", "Lumley", STATUS_VISITOR},   {"Lionel", "Marsh", STATUS_FULL},
    {"Mavis", "Norcott", STATUS_FULL},    {"Neville", "Oakes", STATUS_FULL},
    {"Olive", "Pennock", STATUS_SOCIAL},  {"Percy", "Quilter", STATUS_FULL},
    {"Queenie", "Rudd", STATUS_FULL},     {"Rupert", "Sallow", STATUS_UNFINANCIAL},
    {"Sybil", "Thorne", STATUS_FULL},     {"Trevor", "Upton", STATUS_FULL},
    {"Ursula", "Vane", STATUS_FULL},      {"Victor", "Whitlock", STATUS_FULL},
    {"Winifred", "Yardley", STATUS_FULL}, {"Xavier", "Zeal", STATUS_VISITOR},
    {"Archie", "Brackett", STATUS_FULL},  {"Bridget", "Coyle", STATUS_FULL},
    {"Clement", "Dawlish", STATUS_FULL},  {"Dorothy", "Marsh", STATUS_FULL},
    {"Ernest", "Mottram", STATUS_FULL},   {"Florence", "Tuckett", STATUS_FULL},
};

const char* const JOKES[] = {
    "Why did the scarecrow win an award? He was outstanding in his field.",
    "I only know twenty-five letters of the alphabet. I don't know y.",
    "What do you call a fish with no eyes? A fsh.",
    "The shed's new saw is a cut above the rest.",
    "Why don't skeletons fight each other? They don't have the guts.",
    "I used to be a banker, but I lost interest.",
    "What did the drill say to the wall? I'm boring you, aren't I?",
    "Parallel lines have so much in common. It's a shame they'll never meet.",
};

bool WriteText(const QString& pvFilename, const QStringList& pvLines) {
    QFile lvFile(pvFilename);
    if (!lvFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    for (const QString& lvLine : pvLines) {
        lvFile.write(lvLine.toUtf8() + "\r\n");
    }
    return lvFile.flush();
}

// A plain drawn face on a coloured ground: enough to tell members apart.
QImage DrawPhotograph(int pvSeed, const QString& pvInitials) {
    QRandomGenerator lvRandom(quint32(pvSeed) * 7919u + 13u);
    QImage lvImage(240, 300, QImage::Format_RGB32);
    lvImage.fill(QColor::fromHsv(lvRandom.bounded(360), 90, 200));
    QPainter lvPainter(&lvImage);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    const QColor lvSkin = QColor::fromHsv(20 + lvRandom.bounded(20), 60 + lvRandom.bounded(80),
                                          150 + lvRandom.bounded(100));
    lvPainter.setPen(Qt::NoPen);
    lvPainter.setBrush(QColor::fromHsv(lvRandom.bounded(360), 120, 110));
    lvPainter.drawRoundedRect(30, 220, 180, 120, 60, 60); // shoulders
    lvPainter.setBrush(lvSkin);
    lvPainter.drawEllipse(65, 60, 110, 140); // face
    lvPainter.setBrush(QColor::fromHsv(30, 40, 40 + lvRandom.bounded(200)));
    lvPainter.drawChord(60, 45, 120, 80, 0, 180 * 16); // hair
    lvPainter.setBrush(Qt::black);
    lvPainter.drawEllipse(95, 115, 10, 10);
    lvPainter.drawEllipse(135, 115, 10, 10);
    lvPainter.setPen(QPen(Qt::black, 3));
    lvPainter.drawArc(100, 140, 40, 30, 200 * 16, 140 * 16); // smile
    lvPainter.setPen(Qt::white);
    lvPainter.setFont(QFont(QStringLiteral("DejaVu Sans"), 18, QFont::Bold));
    lvPainter.drawText(QRect(0, 262, 240, 36), Qt::AlignCenter, pvInitials);
    return lvImage;
}

// A workbench with a saw on it, for the news board.
QImage DrawWorkbench() {
    QImage lvImage(160, 110, QImage::Format_RGB32);
    lvImage.fill(QColor(235, 225, 200));
    QPainter lvPainter(&lvImage);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    lvPainter.setPen(Qt::NoPen);
    lvPainter.setBrush(QColor(140, 90, 40));
    lvPainter.drawRect(10, 50, 140, 14);
    lvPainter.drawRect(20, 64, 10, 40);
    lvPainter.drawRect(130, 64, 10, 40);
    lvPainter.setBrush(QColor(170, 170, 180));
    lvPainter.drawPolygon(QPolygon({QPoint(50, 48), QPoint(110, 48), QPoint(110, 30)}));
    lvPainter.setBrush(QColor(180, 30, 30));
    lvPainter.drawRect(110, 26, 22, 14);
    return lvImage;
}

// The news board: today's news with every kind of markup and a picture, an
// update that takes its place tomorrow, and two short tunes for the music.
bool WriteNewsAndMusic(const QString& pvHome, const TSettings& pvSettings) {
    const QString lvNews = pvHome + pvSettings.uvNewsDirectory + QLatin1Char('/');
    if (!QDir().mkpath(lvNews) || !DrawWorkbench().save(lvNews + QStringLiteral("Workbench.JPG"), "JPG")) {
        return false;
    }
    const QStringList lvToday = {
        QStringLiteral("{b{f16Riverside Shed News}f}b"),
        QStringLiteral("{rThe big lathe is out of action until Thursday.}r"),
        QStringLiteral("{gNew members are welcome at the open morning on Tuesday.}g"),
        QStringLiteral("{uChristmas lunch}u: Friday 18 December at 12:30, {bbook at the door}b."),
        QStringLiteral("{sWorking bee on Saturday}s moved to January."),
        QStringLiteral("Raffle prizes:"),
        QStringLiteral("{nA smoothing plane"),
        QStringLiteral("A set of chisels"),
        QStringLiteral("A bench vice}n"),
        QString(), QString(), QString(), QString(), QString(), QString(), QString(),
        QStringLiteral("{pWorkbench.JPG,12,330,160,110}p")};
    const QString lvTomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy"));
    const QString lvBase = pvSettings.uvNewsFilename.section(QLatin1Char('.'), 0, -2);
    const QString lvExtension = pvSettings.uvNewsFilename.section(QLatin1Char('.'), -1);
    const QStringList lvUpdate = {
        QStringLiteral("{b{f16Riverside Shed News}f}b"),
        QStringLiteral("{gThe big lathe is working again.}g"),
        QStringLiteral("Christmas lunch: Friday 18 December at 12:30.")};
    if (!WriteText(lvNews + pvSettings.uvNewsFilename, lvToday) ||
        !WriteText(lvNews + lvBase + lvTomorrow + QLatin1Char('.') + lvExtension, lvUpdate)) {
        return false;
    }
    const QString lvMusic = pvHome + pvSettings.uvMusicDirectory + QLatin1Char('/');
    QString lvError;
    if (!QDir().mkpath(lvMusic) ||
        !WriteTuneMp3(lvMusic + QStringLiteral("Morning Chimes.mp3"), {523, 659, 784, 1047}, 400,
                      lvError) ||
        !WriteTuneMp3(lvMusic + QStringLiteral("Tea Break.mp3"), {392, 440, 494, 523, 587}, 300,
                      lvError)) {
        // The kiosk runs without music; the demo says why there is none.
        std::fprintf(stderr, "no demo music: %s\n", qPrintable(lvError));
    }
    return true;
}

// A day's visit: in at about nine, out after lunch.
void AddVisit(TMemberRegister& pvRegister, int pvMember, int pvDay, bool pvStillIn,
              QRandomGenerator& pvRandom) {
    const double lvIn = pvDay + (8.5 + pvRandom.bounded(2.0)) / 24.0;
    const double lvOut = lvIn + (2.0 + pvRandom.bounded(4.0)) / 24.0;
    int lvNext = pvRegister.uvMembersTimes.GetLength(pvMember) + 1;
    pvRegister.uvMembersTimes.SetValue(pvMember, lvNext, lvIn);
    pvRegister.uvMembersLogMethod.SetValue(pvMember, lvNext, LOG_BY_CARD_NODELIM);
    if (!pvStillIn) {
        ++lvNext;
        pvRegister.uvMembersTimes.SetValue(pvMember, lvNext, -lvOut);
        pvRegister.uvMembersLogMethod.SetValue(pvMember, lvNext, LOG_BY_CARD_NODELIM);
    }
}

void FillDemoRegister(TMemberRegister& pvRegister, const TSettings& pvSettings, bool pvPhotos,
                      const QString& pvImagesFolder) {
    QRandomGenerator lvRandom(20261215);
    const int lvToday = WholeDay(Date());
    int n = 0;
    for (const TDemoMember& lvMember : DEMO_MEMBERS) {
        ++n;
        const QString lvFirst = QString::fromLatin1(lvMember.First);
        const QString lvLast = QString::fromLatin1(lvMember.Last);
        pvRegister.uvMembersBarCode.SetValue(n, 1000 + n);
        pvRegister.uvMembersFirstNames.SetValue(n, lvFirst);
        pvRegister.uvMembersLastNames.SetValue(n, lvLast);
        pvRegister.uvMembersStatus.SetValue(n, lvMember.Status);
        pvRegister.uvMembersHolidayStart.SetValue(n, pvSettings.uvNILDate);
        pvRegister.uvMembersHolidayEnd.SetValue(n, pvSettings.uvNILDate);
        pvRegister.uvMembersNickNamesIn.SetValue(n, QStringLiteral("Good morning ") + lvFirst);
        pvRegister.uvMembersNickNamesOut.SetValue(n, QStringLiteral("Cheerio ") + lvFirst);
        pvRegister.uvMembersVoice.SetValue(n, n % 5 == 0 ? 1 : VOICE_DEFAULT);
        pvRegister.uvMembersFirstAidCourse.SetValue(n, n % 4 == 0);
        pvRegister.uvMembersAccess.SetValue(n, n % 3);
        // Two visits a week over the last six weeks, more for some.
        for (int lvDay = lvToday - 42; lvDay < lvToday; ++lvDay) {
            if (lvRandom.bounded(7) < 2 + n % 3 && lvMember.Status != STATUS_VISITOR) {
                AddVisit(pvRegister, n, lvDay, false, lvRandom);
            }
        }
        if (pvPhotos) {
            const QString lvPhoto = lvFirst + QLatin1Char(' ') + lvLast + QStringLiteral(".png");
            DrawPhotograph(n, lvFirst.left(1) + lvLast.left(1)).save(pvImagesFolder + lvPhoto);
            pvRegister.uvMembersImages.SetValue(n, lvPhoto);
        }
    }
    // A morning already under way: some in, some been and gone, one still in
    // from yesterday.
    for (int lvMember : {2, 6, 9, 13, 20}) {
        AddVisit(pvRegister, lvMember, lvToday, true, lvRandom);
    }
    AddVisit(pvRegister, 16, lvToday, false, lvRandom);
    AddVisit(pvRegister, 22, lvToday - 1, true, lvRandom);
    // Holidays: one away now, one going soon.
    pvRegister.uvMembersHolidayStart.SetValue(19, lvToday - 3);
    pvRegister.uvMembersHolidayEnd.SetValue(19, lvToday + 10);
    pvRegister.uvMembersHolidayStart.SetValue(23, lvToday + 14);
    pvRegister.uvMembersHolidayEnd.SetValue(23, lvToday + 28);
    // Pre-paid tea: a fresh purchase and one nearly used up, each with its
    // purchase record.
    pvRegister.uvMembersTotalTea.SetValue(4, 20);
    pvRegister.uvMembersProgTea.SetValue(4, 3);
    pvRegister.uvMembersNewTotalTea.SetValue(4, 1, 20);
    pvRegister.uvMembersNewTotalTeaDate.SetValue(4, 1, lvToday - 6 + 0.4);
    pvRegister.uvMembersTotalTea.SetValue(12, 10);
    pvRegister.uvMembersProgTea.SetValue(12, 9);
    pvRegister.uvMembersNewTotalTea.SetValue(12, 1, 10);
    pvRegister.uvMembersNewTotalTeaDate.SetValue(12, 1, lvToday - 20 + 0.4);
    // Messages waiting: for Gwen from Alma, and for Alma from Mavis.
    AppendMessage(pvRegister, 7, 1,
                  QStringLiteral("Gwen, the lathe chuck key is in the blue drawer, not the red "
                                 "one. Thanks!"));
    AppendMessage(pvRegister, 1, 13, QStringLiteral("Could you bring the spare clamps on Friday?"));
}

void FillBigRegister(TMemberRegister& pvRegister, const TSettings& pvSettings, int pvYears) {
    constexpr int MEMBERS = 300;
    const int ENTRIES = 260 * pvYears;
    const int lvToday = WholeDay(Date());
    for (int n = 1; n <= MEMBERS; ++n) {
        pvRegister.uvMembersBarCode.SetValue(n, 1000 + n);
        pvRegister.uvMembersFirstNames.SetValue(n, QStringLiteral("First%1").arg(n));
        pvRegister.uvMembersLastNames.SetValue(n, QStringLiteral("Last%1").arg(n));
        pvRegister.uvMembersHolidayStart.SetValue(n, pvSettings.uvNILDate);
        pvRegister.uvMembersHolidayEnd.SetValue(n, pvSettings.uvNILDate);
        for (int c = 1; c <= ENTRIES; ++c) {
            const double lvWhen = lvToday - ENTRIES / 2 + (c - 1) / 2 + 0.3 + n / 1000.0;
            pvRegister.uvMembersTimes.SetValue(n, c, c % 2 ? lvWhen : -(lvWhen + 0.2));
            pvRegister.uvMembersLogMethod.SetValue(n, c, LOG_BY_CARD_NODELIM);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // The pictures are drawn into images: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A demo home is made as a kiosk's would be: its user's alone.
    KeepNewFilesPrivate();
    QGuiApplication lvApplication(argc, argv);
    QStringList lvArguments = QCoreApplication::arguments().mid(1);
    int lvYears = lvArguments.removeAll(QStringLiteral("--big")) > 0 ? 10 : 0;
    const qsizetype lvYearsAt = lvArguments.indexOf(QStringLiteral("--years"));
    if (lvYearsAt >= 0 && lvYearsAt + 1 < lvArguments.size()) {
        lvYears = lvArguments.at(lvYearsAt + 1).toInt();
        lvArguments.remove(lvYearsAt, 2);
        lvYears = lvYears >= 1 && lvYears <= 30 ? lvYears : -1;
    }
    const bool lvBig = lvYears > 0;
    // One folder, never an option taken for one ("--help" makes no folder).
    if (lvYears < 0 || lvArguments.size() != 1 || lvArguments.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: tallyboard-make-demo DIR [--big | --years N (1 to 30)]\n");
        return 2;
    }
    const QString lvHome = QDir(lvArguments.first()).absolutePath() + QLatin1Char('/');
    TSettings lvSettings;
    lvSettings.uvShedName =
        lvBig ? QStringLiteral("Big Register Shed") : QStringLiteral("Riverside Community Shed");
    lvSettings.uvAutoLoadWithWindows = false;
    // The shed opens on weekdays and Saturday mornings.
    for (int d = 2; d <= 7; ++d) {
        lvSettings.uvShedOpenDays.SetValue(d, true);
    }
    lvSettings.uvShedOpenDays.SetValue(1, false);
    // A demo has no backup stick to ask for; "BackupNumberBackups" turns it on.
    lvSettings.uvBackupNumberBackups = 0;
    const QString lvImages = lvHome + lvSettings.uvMembersImagesDirectory + QLatin1Char('/');
    if (!QDir().mkpath(lvImages)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(lvImages));
        return 1;
    }
    TMemberRegister lvRegister(lvSettings, lvHome);
    // Every demo names its logo in the settings, so every demo draws it.
    if (!DrawLogo(200).save(lvHome + lvSettings.uvShedImage)) {
        std::fprintf(stderr, "cannot write the demo's logo in %s\n", qPrintable(lvHome));
        return 1;
    }
    if (lvBig) {
        FillBigRegister(lvRegister, lvSettings, lvYears);
    } else {
        FillDemoRegister(lvRegister, lvSettings, true, lvImages);
        QStringList lvJokes = {QStringLiteral("Jokes told at the quarter-hours, one a line"),
                               QStringLiteral("----")};
        for (const char* lvJoke : JOKES) {
            lvJokes.append(QString::fromLatin1(lvJoke));
        }
        lvJokes.append(QStringLiteral("##_##"));
        WriteText(lvHome + lvSettings.uvJokesFilename, lvJokes);
        if (!WriteNewsAndMusic(lvHome, lvSettings)) {
            std::fprintf(stderr, "cannot write the demo news in %s\n", qPrintable(lvHome));
            return 1;
        }
    }
    TIniFile lvIni(lvHome + INI_FILENAME);
    if (!SaveToIni(lvIni, lvSettings, lvRegister) ||
        !lvRegister.SaveToDisk(lvRegister.DataFilePath())) {
        std::fprintf(stderr, "cannot write the demo files in %s\n", qPrintable(lvHome));
        return 1;
    }
    std::printf("%s: %d members\n", qPrintable(lvHome), lvRegister.MemberCount());
    return 0;
}
