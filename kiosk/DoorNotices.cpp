#include "kiosk/DoorNotices.h"

#include "support/DateTime.h"
#include "support/DateTimeRoutines.h"
#include "support/LoggingLibrary.h"

void TDoorNotices::Post(const QString& pvText, const QString& pvSpoken) {
    const QString lvText = QString(pvText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    LoggingSystemLogMessage(QStringLiteral("Notice"),
                            QStringLiteral("=== ") +
                                QString(lvText).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // A notice that comes again (a stick still missing at the next
    // quarter-hour) moves to the end with its new time and is not said again.
    const qsizetype lvAgain = FTexts.indexOf(lvText);
    if (lvAgain >= 0) {
        FTexts.removeAt(lvAgain);
        FShown.removeAt(lvAgain);
    }
    FTexts.append(lvText);
    FShown.append(FormatDateTime(QStringLiteral("hh:nn"), Now()) + QStringLiteral("  ") + lvText);
    while (FShown.size() > MOST_SHOWN) {
        FTexts.removeFirst();
        FShown.removeFirst();
    }
    if (lvAgain < 0 && !pvSpoken.isEmpty() && Say) {
        Say(pvSpoken);
    }
    if (Show) {
        Show(FShown);
    }
}

void TDoorNotices::DismissAll() {
    FShown.clear();
    FTexts.clear();
    if (Show) {
        Show(FShown);
    }
}
