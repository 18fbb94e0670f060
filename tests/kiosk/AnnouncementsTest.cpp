/*
 * Checks what the kiosk says aloud and what it remembers of it. The fixture builds a kiosk state
 * in a temporary folder and puts a recording voice layer under its sound library. Tests then call
 * PlaySound or TellNextJoke and compare the calls that reached the voices, the list of recent
 * sounds and the saved joke number.
 */
#include "fakes/FakeVoiceLayer.h"
#include "kiosk/KioskState.h"
#include "kiosk/QuarterHourCalls.h"
#include "library/gxConstants.h"
#include "voice/PlaySound.h"
#include "voice/SoundLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(QuarterHourTimeCall, TwelveHourClockWithItsOwnRules) {
    const TSettings lvSettings;
    const struct {
        int Hour, Minute;
        const char* Said;
    } CASES[] = {
        {9, 0, "9 o'clock "},       {13, 15, "Quarter past  1"}, {12, 0, "12 o'clock "},
        {0, 30, "Half past  0"},    {11, 45, "Quarter to  12"},  {12, 45, "Quarter to  1"},
        {23, 45, "Quarter to  12"}, {12, 30, "Half past  12"},   {0, 0, "0 o'clock "},
        {10, 59, "Quarter to  11"},
    };
    // The argument is the quarter of the day, hour * 4 + minute / 15 in whole numbers: 13:15 is
    // 53, and 10:59 rounds down to 43, the same as 10:45. The last quarter names the coming hour,
    // so 12:45 is "Quarter to  1". Midnight stays 0 at 0:00 and 0:30, but 23:45 says 12.
    for (const auto& lvCase : CASES) {
        EXPECT_EQ(QuarterHourTimeCall(lvCase.Hour * 4 + lvCase.Minute / 15, lvSettings),
                  QString::fromLatin1(lvCase.Said))
            << lvCase.Hour << ":" << lvCase.Minute;
    }
}

class Announcements : public ::testing::Test {
protected:
    Announcements() : FState(FHome.path() + QLatin1Char('/')) {
        auto lvVoices = std::make_unique<FakeVoiceLayer>();
        // Taken before the layer moves into the sound library, which owns it from then on.
        FVoices = lvVoices.get();
        FState.Speech = std::make_unique<TSoundLibrary>(std::move(lvVoices));
        FState.Speech->SoundCreate();
        SetupVoices(FState.Voices());
        // Drops whatever the setup above sent to the voices, so tests see their own calls alone.
        FVoices->Calls.clear();
    }

    void WriteJokes(const QByteArray& pvText) {
        QFile lvFile(FState.uvHomeDir + QStringLiteral("Jokes.dat"));
        // A failed ASSERT leaves this helper, not the test that called it. Opening with WriteOnly
        // empties an existing file, so a second call replaces the jokes.
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvText);
    }

    // Must stay ahead of FState, whose constructor takes the path of this folder.
    QTemporaryDir FHome;
    TKioskState FState;
    FakeVoiceLayer* FVoices = nullptr;
};

TEST_F(Announcements, TheRecentListKeepsTheNewestAndSilentMembersAreNotHeard) {
    // With room for three, the fourth text pushes out "A" and the newest stands first.
    FState.Settings.uvRecentSoundsNumber = 3;
    for (const char* lvText : {"A", "B", "C", "D"}) {
        EXPECT_TRUE(PlaySound(FState.Voices(), QString::fromLatin1(lvText), -1, SPEECH_BUSY_QUEUE));
    }
    EXPECT_EQ(FState.RecentSounds.Lines,
              (QStringList{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(FState.RecentSounds.Selected, 0);

    FState.Register.uvMembersLastNames.SetValue(1, QStringLiteral("Smith"));
    FState.Register.uvMembersVoice.SetValue(1, VOICE_SILENT);
    FVoices->Calls.clear();
    // PlaySound reports false for a silent member, even with the interrupting mode, and the recent
    // list keeps "D" at its head.
    EXPECT_FALSE(PlaySound(FState.Voices(), QStringLiteral("Hello"), 1, SPEECH_BUSY_INTERRUPT));
    EXPECT_TRUE(FVoices->Calls.isEmpty());
    EXPECT_EQ(FState.RecentSounds.Lines.first(), QStringLiteral("D"));
}

TEST_F(Announcements, AMembersVoiceIsUsedThenTheProgramVoiceComesBack) {
    FState.Settings.uvSoundVoice = 0;
    FState.Register.uvMembersVoice.SetValue(1, 1);
    FState.Register.uvMembersVoice.SetValue(2, 7); // no such voice any more
    // Member 1 causes three calls: voice 1, the text, then back to voice 0. Index 7 is beyond the
    // two voices of the fake, so member 2 is given program voice 0 before the text and no call
    // follows it.
    PlaySound(FState.Voices(), QStringLiteral("Hi"), 1, SPEECH_BUSY_QUEUE);
    PlaySound(FState.Voices(), QStringLiteral("Yo"), 2, SPEECH_BUSY_QUEUE);
    EXPECT_EQ(FVoices->Calls, (QStringList{
                                  QStringLiteral("voice 1"),
                                  QStringLiteral("main <PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">Hi"
                                                 "</RATE></PITCH>"),
                                  QStringLiteral("voice 0"),
                                  QStringLiteral("voice 0"),
                                  QStringLiteral("main <PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">Yo"
                                                 "</RATE></PITCH>"),
                              }));
}

TEST_F(Announcements, JokesAreToldInTurnAndStartAgainAfterTheLast) {
    // The first two lines are skipped as headers and "##_##" ends the list, which leaves three
    // jokes.
    WriteJokes("Header one\r\nHeader two\r\nJoke one\r\nJoke two\r\nJoke three\r\n##_##\r\n"
               "Not a joke\r\n");
    // 5 is past the third joke, so telling starts again at joke one and the number moves to 2. The
    // three calls further down then tell jokes two, three and one, which the list shows newest
    // first.
    FState.Settings.uvJokeNo = 5;
    TellNextJoke(FState);
    EXPECT_EQ(FState.RecentSounds.Lines.value(0), QStringLiteral("Joke one"));
    EXPECT_EQ(FState.Settings.uvJokeNo, 2);
    QFile lvIni(FState.IniFile.FileName());
    ASSERT_TRUE(lvIni.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lvIni.readAll().contains("JokesNumber=2")) << "the place is kept";
    TellNextJoke(FState);
    TellNextJoke(FState);
    TellNextJoke(FState);
    EXPECT_EQ(FState.RecentSounds.Lines.mid(0, 3),
              (QStringList{QStringLiteral("Joke one"), QStringLiteral("Joke three"),
                           QStringLiteral("Joke two")}));
}

TEST_F(Announcements, NoJokeFileOrNoJokesTellsNothing) {
    // Three ways to have no joke: no file, nothing between the headers and the end mark, and a
    // file shorter than its headers. The joke number stays at 1 in all of them.
    TellNextJoke(FState);
    WriteJokes("Header one\r\nHeader two\r\n##_##\r\n");
    TellNextJoke(FState);
    WriteJokes("Header only\r\n");
    TellNextJoke(FState);
    EXPECT_TRUE(FState.RecentSounds.Lines.isEmpty());
    EXPECT_EQ(FState.Settings.uvJokeNo, 1);
}

} // namespace
