#pragma once

#include "support/ColourText.h"

#include <QChar>
#include <QString>

class TMemberRegister;
struct TSettings;

// What one key at the door turned out to be.
enum class TScanStep {
    Passed,      // none of the reader's: the key goes on to the focused control
    Reading,     // part of a framed scan: Status says what has been read
    Refused,     // a scan that cannot be taken: Status on Colour, with a beep if Beep
    CardRead,    // a card number (Code) read by Method; only answered if AnswerOnly
    SearchStep,  // the typed search (Search) names Member by Method; Enter logs it
    SearchEnded, // no match, or Escape: the search is over, with a beep if Beep
};

struct TScanEvent {
    TScanStep Step = TScanStep::Passed;
    // Nothing else sees the key.
    bool Swallowed = false;
    // A key that is not the typed search's: its panel and caption go.
    bool SearchReset = false;
    QString Status;
    TColor Colour = 0;
    bool Beep = false;
    int Code = 0;
    QChar Method;
    // A framed scan while a dialog waits for the person at the kiosk.
    bool AnswerOnly = false;
    QString Search;
    int Member = -1;
    bool Enter = false;
};

// Turns the keys typed at the door into scans and typed searches, without
// any window: a keyboard-wedge scanner sends a card number framed by a prefix
// and a suffix, or unframed within a time limit; a person types the start of
// a last name, or a letter and a digit. The caller gives each key's time.
class TScanReader {
public:
    TScanReader(const TMemberRegister& pvRegister, const TSettings& pvSettings);

    // A key typed into the main window; pvDialogWaiting while a dialog waits
    // for an answer.
    TScanEvent Key(QChar pvKey, qint64 pvNowMs, bool pvDialogWaiting);
    // A key typed into a waiting popup: only a framed scan is read there, and
    // it is only answered.
    TScanEvent PopupKey(QChar pvKey, qint64 pvNowMs);
    // An unframed scan typed into a waiting popup (its digits, held back
    // from the popup): it is only answered.
    TScanEvent PopupUnframedScan(const QString& pvDigits);
    // A card read was acted on (or answered) by pvNowMs: the next scans are
    // timed from then.
    void ScanTaken(qint64 pvNowMs) { uvLastRecordReadTicks = pvNowMs; }
    // Ends the typed search.
    void ClearSearch() { uvProgressiveSearchBuffer.clear(); }
    // Ends a typed search left idle longer than its timeout; true if it did.
    bool ClearIdleSearch(qint64 pvNowMs);

    const QString& ScanBuffer() const { return uvScanBuffer; }
    const QString& SearchText() const { return uvProgressiveSearchBuffer; }

private:
    // The card number of an unframed scan's digits, within the scanner's range.
    bool ReadUnframedCode(const QString& pvDigits, int& pvCode) const;
    TScanEvent SearchKey(QChar pvKey, qint64 pvNowMs);
    TScanEvent FramedKey(QChar pvKey, qint64 pvNowMs, bool pvDialogWaiting);
    TScanEvent UnframedKey(QChar pvKey, qint64 pvNowMs);

    const TMemberRegister& FRegister;
    const TSettings& FSettings;

    QString uvProgressiveSearchBuffer;
    qint64 uvLastProgressiveKeyTicks = 0;
    QString uvScanBuffer;
    bool uvScanActive = false;
    int uvScannedBarCodePrevious = 0;
    qint64 uvLastScanKeyTicks = 0;
    qint64 uvLastRecordReadTicks = 0;
};

// Key codes of the door's keys.
inline constexpr QChar KEY_BACKSPACE = QChar(8);
inline constexpr QChar KEY_ENTER = QChar(13);
inline constexpr QChar KEY_ESCAPE = QChar(27);
inline constexpr QChar KEY_SPACE = QChar(32);

// A key as the log shows it: nothing for a control character.
QString KeyText(QChar pvKey);
// The log's record of a key at the door: "OnFormKeyPress, " the key and its code.
QString KeyRecord(QChar pvKey);
