// The door's keys read without a window: scans framed and unframed, their
// timing, and the typed search, as tables of keys and the gaps between them.
#include "attendance/ScanReader.h"
#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/NamedColours.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a new fixture, but within one test the clock and the reader's half-read state
// carry over from one scan to the next. That is why the tables step FNow on between cases.
class ScanReaderTest : public ::testing::Test {
protected:
    // Ann Adams 1001, Bob Baker 1002, Bea Brown 1003, Cal Cole 1004, Dot
    // Dunn 1005 (unfinancial), Quin Quarrow 1006.
    ScanReaderTest()
        : FRegister(FSettings, FHome.path() + QLatin1Char('/')), FReader(FRegister, FSettings) {
        const char* NAMES[][2] = {{"Ann", "Adams"}, {"Bob", "Baker"}, {"Bea", "Brown"},
                                  {"Cal", "Cole"},  {"Dot", "Dunn"},  {"Quin", "Quarrow"}};
        int n = 0;
        for (const auto& lvName : NAMES) {
            ++n;
            FRegister.uvMembersFirstNames.SetValue(n, QString::fromLatin1(lvName[0]));
            FRegister.uvMembersLastNames.SetValue(n, QString::fromLatin1(lvName[1]));
            // Member n carries bar code 1000 + n, so a code in a test names its member: 1004 is
            // member 4, Cal Cole.
            FRegister.uvMembersBarCode.SetValue(n, 1000 + n);
            FRegister.uvMembersStatus.SetValue(n, n == 5 ? STATUS_UNFINANCIAL : STATUS_FULL);
        }
    }

    // Types the keys pvGapMs apart ("\r" Enter, "\b" Backspace, "\x1b" Esc)
    // and answers the last key's event; a card read is taken at once.
    TScanEvent Type(const QString& pvKeys, int pvGapMs = 4, bool pvDialogWaiting = false) {
        // With no keys at all this default event is the answer.
        TScanEvent lvEvent;
        for (const QChar lvKey : pvKeys) {
            // The gap comes before each key, the first one too. "1003\r" at 400 ms thus has 1600
            // ms between its first digit and Enter, against 16 ms at the default gap.
            FNow += pvGapMs;
            lvEvent = FReader.Key(lvKey, FNow, pvDialogWaiting);
            if (lvEvent.Step == TScanStep::CardRead) {
                // The reader is told the time of the Enter that completed the read, as the clock
                // does not move in between.
                FReader.ScanTaken(FNow);
            }
        }
        return lvEvent;
    }

    // Tests call this after FReader was built, even halfway through a test, so the reader has to
    // look the two characters up in FSettings and not keep its own from the start.
    void Framed() {
        FSettings.uvKeyCodePrefix = '[';
        FSettings.uvKeyCodeSuffix = ']';
    }

    // Members are built in the order they are declared. The folder and the settings must stand
    // before the register, and the register before the reader, since the constructor hands each on
    // to the next.
    QTemporaryDir FHome;
    TSettings FSettings;
    TMemberRegister FRegister;
    TScanReader FReader;
    // A pretend clock in milliseconds that only the tests move. Nothing here waits in real time.
    qint64 FNow = 1000000;
};

TEST_F(ScanReaderTest, UnframedScansAreReadWithinTheirTimeAndRange) {
    // A code out of range gets the same "Wrong length" as one with too few digits: 1251 has four
    // digits and is still refused. The fourteen digits would not fit an int, so they must be
    // refused and not wrap round into some other member's code.
    const struct {
        const char* Keys;
        int GapMs;
        TScanStep Step;
        const char* Status;
        TColor Colour;
        int Code;
    } CASES[] = {
        {"1002\r", 4, TScanStep::CardRead, "", 0, 1002},
        {"1003\r", 400, TScanStep::Refused, "Scanning: Timed out", clTeal, 0},
        {"\r", 4, TScanStep::Refused, "Scanning: Timed out", clTeal, 0},
        {"999\r", 4, TScanStep::Refused, "Scanning: Wrong length", clLime, 0},
        {"99999999999999\r", 1, TScanStep::Refused, "Scanning: Wrong length", clLime, 0},
        {"1251\r", 4, TScanStep::Refused, "Scanning: Wrong length", clLime, 0},
        {"1001\r", 4, TScanStep::CardRead, "", 0, 1001},
    };
    for (const auto& lvCase : CASES) {
        // Unframed, a read blocks any card for a while, so without this pause the cases after the
        // first read could fail as too quick.
        FNow += 6000;
        const TScanEvent lvEvent = Type(QString::fromLatin1(lvCase.Keys), lvCase.GapMs);
        EXPECT_EQ(lvEvent.Step, lvCase.Step) << lvCase.Keys;
        EXPECT_EQ(lvEvent.Status, QString::fromLatin1(lvCase.Status)) << lvCase.Keys;
        EXPECT_EQ(lvEvent.Colour, lvCase.Colour) << lvCase.Keys;
        EXPECT_EQ(lvEvent.Code, lvCase.Code) << lvCase.Keys;
        EXPECT_TRUE(lvEvent.Swallowed) << "Enter never reaches the list";
        // Enter empties the buffer whether the scan was read or refused. Digits left behind would
        // join the next case's code.
        EXPECT_TRUE(FReader.ScanBuffer().isEmpty()) << lvCase.Keys;
    }
    // Digits pass on to the focused control; letters belong to the search.
    EXPECT_EQ(FReader.Key(u'7', FNow, false).Step, TScanStep::Passed);
    // The digit is kept for a possible scan and still reaches the control, as nobody can tell yet
    // whether a card or a person typed it.
    EXPECT_FALSE(FReader.Key(u'7', FNow, false).Swallowed);
    EXPECT_EQ(FReader.Key(u'-', FNow, false).Step, TScanStep::Passed);
}

TEST_F(ScanReaderTest, TooQuickIsAnyCardUnframedButOnlyTheSameCardFramed) {
    EXPECT_EQ(Type(QStringLiteral("1001\r")).Method, LOG_BY_CARD_NODELIM);
    // Bob's Enter falls 3020 ms after Ann's card was taken: the pause and five keys of 4 ms.
    FNow += 3000;
    TScanEvent lvEvent = Type(QStringLiteral("1002\r"));
    EXPECT_EQ(lvEvent.Status, QStringLiteral("Scanning: Too quick"));
    EXPECT_EQ(lvEvent.Colour, clSkyBlue);
    // The unframed refusal is silent, while the framed one further down beeps.
    EXPECT_FALSE(lvEvent.Beep);

    Framed();
    FNow += 6000;
    lvEvent = Type(QStringLiteral("[1002]\r"));
    EXPECT_EQ(lvEvent.Step, TScanStep::CardRead);
    EXPECT_EQ(lvEvent.Method, LOG_BY_CARD_DELIM);
    FNow += 3000;
    EXPECT_EQ(Type(QStringLiteral("[1003]\r")).Code, 1003) << "another card 3 s later";
    // The second [1003] ends 1028 ms after the first was taken, with seven keys of 4 ms on top of
    // the pause.
    FNow += 1000;
    lvEvent = Type(QStringLiteral("[1003]\r"));
    EXPECT_EQ(lvEvent.Step, TScanStep::Refused);
    EXPECT_EQ(lvEvent.Status, QStringLiteral("Too quick"));
    EXPECT_TRUE(lvEvent.Beep);
    // This read ends 5028 ms after the refused try and 6056 ms after the card was last taken, so
    // it is due whichever of the two the time is counted from.
    FNow += 5000;
    EXPECT_EQ(Type(QStringLiteral("[1003]\r")).Code, 1003) << "the same card after 5 s";
}

TEST_F(ScanReaderTest, FramedScansAreReadBetweenPrefixAndEnter) {
    Framed();
    // The first two cases stop in the middle of a scan. The next prefix has to start afresh, or
    // the second status would read "[[10". The overlong reading is refused on a digit, before any
    // suffix or Enter, and that digit is not swallowed.
    const struct {
        const char* Keys;
        TScanStep Step;
        const char* Status;
        bool Swallowed;
    } CASES[] = {
        {"[", TScanStep::Reading, "Reading: [", true},
        {"[10", TScanStep::Reading, "Reading: [10", true},
        {"[10-3]\r", TScanStep::Refused, "Invalid character in bar code", true},
        {"[0999]\r", TScanStep::Refused, "Key code below minimum or over maximum", true},
        {"[123456", TScanStep::Refused, "Too long reading for suffix!", false},
        {"[1004]\r", TScanStep::CardRead, "", true},
        // No prefix seen: the keys are not the reader's.
        {"1004", TScanStep::Passed, "", false},
    };
    for (const auto& lvCase : CASES) {
        FNow += 6000;
        const TScanEvent lvEvent = Type(QString::fromLatin1(lvCase.Keys));
        EXPECT_EQ(lvEvent.Step, lvCase.Step) << lvCase.Keys;
        EXPECT_EQ(lvEvent.Status, QString::fromLatin1(lvCase.Status)) << lvCase.Keys;
        EXPECT_EQ(lvEvent.Swallowed, lvCase.Swallowed) << lvCase.Keys;
        // Each framed refusal in this table is red, where the unframed ones above have a colour
        // for each cause.
        EXPECT_EQ(lvEvent.Colour, lvCase.Step == TScanStep::Refused ? clRed : 0) << lvCase.Keys;
    }
}

TEST_F(ScanReaderTest, AFramedScanWhileADialogWaitsIsOnlyAnswered) {
    Framed();
    TScanEvent lvEvent = Type(QStringLiteral("[1001]\r"), 4, true);
    EXPECT_EQ(lvEvent.Step, TScanStep::CardRead);
    EXPECT_TRUE(lvEvent.AnswerOnly);

    // Into a waiting popup only the framed scan is read, and only answered.
    FNow += 6000;
    for (const QChar lvKey : QStringLiteral("[1002]\r")) {
        // Popup keys have an entry of their own, so Type cannot be used here. The clock moves on 4
        // ms within the call.
        lvEvent = FReader.PopupKey(lvKey, FNow += 4);
    }
    EXPECT_EQ(lvEvent.Code, 1002);
    EXPECT_TRUE(lvEvent.AnswerOnly);
    EXPECT_EQ(FReader.PopupKey(u'x', FNow).Step, TScanStep::Passed) << "typing is left alone";

    // The suffix stays set: a prefix of 0 is enough to end framed reading.
    FSettings.uvKeyCodePrefix = 0;
    EXPECT_EQ(FReader.PopupKey(u'1', FNow).Step, TScanStep::Passed) << "nothing unframed";
}

TEST_F(ScanReaderTest, TheTypedSearchNamesMembersByNameOrLetterAndDigit) {
    // The digit counts places in name order within the letter: "b" is Baker, the first, and "b2"
    // is Brown, the second. Taking the "o" off "bro" leaves "br", which is still Brown. "du" fits
    // only Dunn, who is unfinancial and so is not found.
    const struct {
        const char* Keys;
        TScanStep Step;
        int Member;
        QChar Method;
        bool Enter;
        bool Beep;
    } CASES[] = {
        {"b", TScanStep::SearchStep, 2, LOG_BY_KEYBD_STRING, false, false},
        {"b2", TScanStep::SearchStep, 3, LOG_BY_KEYBD_CHAR_NO, false, false},
        {"b2\r", TScanStep::SearchStep, 3, LOG_BY_KEYBD_CHAR_NO, true, false},
        {"bro", TScanStep::SearchStep, 3, LOG_BY_KEYBD_STRING, false, false},
        {"bro\b", TScanStep::SearchStep, 3, LOG_BY_KEYBD_STRING, false, false},
        {"cole\r", TScanStep::SearchStep, 4, LOG_BY_KEYBD_STRING, true, false},
        // Esc ends a search with the error beep: it matches nobody.
        {"a\x1b", TScanStep::SearchEnded, -1, u'0', false, true},
        {"a\b", TScanStep::SearchEnded, -1, u'0', false, true},
        {"z", TScanStep::SearchEnded, -1, u'0', false, true},
        {"du", TScanStep::SearchEnded, -1, u'0', false, true},
        // The placeholder name "Quarrow" is never offered.
        {"q", TScanStep::SearchEnded, -1, u'0', false, true},
    };
    for (const auto& lvCase : CASES) {
        // Several cases leave their search open. Without this the "b2" case would be typed on to
        // the "b" before it, as "bb2".
        FReader.ClearSearch();
        const TScanEvent lvEvent = Type(QString::fromLatin1(lvCase.Keys), 300);
        EXPECT_EQ(lvEvent.Step, lvCase.Step) << lvCase.Keys;
        EXPECT_EQ(lvEvent.Member, lvCase.Member) << lvCase.Keys;
        // A search that found nobody has no method worth comparing, so the u'0' in those rows is
        // not checked.
        if (lvCase.Member > 0) {
            EXPECT_EQ(lvEvent.Method, lvCase.Method) << lvCase.Keys;
        }
        EXPECT_EQ(lvEvent.Enter, lvCase.Enter) << lvCase.Keys;
        EXPECT_EQ(lvEvent.Beep, lvCase.Beep) << lvCase.Keys;
        EXPECT_FALSE(lvEvent.SearchReset) << lvCase.Keys;
    }
    EXPECT_TRUE(FReader.SearchText().isEmpty()) << "a search that ended left nothing";
}

TEST_F(ScanReaderTest, AScanKeyEndsTheSearchAndAnIdleSearchIsCleared) {
    Type(QStringLiteral("ba"), 300);
    EXPECT_EQ(FReader.SearchText(), QStringLiteral("ba"));
    // Idle time runs from the last key, the "a". Exactly 10000 ms is still in time, and one more
    // is too long.
    EXPECT_FALSE(FReader.ClearIdleSearch(FNow + 10000)) << "not idle yet";
    EXPECT_TRUE(FReader.ClearIdleSearch(FNow + 10001));
    EXPECT_TRUE(FReader.SearchText().isEmpty());

    Type(QStringLiteral("b"), 300);
    // The digit follows at the 4 ms of a card reader and is still a search: the text before it
    // decides, not the speed.
    const TScanEvent lvEvent = Type(QStringLiteral("1"));
    EXPECT_EQ(lvEvent.Step, TScanStep::SearchStep) << "a letter and a digit is a search";
    FReader.ClearSearch();
    Type(QStringLiteral("ba"), 300);
    EXPECT_TRUE(Type(QStringLiteral("1")).SearchReset) << "after two letters a digit is a scan";
    EXPECT_TRUE(FReader.SearchText().isEmpty());

    FSettings.uvUseProgressiveSearch = false;
    EXPECT_EQ(Type(QStringLiteral("b")).Step, TScanStep::Passed) << "search switched off";
    // No search text can build up while the search is off, so there is nothing to clear even after
    // 100 s.
    EXPECT_FALSE(FReader.ClearIdleSearch(FNow + 100000));
}

} // namespace
