/*
 * Tests a small markup in which a brace and a letter open a format and a closing brace with the
 * same letter ends it. ConvertMarkup takes the tags out and returns plain text with format ranges
 * and pictures, and ApplyMarkup puts that result into a QTextDocument. InertMarkup treats text
 * typed by people so that ConvertMarkup shows its braces instead of obeying them. The tests look
 * either at the converted result or at the finished document.
 */
#include "library/DialogMarkup.h"
#include "fakes/ErrorBoxRecorder.h"
#include "library/gxCommon.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Positions count from 0 in the text that is left once the tags are gone, so tag characters must
// not be counted.
QTextCharFormat FormatAt(QTextDocument& pvDocument, int pvPosition) {
    QTextCursor lvCursor(&pvDocument);
    lvCursor.setPosition(pvPosition + 1); // the format of the character before the cursor
    return lvCursor.charFormat();
}

TEST(DialogMarkup, BoldStopsAtItsClosingTag) {
    QTextDocument lvDocument;
    ApplyMarkup(ConvertMarkup(QStringLiteral("{bThis text is bold}b and this is not"), QString()),
                lvDocument);
    EXPECT_EQ(lvDocument.toPlainText(), QStringLiteral("This text is bold and this is not"));
    EXPECT_EQ(FormatAt(lvDocument, 0).fontWeight(), QFont::Bold);
    // The bold words are 17 characters long, so 16 is the last bold position.
    EXPECT_EQ(FormatAt(lvDocument, 16).fontWeight(), QFont::Bold);
    EXPECT_NE(FormatAt(lvDocument, 17).fontWeight(), QFont::Bold) << "the space after it";
}

TEST(DialogMarkup, FormatsNestAndStrayBracesStay) {
    QTextDocument lvDocument;
    ApplyMarkup(ConvertMarkup(QStringLiteral("{rred {bboth}b}r {x} {uu}u {ss}s end{"), QString()),
                lvDocument);
    // {x} stays because x opens no format, and the last brace stays because no letter follows it.
    // In the remaining text "both" covers positions 4 to 7, the underlined u is at 13 and the
    // struck-out s at 15.
    EXPECT_EQ(lvDocument.toPlainText(), QStringLiteral("red both {x} u s end{"));
    EXPECT_EQ(FormatAt(lvDocument, 0).foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(FormatAt(lvDocument, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(lvDocument, 5).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatAt(lvDocument, 5).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(lvDocument, 13).fontUnderline());
    EXPECT_TRUE(FormatAt(lvDocument, 15).fontStrikeOut());
}

TEST(DialogMarkup, FontSizeGreenAndNothing) {
    const TConvertedMarkup lvMarkup =
        ConvertMarkup(QStringLiteral("{f20Larger font}f {ggo}g {oplain}o {fxno size}f"), QString());
    // The digits after {f are the size and leave the text with the tag. Without digits only the
    // tag itself goes, so the x stays. "Larger font" then covers 0 to 10, "go" starts at 12 and
    // "xno size" at 21.
    EXPECT_EQ(lvMarkup.Text, QStringLiteral("Larger font go plain xno size"));
    QTextDocument lvDocument;
    ApplyMarkup(lvMarkup, lvDocument);
    EXPECT_EQ(FormatAt(lvDocument, 0).fontPointSize(), 20.0);
    EXPECT_EQ(FormatAt(lvDocument, 10).fontPointSize(), 20.0);
    EXPECT_EQ(FormatAt(lvDocument, 12).foreground().color(), QColor(0, 128, 0));
    // Qt returns 0 for a point size that was never set.
    EXPECT_EQ(FormatAt(lvDocument, 22).fontPointSize(), 0.0) << "no digits, no size";
}

TEST(DialogMarkup, BulletsAndLineBreaks) {
    QTextDocument lvDocument;
    ApplyMarkup(ConvertMarkup(QStringLiteral("Tools:\r\n{nLathe\r\nDrill}n\r\nEnd}n"), QString()),
                lvDocument);
    EXPECT_EQ(lvDocument.toPlainText(), QStringLiteral("Tools:\nLathe\nDrill\nEnd"));
    EXPECT_EQ(lvDocument.findBlockByNumber(0).textList(), nullptr);
    ASSERT_NE(lvDocument.findBlockByNumber(1).textList(), nullptr);
    // Comparing the pointers proves that both lines belong to one list, not to two lists of one
    // item each. The second }n in the source closes nothing and is dropped from the text.
    EXPECT_EQ(lvDocument.findBlockByNumber(2).textList(),
              lvDocument.findBlockByNumber(1).textList());
    EXPECT_EQ(lvDocument.findBlockByNumber(3).textList(), nullptr);
}

TEST(DialogMarkup, TextFromPeopleIsShownAsWrittenInsideTheProgramsOwnMarkup) {
    // The first four texts hold what would otherwise be read as markup: opening tags, a picture, a
    // font size and stray closing tags.
    const QString TYPED[] = {
        QStringLiteral("Bring saws {bring gloves}; meet at {front door}"),
        QStringLiteral("{p/usr/share/pixmaps/debian-logo.png,20,20,200,200}p"),
        QStringLiteral("Dot {f72 Dunn"),
        QStringLiteral("}b}r{n{{ }} {"),
        QStringLiteral("Zoë Maÿer"), // a Windows-1252 name holds ÿ: no line break
    };
    for (const QString& lvTyped : TYPED) {
        // Only the typed part is made inert, so the outer bold must be the one range found. If a
        // typed tag were still obeyed, characters would vanish from the text, or another range or
        // a picture would appear.
        const TConvertedMarkup lvShown =
            ConvertMarkup(QStringLiteral("{bFrom: ") + InertMarkup(lvTyped) + QStringLiteral("}b"),
                          QString(), false);
        EXPECT_EQ(InertMarkup(InertMarkup(lvTyped)), InertMarkup(lvTyped))
            << "made inert twice (by the caller and the popup) it still shows as written";
        EXPECT_EQ(lvShown.Text, QStringLiteral("From: ") + lvTyped) << lvTyped.toStdString();
        ASSERT_EQ(lvShown.Ranges.size(), 1) << lvTyped.toStdString();
        EXPECT_EQ(lvShown.Ranges[0].Letter, u'b') << "only the program's own bold";
        EXPECT_TRUE(lvShown.Pictures.isEmpty());
        EXPECT_EQ(lvShown.Ranges[0].End, lvShown.Text.size()) << "the bold covers it all";
    }
}

TEST(DialogMarkup, WithoutAPictureFolderNoPictureIsShown) {
    ErrorBoxRecorder lvBoxes;
    const TConvertedMarkup lvMarkup = ConvertMarkup(
        QStringLiteral("{p/usr/share/pixmaps/debian-logo.png,20,20,200,200}p"), QString(), false);
    // With an empty folder name even a full path gives no picture, and PictureError receives the
    // file name without the four numbers.
    EXPECT_TRUE(lvMarkup.Pictures.isEmpty());
    EXPECT_EQ(lvMarkup.PictureError, QStringLiteral("/usr/share/pixmaps/debian-logo.png"));
}

TEST(DialogMarkup, PicturesAreTakenOutWithTheirParameters) {
    QTemporaryDir lvFolder;
    QImage lvPicture(4, 4, QImage::Format_RGB32);
    lvPicture.fill(Qt::red);
    ASSERT_TRUE(lvPicture.save(lvFolder.path() + QStringLiteral("/logo.png")));
    const TConvertedMarkup lvMarkup =
        ConvertMarkup(QStringLiteral("Hello {plogo.png,10,20,30,40}p world"), lvFolder.path());
    // The spaces on both sides of the tag are kept, hence two in a row.
    EXPECT_EQ(lvMarkup.Text, QStringLiteral("Hello  world"));
    ASSERT_EQ(lvMarkup.Pictures.size(), 1);
    EXPECT_EQ(lvMarkup.Pictures[0].Filename, QStringLiteral("logo.png"));
    // The numbers are left, top, width and height. The image itself is 4 by 4, so the size comes
    // from the tag alone.
    EXPECT_EQ(lvMarkup.Pictures[0].Place, QRect(10, 20, 30, 40));

    ErrorBoxRecorder lvBoxes;
    const TConvertedMarkup lvMissing =
        ConvertMarkup(QStringLiteral("A {bbold}b {pnone.png,1,2,3,4}p {bkept}b"), lvFolder.path());
    EXPECT_EQ(lvBoxes.Boxes, QStringList{QStringLiteral("Error setting up Image in RTF!")});
    // A missing picture does not clear Ok. Conversion stops at that tag, so the bold before it is
    // the only range and the later {b stays in the text as typed.
    EXPECT_TRUE(lvMissing.Ok);
    EXPECT_EQ(lvMissing.Ranges.size(), 1);
    EXPECT_TRUE(lvMissing.Text.endsWith(QStringLiteral("}p {bkept}b")))
        << "the rest keeps its tags";
}

TEST(DialogMarkup, LongTextsStopAtTheStepLimit) {
    QStringList lvLog;
    SetLogProcedure([&](const QString&, const QString& pvText) { lvLog.append(pvText); });
    // Plain characters use up steps too: the 2100 letters exhaust the limit before the first tag
    // is reached. The 1995 characters of lvFits further down still get through.
    const QString lvLong = QString(2100, u'a') + QStringLiteral("{bbold}b");
    const TConvertedMarkup lvMarkup = ConvertMarkup(lvLong, QString());
    // The log procedure refers to the local lvLog, so it must not stay installed after this test.
    ResetgxCommon();
    EXPECT_FALSE(lvMarkup.Ok);
    EXPECT_TRUE(lvMarkup.Ranges.isEmpty());
    EXPECT_EQ(lvMarkup.Text, lvLong) << "the rest stays unformatted";
    EXPECT_EQ(lvLog,
              QStringList{QStringLiteral("=== ERROR Conversion overflow or hung! aborting")});

    const QString lvFits = QString(1990, u'a') + QStringLiteral("{bb}b");
    EXPECT_TRUE(ConvertMarkup(lvFits, QString()).Ok);
}

} // namespace
