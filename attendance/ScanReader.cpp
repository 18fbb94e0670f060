/*
 * Sorts each key typed at the door into a typed search, a card scan or a key to pass on. Key tries
 * the search first; any other key clears the search and goes to FramedKey when both a prefix and a
 * suffix are set, otherwise to UnframedKey. Those two share uvScanBuffer, and popups share the
 * same framed state through PopupKey. Results leave as TScanEvent values, and the caller must call
 * ScanTaken after a card is acted on, because the repeat checks measure from that time.
 */
#include "attendance/ScanReader.h"

#include "attendance/Shortcuts.h"
#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"

namespace {
const QString KEYS = QStringLiteral("OnFormKeyPress");
// A name that the typed search never offers.
const QString NO_BODY = QStringLiteral("Quarrow");

bool IsLetter(QChar pvKey) {
    return (pvKey >= u'A' && pvKey <= u'Z') || (pvKey >= u'a' && pvKey <= u'z');
}

bool IsDigit(QChar pvKey) {
    return pvKey >= u'0' && pvKey <= u'9';
}

// A scan buffer as the log records it: its text and its length.
QString BufferAndLength(const QString& pvBuffer) {
    return pvBuffer + QStringLiteral(", ") + QString::number(pvBuffer.size());
}

// The card number a scan read; a text that is no number is logged.
bool ReadCardNumber(const QString& pvBuffer, int& pvCode) {
    bool lvOk = false;
    // toInt also fails on empty text and on a number too large for an int, and pvCode is then 0.
    pvCode = pvBuffer.toInt(&lvOk);
    if (!lvOk) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Error converting bar code text, ") +
                                          BufferAndLength(pvBuffer));
    }
    return lvOk;
}

TScanEvent Refused(const QString& pvStatus, TColor pvColour, bool pvSwallowed) {
    TScanEvent lvEvent;
    lvEvent.Step = TScanStep::Refused;
    lvEvent.Status = pvStatus;
    lvEvent.Colour = pvColour;
    lvEvent.Swallowed = pvSwallowed;
    return lvEvent;
}

TScanEvent CardRead(int pvCode, QChar pvMethod) {
    TScanEvent lvEvent;
    lvEvent.Step = TScanStep::CardRead;
    lvEvent.Swallowed = true;
    lvEvent.Code = pvCode;
    lvEvent.Method = pvMethod;
    return lvEvent;
}
} // namespace

QString KeyRecord(QChar pvKey) {
    return QStringLiteral("OnFormKeyPress, ") + KeyText(pvKey) + QStringLiteral(", ") +
           QString::number(pvKey.unicode());
}

QString KeyText(QChar pvKey) {
    return pvKey.unicode() < 32 ? QString() : QString(pvKey);
}

// Both references are kept, so the register and the settings must outlive the reader; a changed
// setting applies from the next key.
TScanReader::TScanReader(const TMemberRegister& pvRegister, const TSettings& pvSettings)
    : FRegister(pvRegister), FSettings(pvSettings) {}

TScanEvent TScanReader::Key(QChar pvKey, qint64 pvNowMs, bool pvDialogWaiting) {
    LoggingSystemLogMessage(KEYS, KeyRecord(pvKey));
    const QString& lvSearch = uvProgressiveSearchBuffer;
    // A digit belongs to the search only straight after a single letter: after "K", 7 makes "K7",
    // but a further 2 ends the search and goes to the scan reader.
    bool lvSearchKey = IsDigit(pvKey) && lvSearch.size() == 1 && IsLetter(lvSearch.at(0));
    if (FSettings.uvUseProgressiveSearch) {
        // Enter counts only while the search has text, so the Enter that ends a scan still reaches
        // the scan reader.
        lvSearchKey = lvSearchKey || pvKey == KEY_BACKSPACE || pvKey == KEY_ESCAPE ||
                      IsLetter(pvKey) || (pvKey == KEY_ENTER && !lvSearch.isEmpty());
    }
    if (lvSearchKey) {
        return SearchKey(pvKey, pvNowMs);
    }
    // A key that is not the search's ends a search under way.
    const bool lvSearchWasOn = !uvProgressiveSearchBuffer.isEmpty();
    // The state is noted before this clear, or SearchReset could never be true.
    uvProgressiveSearchBuffer.clear();
    LoggingSystemLogMessage(KEYS, QStringLiteral("Not progressive search..."));
    TScanEvent lvEvent = FSettings.uvKeyCodePrefix != 0 && FSettings.uvKeyCodeSuffix != 0
                             ? FramedKey(pvKey, pvNowMs, pvDialogWaiting)
                             : UnframedKey(pvKey, pvNowMs);
    lvEvent.SearchReset = lvSearchWasOn;
    return lvEvent;
}

TScanEvent TScanReader::PopupKey(QChar pvKey, qint64 pvNowMs) {
    if (FSettings.uvKeyCodePrefix == 0 || FSettings.uvKeyCodeSuffix == 0) {
        return {};
    }
    LoggingSystemLogMessage(KEYS, KeyRecord(pvKey) + QStringLiteral(", popup"));
    return FramedKey(pvKey, pvNowMs, true);
}

bool TScanReader::ReadUnframedCode(const QString& pvDigits, int& pvCode) const {
    // The range is tested on the number, not on the digit count, so leading zeros make no
    // difference; pvCode is written even when the answer is false.
    return ReadCardNumber(pvDigits, pvCode) && pvCode >= FSettings.uvKeyCodeMin &&
           pvCode <= FSettings.uvKeyCodeMax;
}

TScanEvent TScanReader::PopupUnframedScan(const QString& pvDigits) {
    LoggingSystemLogMessage(KEYS, QStringLiteral("Unframed scan in a popup, ") +
                                      BufferAndLength(pvDigits));
    int lvCode = 0;
    if (!ReadUnframedCode(pvDigits, lvCode)) {
        return Refused(QStringLiteral("Scanning: Wrong length"), clLime, true);
    }
    TScanEvent lvEvent = CardRead(lvCode, LOG_BY_CARD_NODELIM);
    lvEvent.AnswerOnly = true;
    return lvEvent;
}

bool TScanReader::ClearIdleSearch(qint64 pvNowMs) {
    // The limit itself still counts as active: with a timeout of 3000, a search is kept at 3000
    // and cleared at 3001.
    if (!FSettings.uvUseProgressiveSearch || uvProgressiveSearchBuffer.isEmpty() ||
        pvNowMs - uvLastProgressiveKeyTicks <= FSettings.uvProgressiveSearchTimeoutTicks) {
        return false;
    }
    uvProgressiveSearchBuffer.clear();
    uvLastProgressiveKeyTicks = pvNowMs;
    return true;
}

TScanEvent TScanReader::SearchKey(QChar pvKey, qint64 pvNowMs) {
    QString& lvSearch = uvProgressiveSearchBuffer;
    LoggingSystemLogMessage(KEYS, KeyText(pvKey) + QStringLiteral(", progressive search..."));
    uvLastProgressiveKeyTicks = pvNowMs;
    if (pvKey == KEY_BACKSPACE) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("backspace"));
        lvSearch.chop(1);
    } else if (pvKey != KEY_ENTER) {
        lvSearch += pvKey;
    }
    LoggingSystemLogMessage(KEYS, QStringLiteral("Buffer: ") + lvSearch);
    TScanEvent lvEvent;
    // Copied before the buffer may be cleared below, so SearchEnded still carries the text that
    // was looked up.
    lvEvent.Search = lvSearch;
    lvEvent.Method = u'0';
    GetMemberNoFromShortcut(FRegister, lvSearch, lvEvent.Member, lvEvent.Method);
    // A match on this name is turned into no match, which ends the search below.
    if (lvEvent.Member > 0 && FRegister.uvMembersLastNames.GetValue(lvEvent.Member) == NO_BODY) {
        lvEvent.Member = -1;
    }
    // Escape ends the search whatever was found. The ending key is not swallowed, unlike that of a
    // search step.
    if (lvEvent.Member < 0 || pvKey == KEY_ESCAPE) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("No match or ESC"));
        lvSearch.clear();
        lvEvent.Step = TScanStep::SearchEnded;
        lvEvent.Beep = lvEvent.Member < 0;
        return lvEvent;
    }
    lvEvent.Step = TScanStep::SearchStep;
    lvEvent.Swallowed = true;
    lvEvent.Enter = pvKey == KEY_ENTER;
    return lvEvent;
}

TScanEvent TScanReader::FramedKey(QChar pvKey, qint64 pvNowMs, bool pvDialogWaiting) {
    const QChar lvPrefix = QChar(FSettings.uvKeyCodePrefix);
    TScanEvent lvReading;
    lvReading.Step = TScanStep::Reading;
    lvReading.Swallowed = true;
    // A prefix restarts the reading at any point, dropping whatever was half read.
    if (pvKey == lvPrefix) {
        uvScanActive = true;
        uvScanBuffer = QString(lvPrefix);
        lvReading.Status = QStringLiteral("Reading: ") + uvScanBuffer;
        return lvReading;
    }
    // Outside a frame, ordinary typing passes through.
    if (!uvScanActive) {
        return {};
    }
    if (pvKey != KEY_ENTER) {
        // Leaves room for the prefix, the digits of the highest code and the suffix: with
        // uvKeyCodeMax 9999, six characters fit and a seventh before Enter is refused.
        if (uvScanBuffer.size() > QString::number(FSettings.uvKeyCodeMax).size() + 1) {
            LoggingSystemLogMessage(KEYS, QStringLiteral("Too long reading for suffix!"));
            uvScanActive = false;
            uvScanBuffer.clear();
            return Refused(QStringLiteral("Too long reading for suffix!"), clRed, false);
        }
        uvScanBuffer += pvKey;
        lvReading.Status = QStringLiteral("Reading: ") + uvScanBuffer;
        return lvReading;
    }
    LoggingSystemLogMessage(KEYS, QStringLiteral("CR read ") + BufferAndLength(uvScanBuffer));
    uvScanActive = false;
    // Drops the prefix and the last character, where the suffix stands: "<1234>" becomes "1234".
    // The size test keeps chopped(1) off an empty string when only the prefix was read.
    uvScanBuffer = uvScanBuffer.mid(1).chopped(uvScanBuffer.size() > 1 ? 1 : 0);
    int lvCode = 0;
    if (!ReadCardNumber(uvScanBuffer, lvCode)) {
        uvScanBuffer.clear();
        return Refused(QStringLiteral("Invalid character in bar code"), clRed, true);
    }
    if (lvCode < FSettings.uvKeyCodeMin || lvCode > FSettings.uvKeyCodeMax) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Key code below minimum or over maximum ") +
                                          uvScanBuffer);
        uvScanBuffer.clear();
        return Refused(QStringLiteral("Key code below minimum or over maximum"), clRed, true);
    }
    // Only the same card is held off; a different one is taken at once. With a gap of 5 seconds,
    // the card is refused at 4999 ms and read at 5000. The qint64 keeps the product from
    // overflowing an int.
    if (lvCode == uvScannedBarCodePrevious &&
        pvNowMs - uvLastRecordReadTicks < qint64(FSettings.uvSecondsSinceLastScanRead) * 1000) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Too quick!"));
        TScanEvent lvEvent = Refused(QStringLiteral("Too quick"), clRed, true);
        lvEvent.Beep = true;
        return lvEvent;
    }
    uvScanBuffer.clear();
    uvScannedBarCodePrevious = lvCode;
    TScanEvent lvEvent = CardRead(lvCode, LOG_BY_CARD_DELIM);
    lvEvent.AnswerOnly = pvDialogWaiting;
    return lvEvent;
}

// Digits are collected but still passed on to the focused control; each Enter is swallowed, as
// every path for it returns a refusal or a card.
TScanEvent TScanReader::UnframedKey(QChar pvKey, qint64 pvNowMs) {
    if (!IsDigit(pvKey) && pvKey != KEY_ENTER) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Non-numeric, ignored!, ") + KeyText(pvKey));
        return {};
    }
    if (IsDigit(pvKey) && uvScanBuffer.isEmpty()) {
        LoggingSystemLogMessage(KEYS,
                                QStringLiteral("New buffer, ticks ") + QString::number(pvNowMs));
        // Set by the first digit only, so the limit covers the run as a whole and not the gaps
        // between keys.
        uvLastScanKeyTicks = pvNowMs;
    }
    if (pvKey == KEY_ENTER && pvNowMs - uvLastScanKeyTicks > FSettings.uvKeyCodeTimeoutTicks) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Timed out!, %1, %2, %3")
                                          .arg(uvScanBuffer)
                                          .arg(uvLastScanKeyTicks)
                                          .arg(pvNowMs));
        uvScanBuffer.clear();
        return Refused(QStringLiteral("Scanning: Timed out"), clTeal, true);
    }
    if (IsDigit(pvKey)) {
        uvScanBuffer += pvKey;
        return {};
    }
    LoggingSystemLogMessage(KEYS, QStringLiteral("CR"));
    int lvCode = 0;
    TScanEvent lvEvent;
    if (!ReadUnframedCode(uvScanBuffer, lvCode)) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Wrong key code length, ") +
                                          BufferAndLength(uvScanBuffer));
        lvEvent = Refused(QStringLiteral("Scanning: Wrong length"), clLime, true);
    } else if (pvNowMs - uvLastRecordReadTicks <
               qint64(FSettings.uvSecondsSinceLastScanRead) * 1000) {
        // Unlike a framed scan, any card is refused within the gap, not only the last one read.
        LoggingSystemLogMessage(KEYS, QStringLiteral("Too quick!"));
        lvEvent = Refused(QStringLiteral("Scanning: Too quick"), clSkyBlue, true);
    } else {
        lvEvent = CardRead(lvCode, LOG_BY_CARD_NODELIM);
    }
    // Emptied whether the scan was taken or refused, so the next digit starts a new run and a new
    // time.
    uvScanBuffer.clear();
    return lvEvent;
}
