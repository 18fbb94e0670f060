// The news board, the news call and its flashing heading, the news import and
// the music panel, through the real window.
#include "app/DoorFixture.h"
#include "kiosk/KioskServices.h"
#include "voice/MusicPlayer.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// Relative to Home() and ending with a slash, so that a file name can be added directly.
const QString NEWS_FOLDER = QStringLiteral("NewsFiles/");

// Replaces any earlier content of the file. A failed ASSERT here ends only this helper; the test
// goes on and is reported as failed.
void WriteFile(const QString& pvPath, const QByteArray& pvBytes) {
    QFile lvFile(pvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly)) << qPrintable(pvPath);
    lvFile.write(pvBytes);
}

// Opened for reading and writing so that the content is kept while the time changes. It must come
// after WriteFile, because writing sets a new time.
void DateFile(const QString& pvPath, const QDateTime& pvWhen) {
    QFile lvFile(pvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lvFile.setFileTime(pvWhen, QFileDevice::FileModificationTime));
}

// Pixels of the image near a colour.
int PixelsNear(const QImage& pvImage, const QColor& pvColour) {
    // A pixel counts when each channel is less than 40 away, so for pure red (220, 30, 30) counts
    // and (200, 0, 0) does not. The pale edges of smoothed letters are left out.
    int lvCount = 0;
    for (int y = 0; y < pvImage.height(); ++y) {
        for (int x = 0; x < pvImage.width(); ++x) {
            const QColor lvPixel = pvImage.pixelColor(x, y);
            lvCount += qAbs(lvPixel.red() - pvColour.red()) < 40 &&
                               qAbs(lvPixel.green() - pvColour.green()) < 40 &&
                               qAbs(lvPixel.blue() - pvColour.blue()) < 40
                           ? 1
                           : 0;
        }
    }
    return lvCount;
}

// The demo workshop of the door tests, with a news file and music written
// before the kiosk starts.
class NewsBoard : public MainWindowFixture {
protected:
    // Only the register and the folder are made here. The kiosk is started by the test itself,
    // after it has written its news, pictures or tracks.
    void SetUp() override {
        WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Adams"), STATUS_FULL},
                       {QStringLiteral("Bob"), QStringLiteral("Baker"), STATUS_FULL}});
        ASSERT_TRUE(QDir(Home()).mkpath(NEWS_FOLDER));
    }
    QString News(const QString& pvName = QStringLiteral("News.txt")) const {
        return Home() + NEWS_FOLDER + pvName;
    }
    void StartKiosk() {
        ASSERT_NE(Boot(), nullptr);
        // Drops what was said during the start, so that a test sees only the words its own actions
        // cause.
        FFakes.Voices->Calls.clear();
    }
    QString Board() const { return Shown<QTextEdit>("NewsRichEdit")->toPlainText(); }
    // Asks the panel which palette role paints its background, so the colour read is the one in
    // use.
    QColor Heading() const {
        return Shown<TgxPanel>("NewsHeaderPanel")
            ->palette()
            .color(Shown<TgxPanel>("NewsHeaderPanel")->backgroundRole());
    }
    // A second passes on the kiosk's clock.
    void Second() {
        FClock.Advance(1000);
        // The timer's handler is called directly, so the test does not wait for a real second.
        FForm->ClockTimerTimer();
    }
};

TEST_F(NewsBoard, TheMarkupGivesColouredTextAndThePictureIsDrawnOnTheBoard) {
    QImage lvBlue(40, 30, QImage::Format_RGB32);
    lvBlue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(lvBlue.save(News(QStringLiteral("blue.png"))));
    // A mark opens with a brace and a letter and closes with the letter after the brace. The
    // picture mark holds the file name, then left, top, width and height.
    WriteFile(News(), "{f20{rRed news}r}f\r\n{gGreen news}g\r\n{bBold}b and {uunderlined}u\r\n"
                      "\r\n\r\n{pblue.png,10,150,40,30}p\r\n");
    // The first line of the board is made from this file time, so it must be fixed for the text
    // check below.
    DateFile(News(), QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    StartKiosk();
    FForm->resize(1600, 1000);
    // Pictures are read in the background; grabbing the panel before they have arrived would show
    // an empty place.
    PicturesRead();

    EXPECT_TRUE(Board().startsWith(QStringLiteral("News updated: 09:30 Thu 10 Dec 2026\n"
                                                  "Red news\nGreen news\nBold and underlined")))
        << qPrintable(Board());
    EXPECT_FALSE(Shown<QLabel>("NewsOverflowedLabel")->isVisible());
    const QImage lvImage = Shown<QWidget>("NewsPanel")->grab().toImage();
    EXPECT_GT(PixelsNear(lvImage, QColor(255, 0, 0)), 40);
    EXPECT_GT(PixelsNear(lvImage, QColor(0, 128, 0)), 40);
    // The centre of the picture: its left and top are 10 and 150 and its size 40 by 30, so the
    // middle is 10 + 20 and 150 + 15.
    EXPECT_EQ(lvImage.pixelColor(30, 165), QColor(0, 0, 255));
    // The heading is yellow and still.
    EXPECT_EQ(Heading(), QColor(255, 255, 0));
}

// A picture asked larger than the board stays below the heading, which can
// still be clicked; one that cannot be read is named on the board and logged.
TEST_F(NewsBoard, APictureStaysBelowTheHeadingAndOneThatCannotBeShownIsNamed) {
    QImage lvBlue(40, 30, QImage::Format_RGB32);
    lvBlue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(lvBlue.save(News(QStringLiteral("blue.png"))));
    QBuffer lvBytes;
    lvBytes.open(QIODevice::WriteOnly);
    // A busy pattern compresses badly, so the PNG is far longer than the 300 bytes kept from it
    // and the picture data breaks off.
    QImage lvNoise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            lvNoise.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
        }
    }
    ASSERT_TRUE(lvNoise.save(&lvBytes, "PNG"));
    // The tag-like name checks that file names are shown as plain text; read as rich text, the
    // "<i>" would vanish from the message.
    WriteFile(News(QStringLiteral("cut <i>.png")), lvBytes.data().left(300));
    WriteFile(News(), "{pblue.png,0,0,5000,5000}p\r\n{pcut <i>.png,0,200,120,60}p\r\n");
    StartKiosk();
    FForm->resize(1600, 1000);
    PicturesRead();

    auto* lvHeading = Shown<TgxPanel>("NewsHeaderPanel");
    const QList<QLabel*> lvPictures = FForm->findChildren<QLabel*>(QStringLiteral("NewsPicture"));
    // Stops here unless both are found, since the second is read by its index below.
    ASSERT_EQ(lvPictures.size(), 2);
    for (QLabel* lvPicture : lvPictures) {
        EXPECT_GT(lvPicture->geometry().top(), lvHeading->geometry().bottom());
    }
    // Finds the topmost widget at the middle of the heading, the one that would get the click. It
    // may be the heading or something inside it, but not a picture.
    QWidget* lvUnderClick = Shown<QWidget>("NewsPanel")->childAt(lvHeading->geometry().center());
    EXPECT_TRUE(lvUnderClick == lvHeading || lvHeading->isAncestorOf(lvUnderClick))
        << "the heading is not covered";
    EXPECT_EQ(lvPictures[1]->text(), QStringLiteral("Picture cannot be shown: cut <i>.png"));
    EXPECT_EQ(lvPictures[1]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(
        LogText().contains(QStringLiteral("=== ERROR news picture cannot be shown: cut <i>.png")));
    // A bad picture must not open a dialog, which would hold up the door until someone answered
    // it.
    EXPECT_TRUE(FDialogs.isEmpty());
}

TEST_F(NewsBoard, BrokenMarkupShowsWhatItCanLogsAndTheDoorGoesOn) {
    WriteFile(News(QStringLiteral("not-a-picture.JPG")), "text, not a picture");
    // The file really exists, so the refusal below comes from the path leading out of the news
    // folder and not from a missing file.
    WriteFile(Home() + QStringLiteral("outside.png"), "x");
    // Three faults in one file: a colour that is not closed, pictures that cannot be used, and a
    // single line of two megabytes. The short texts must still appear, without their marks.
    WriteFile(News(), "{rUnclosed red\r\n{f99Huge}f\r\n{p../outside.png,0,0,5000,5000}p\r\n"
                      "{pnot-a-picture.JPG,0,0,50,50}p\r\n" +
                          QByteArray(2 * 1024 * 1024, 'w') + "\r\nafter the long line\r\n");
    StartKiosk();
    EXPECT_TRUE(Board().contains(QStringLiteral("Unclosed red\nHuge\n")));
    EXPECT_TRUE(LogText().contains(QStringLiteral("=== ERROR Error setting up Image in RTF! "
                                                  "../outside.png")));
    EXPECT_TRUE(LogText().contains(QStringLiteral("characters; cut")));
    EXPECT_TRUE(FDialogs.isEmpty()) << qPrintable(FDialogs.join(QLatin1Char('\n')));
    EXPECT_TRUE(FForm->findChildren<QLabel*>(QStringLiteral("NewsPicture")).isEmpty());
    // A card is still read after all this, which shows that the long line did not block the
    // window.
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Entries(2), 1);
}

// The largest picture let in (40 megapixels, a good part of a second to
// decode) is read away from the window: a card scanned as the board is drawn
// is taken at once, and the picture arrives after.
TEST_F(NewsBoard, ALargePictureIsReadWhileTheDoorGoesOnReadingCards) {
    // 7300 * 5475 is 39,967,500 pixels, just under the limit of 40 megapixels.
    QImage lvLarge(7300, 5475, QImage::Format_RGB32);
    lvLarge.fill(QColor(0, 0, 255));
    ASSERT_TRUE(lvLarge.save(News(QStringLiteral("large.png"))));
    // Gives back the image's memory, about 160 MB at four bytes a pixel, before the kiosk loads
    // its own copy.
    lvLarge = QImage();
    WriteFile(News(), "Big day\r\n{plarge.png,0,0,300,200}p\r\n");
    StartKiosk();
    const QList<QLabel*> lvPictures = FForm->findChildren<QLabel*>(QStringLiteral("NewsPicture"));
    ASSERT_EQ(lvPictures.size(), 1);
    EXPECT_TRUE(lvPictures[0]->pixmap().isNull()) << "not yet decoded";
    // Scanned before PicturesRead is called, so the card is taken while the picture is still
    // outstanding.
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Entries(2), 1);
    PicturesRead();
    EXPECT_FALSE(lvPictures[0]->pixmap().isNull());
    EXPECT_LE(lvPictures[0]->pixmap().width(), 300) << "decoded at the size of its place";
}

// A picture of 400 megapixels in a file of 138 bytes (decoding it took the
// door seconds): it is not decoded, the log names why, and the next card is read.
TEST_F(NewsBoard, APictureTooLargeToDecodeIsRefusedAndTheDoorGoesOn) {
    // Copied from the fixtures because building it here would need 1.6 GB: 20000 * 20000 pixels at
    // four bytes each.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLYBOARD_FIXTURES "/pictures/Huge 20000x20000.png"),
                            News(QStringLiteral("huge.png"))));
    WriteFile(News(), "Big day\r\n{phuge.png,0,0,300,300}p\r\n");
    StartKiosk();
    // The refusal comes before a place is made on the board, so there is no picture label at all.
    EXPECT_TRUE(FForm->findChildren<QLabel*>(QStringLiteral("NewsPicture")).isEmpty());
    EXPECT_TRUE(LogText().contains(QStringLiteral(
        "huge.png is too large a picture: 20000 × 20000 pixels (at most 40 megapixels)")))
        << qPrintable(LogText());
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Entries(2), 1);
}

TEST_F(NewsBoard, AClickOnTheHeadingStopsTheFlashingAndShowsTheNewsAgain) {
    WriteFile(News(), "Lathe mended\r\n");
    DateFile(News(), QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    StartKiosk();
    Type(QStringLiteral("1002\r"));
    // The card and this second bring the heading into the state that the click has to end.
    Second();
    // Changed behind the board's back, so that the new text can appear only if the click reads the
    // file again.
    WriteFile(News(), "Lathe broken again\r\n");
    QTest::mouseClick(Shown<TgxPanel>("NewsHeaderPanel"), Qt::LeftButton);
    // Beeps made up to the click are dropped; the next second must add none.
    FFakes.Beep->Beeps.clear();
    Second();
    EXPECT_TRUE(FFakes.Beep->Beeps.isEmpty());
    EXPECT_EQ(Heading(), QColor(255, 255, 0));
    EXPECT_TRUE(Board().contains(QStringLiteral("Lathe broken again")));
}

TEST_F(NewsBoard, ImportNeedsItsKeysThenTakesTheFileFromTheDriveAgreedTo) {
    StartKiosk();
    QTemporaryDir lvStickE;
    QTemporaryDir lvStickF;
    for (QTemporaryDir* lvStick : {&lvStickE, &lvStickF}) {
        ASSERT_TRUE(QDir(lvStick->path()).mkdir(QStringLiteral("NewsFiles")));
        // Each file names its own folder, so the board shows which of the two drives was used.
        WriteFile(lvStick->path() + QStringLiteral("/NewsFiles/News.txt"),
                  "news from " + lvStick->path().toUtf8() + "\r\n");
    }
    FFakes.Drives->Plugged = {{lvStickE.path() + QLatin1Char('/'), QStringLiteral("E")},
                              {lvStickF.path() + QLatin1Char('/'), QStringLiteral("F")}};
    // Tried first without the keys, which must give the error and no scan.
    Shown<QAction>("ImportNewsMenu")->trigger();
    EXPECT_TRUE(FDialogs.last().startsWith(QStringLiteral("Error|This command requires")));

    FDialogs.clear();
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    // Agree to the scan, refuse the first drive's file, accept the second's. The board must then
    // show the news from the second drive.
    FAnswers = {1, 2, 1};
    Shown<QAction>("ImportNewsMenu")->trigger();
    ASSERT_EQ(FDialogs.size(), 3) << qPrintable(FDialogs.join(QLatin1Char('\n')));
    EXPECT_TRUE(FDialogs.at(0).startsWith(QStringLiteral("Import News|This will scan all connected "
                                                         "external drives for:")));
    EXPECT_TRUE(FDialogs.at(2).startsWith(QStringLiteral("Copy News File?|News.txt\nFile found on "
                                                         "drive ") +
                                          lvStickF.path()));
    EXPECT_TRUE(Board().contains(QStringLiteral("news from ") + lvStickF.path()));
    EXPECT_TRUE(Spoken().contains(QStringLiteral("Test call for News")));

    FDialogs.clear();
    // Both files are refused this time, and the command ends as if no drive had any.
    FAnswers = {1, 2, 2};
    Shown<QAction>("ImportNewsMenu")->trigger();
    EXPECT_EQ(FDialogs.last(), QStringLiteral("Error|No external drive found with files"));
}

class MusicPanelTest : public NewsBoard {
protected:
    void AddTrack(const QString& pvName) {
        ASSERT_TRUE(QDir(Home()).mkpath(QStringLiteral("Music")));
        // The content is not music: the player is a fake that only records its calls, so the name
        // is all that matters.
        WriteFile(Home() + QStringLiteral("Music/") + pvName, "not played here");
    }
};

TEST_F(MusicPanelTest, NoTracksNoPanel) {
    StartKiosk();
    EXPECT_FALSE(Shown<QWidget>("MusicPanel")->isVisible());
    // Even when the button is clicked without any tracks, no empty list may open.
    Shown<TgxButton>("ChangeTrackButton")->click();
    EXPECT_TRUE(FDialogs.isEmpty());
}

TEST_F(MusicPanelTest, ThePanelShowsTheTrackAndChangeOrTheSliderActAtOnce) {
    AddTrack(QStringLiteral("Chimes.mp3"));
    AddTrack(QStringLiteral("Tea.mp3"));
    StartKiosk();
    EXPECT_TRUE(Shown<QWidget>("MusicPanel")->isVisible());
    EXPECT_EQ(Shown<TgxLabel>("CurrentTrackLabel")->text(), QStringLiteral("Chimes.mp3"));
    EXPECT_EQ(Shown<TgxPanel>("TotalMusicLabel")->text(), QStringLiteral("2 tracks"));
    EXPECT_EQ(Shown<QSlider>("VolumeTrackBar")->value(), FState->Settings.uvSoundMusicVolume);

    // This responder answers the dialog in place of the queued handlers, so it records the title
    // itself. Row 1 is the second track, Tea.mp3.
    CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
        FDialogs.append(pvDialog.windowTitle());
        pvDialog.findChild<QListWidget*>(QStringLiteral("TrackListBox"))->setCurrentRow(1);
        return 1;
    };
    Shown<TgxButton>("ChangeTrackButton")->click();
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Change Next Track")});
    EXPECT_EQ(FFakes.Music->Opened(), QStringList{QStringLiteral("open Tea.mp3")});
    EXPECT_EQ(Shown<TgxLabel>("CurrentTrackLabel")->text(), QStringLiteral("Tea.mp3"));

    Shown<QSlider>("VolumeTrackBar")->setValue(40);
    // The player's scale is ten times the slider's, so 40 becomes 400.
    EXPECT_EQ(FFakes.Music->Calls.last(), QStringLiteral("volume 400"));
    QFile lvIni(Home() + QStringLiteral("Tallyboard.ini"));
    ASSERT_TRUE(lvIni.open(QIODevice::ReadOnly));
    const QByteArray lvSaved = lvIni.readAll();
    // The settings file is read while the kiosk still runs, so the volume and track were saved at
    // once and not at closing.
    EXPECT_TRUE(lvSaved.contains("SoundMusicVolume=40\r\n"));
    // Tracks are numbered from 0 here, so 1 is Tea.mp3.
    EXPECT_TRUE(lvSaved.contains("SoundMusicPlayNo=1\r\n"));

    // A quarter past plays the next one, wrapping to the first.
    TickAt(10, 7);
    // The clock was at 10:07 just before, so this tick crosses the quarter. Tea.mp3 was the last
    // of the two tracks, which brings Chimes.mp3 round again.
    TickAt(10, 15);
    EXPECT_EQ(FFakes.Music->Opened().last(), QStringLiteral("open Chimes.mp3"));
}

} // namespace
