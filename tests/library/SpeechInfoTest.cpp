/*
 * Saves, loads and copies speech requests, both singly and as a list that keeps an array per
 * field. A record takes seven lines in a fixed order: file name, volume, busy action, pitch, text,
 * speech flag and speed. SavedString is neither written nor copied. SavedLines collects what a
 * save writes and DataFile feeds lines back to a load, so the tests can check the exact format as
 * well as the round trip.
 */
#include "ArrayTextHelpers.h"
#include "fakes/ErrorBoxRecorder.h"
#include "library/gxSpeechInfo.h"

#include <gtest/gtest.h>

namespace {

// The file name stays unset, and the three numbers differ so that swapped fields would show up.
// SavedString is filled so that the copy test can prove it is left behind.
TSpeechInfo Request(const QString& pvText, QChar pvBusyAction) {
    TSpeechInfo lvInfo;
    lvInfo.SpeechText = pvText;
    lvInfo.BusyAction = pvBusyAction;
    lvInfo.Volume = 80;
    lvInfo.Pitch = -2;
    lvInfo.Speed = 3;
    lvInfo.SavedString = QStringLiteral("saved");
    return lvInfo;
}

TEST(SpeechInfo, RecordWritesSevenLinesAndReadsThemBack) {
    TSpeechInfo lvInfo = Request(QStringLiteral("Good morning"), SPEECH_BUSY_INTERRUPT);
    lvInfo.FileName = QStringLiteral("chime.wav");
    lvInfo.UseSpeech = false;
    const QStringList lvLines = SavedLines([&](auto& w) { lvInfo.SaveToDisk(w); });
    EXPECT_EQ(lvLines,
              (QStringList{QStringLiteral("chime.wav"), QStringLiteral("80"), QStringLiteral("I"),
                           QStringLiteral("-2"), QStringLiteral("Good morning"),
                           QStringLiteral("FALSE"), QStringLiteral("3")}));

    DataFile lvFile(lvLines);
    TSpeechInfo lvRead;
    lvRead.LoadFromDisk(lvFile.File());
    EXPECT_EQ(lvRead.FileName, lvInfo.FileName);
    EXPECT_EQ(lvRead.BusyAction, SPEECH_BUSY_INTERRUPT);
    EXPECT_EQ(lvRead.Pitch, -2);
    EXPECT_FALSE(lvRead.UseSpeech);
    EXPECT_EQ(lvRead.Speed, 3);
}

TEST(SpeechInfo, EmptyBusyActionReadsAsSpaceAndOnlyExactTrueSpeaks) {
    // The empty third line is the busy action, which becomes a space. The sixth is the speech
    // flag: lower-case "true" is not the exact word TRUE, so it reads as false.
    DataFile lvFile(QStringList{QString(), QStringLiteral("1"), QString(), QStringLiteral("0"),
                                QStringLiteral("x"), QStringLiteral("true"), QStringLiteral("0")});
    TSpeechInfo lvRead;
    lvRead.LoadFromDisk(lvFile.File());
    EXPECT_EQ(lvRead.BusyAction, u' ');
    EXPECT_FALSE(lvRead.UseSpeech);
}

TEST(SpeechInfo, CopyLeavesTheSavedStringAndCreatesAMissingDestination) {
    const TSpeechInfo lvInfo = Request(QStringLiteral("Hello"), SPEECH_BUSY_QUEUE);
    TSpeechInfo lvDestn;
    lvDestn.SavedString = QStringLiteral("mine");
    lvInfo.CopyTo(lvDestn);
    EXPECT_EQ(lvDestn.SpeechText, QStringLiteral("Hello"));
    EXPECT_EQ(lvDestn.SavedString, QStringLiteral("mine"));

    // The pointer starts empty, so this overload has to create the record, which lvNew then owns.
    // Its SavedString is empty although the source holds "saved".
    std::unique_ptr<TSpeechInfo> lvNew;
    lvInfo.CopyTo(lvNew);
    ASSERT_TRUE(lvNew);
    EXPECT_EQ(lvNew->Volume, 80);
    EXPECT_TRUE(lvNew->SavedString.isEmpty());
}

TEST(SpeechInfo, ListRoundTripKeepsRequestsWithoutFileNames) {
    TResizeSpeechInfo lvList(QString(), QStringLiteral("Recent"));
    // Both requests lack a file name, so their records start with an empty line, which the load
    // must not take for the end of the list.
    Request(QStringLiteral("one"), SPEECH_BUSY_QUEUE).CopyToResize(1, lvList);
    Request(QStringLiteral("two"), SPEECH_BUSY_OVERLAY).CopyToResize(2, lvList);
    const QStringList lvLines = SavedLines([&](auto& w) { lvList.SaveToDisk(w); });
    // Sixteen lines: the title, two records of seven lines and one closing line.
    EXPECT_EQ(lvLines.size(), 1 + 2 * 7 + 1);
    EXPECT_EQ(lvLines.first(), QStringLiteral(";Recent"));

    DataFile lvFile(lvLines);
    TResizeSpeechInfo lvRead;
    lvRead.LoadFromDisk(lvFile.File());
    ASSERT_EQ(lvRead.Count(), 2);
    EXPECT_EQ(lvRead.SpeechText.GetValue(2), QStringLiteral("two"));
    EXPECT_EQ(lvRead.BusyAction.GetValue(2), SPEECH_BUSY_OVERLAY);

    TResizeSpeechInfo lvCopy;
    // Item 2 is copied to position 5 of an empty list, so the skipped item 4 must read as the
    // list's defaults: volume -1 and speech on.
    lvRead.CopyTo(2, 5, lvCopy);
    EXPECT_EQ(lvCopy.SpeechText.GetValue(5), QStringLiteral("two"));
    EXPECT_EQ(lvCopy.Volume.GetValue(4), -1) << "defaults of the list";
    EXPECT_TRUE(lvCopy.UseSpeech.GetValue(4));
}

TEST(SpeechInfo, ListCutShortEndsTheLoad) {
    ErrorBoxRecorder lvBoxes;
    // Two lines are too few for a seven-line record, so the data runs out inside the first one.
    // The load reports this in a single box and then throws, so no caller carries on with half a
    // list.
    DataFile lvFile(QStringList{QStringLiteral("a.wav"), QStringLiteral("1")});
    TResizeSpeechInfo lvRead;
    EXPECT_THROW(lvRead.LoadFromDisk(lvFile.File()), EgxLoadAbort);
    EXPECT_EQ(lvBoxes.Boxes.size(), 1);
}

} // namespace
