/*
 * Turns date-time values into text for people and for file names. FormatDateTime does the main
 * work: it walks the format from left to right, measures each run of a repeated letter and writes
 * the matching part of the value, with one flag remembering whether the last part written was an
 * hour. GetFullDateTimeString chooses between a day name and a full date and formats the rest
 * through it; GetProgramBuildString sends the executable's last write time along that path.
 */
#include "support/DateTime.h"

#include "support/ApplicationsConstants.h"

#include <QFileInfo>

const QStringList& DAYS_OF_WEEK() {
    // Built at the first call and kept until the program ends, so the reference stays valid.
    // Sunday comes first, to match DayOfWeek less 1.
    static const QStringList lvDays = {
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    return lvDays;
}

const QStringList& dtShortMonthNames() {
    static const QStringList lvMonths = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    return lvMonths;
}

namespace {
const QStringList LONG_MONTH_NAMES = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
const QStringList LONG_DAY_NAMES = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                    QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                    QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                    QStringLiteral("Saturday")};

QString TwoDigits(int pvValue) {
    return QString::number(pvValue).rightJustified(2, QLatin1Char('0'));
}

// Counts how often the letter at pvStart repeats, whatever its case: "Mmm" counts as 3. pvStart
// must lie inside the text.
int RunLength(const QString& pvText, qsizetype pvStart) {
    const QChar lvLetter = pvText.at(pvStart).toLower();
    qsizetype lvEnd = pvStart;
    while (lvEnd < pvText.size() && pvText.at(lvEnd).toLower() == lvLetter) {
        ++lvEnd;
    }
    return int(lvEnd - pvStart);
}

bool StartsAt(const QString& pvText, qsizetype pvStart, QLatin1String pvToken) {
    // Near the end of the text mid gives fewer characters, which then fail to match, so no length
    // check is needed.
    return pvText.mid(pvStart, pvToken.size()).compare(pvToken, Qt::CaseInsensitive) == 0;
}

// "am/pm" and "a/p" follow the letter case of the format.
QString HalfDayText(const QString& pvToken, bool pvAfternoon) {
    // The first letter alone decides the case: "Am/pm" gives "AM" or "PM".
    const bool lvUpper = pvToken.at(0).isUpper();
    QString lvText = pvToken.size() == 3 ? QStringLiteral("a") : QStringLiteral("am");
    if (pvAfternoon) {
        lvText[0] = u'p';
    }
    return lvUpper ? lvText.toUpper() : lvText;
}
} // namespace

QString FormatDateTime(const QString& pvFormat, TDateTime pvValue) {
    int lvYear = 0, lvMonth = 0, lvDay = 0, lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
    DecodeDate(pvValue, lvYear, lvMonth, lvDay);
    DecodeTime(pvValue, lvHour, lvMinute, lvSecond, lvMSec);
    // Looked for in the whole format beforehand, because an hour can be written before its am/pm
    // mark is reached.
    const bool lvTwelveHour = pvFormat.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                              pvFormat.contains(QLatin1String("a/p"), Qt::CaseInsensitive);

    QString lvResult;
    bool lvAfterHour = false;
    qsizetype i = 0;
    while (i < pvFormat.size()) {
        const QChar lvChar = pvFormat.at(i);
        const QChar lvLower = lvChar.toLower();
        const int lvRun = RunLength(pvFormat, i);
        if (lvChar == u'\'' || lvChar == u'"') {
            const qsizetype lvClose = pvFormat.indexOf(lvChar, i + 1);
            // An unclosed quote runs to the end of the format. Either kind of quote can hold the
            // other as plain text.
            const qsizetype lvEnd = lvClose < 0 ? pvFormat.size() : lvClose;
            lvResult += pvFormat.mid(i + 1, lvEnd - i - 1);
            i = lvEnd + 1;
            continue;
        }
        // This comes before the single letters and skips the whole mark; otherwise the "m" in
        // "am/pm" would be read as a month or minute.
        if (lvLower == u'a' && (StartsAt(pvFormat, i, QLatin1String("am/pm")) ||
                                StartsAt(pvFormat, i, QLatin1String("a/p")))) {
            const int lvLength = StartsAt(pvFormat, i, QLatin1String("am/pm")) ? 5 : 3;
            lvResult += HalfDayText(pvFormat.mid(i, lvLength), lvHour >= 12);
            i += lvLength;
            continue;
        }
        bool lvHourToken = false;
        if (lvLower == u'd') {
            const int lvWeekday = DayOfWeek(pvValue) - 1;
            lvResult += lvRun == 1   ? QString::number(lvDay)
                        : lvRun == 2 ? TwoDigits(lvDay)
                        : lvRun == 3 ? DAYS_OF_WEEK().at(lvWeekday)
                                     : LONG_DAY_NAMES.at(lvWeekday);
        } else if (lvLower == u'm' && lvAfterHour && lvRun <= 2) {
            lvResult += lvRun == 1 ? QString::number(lvMinute) : TwoDigits(lvMinute);
        } else if (lvLower == u'm') {
            lvResult += lvRun == 1   ? QString::number(lvMonth)
                        : lvRun == 2 ? TwoDigits(lvMonth)
                        : lvRun == 3 ? dtShortMonthNames().at(lvMonth - 1)
                                     : LONG_MONTH_NAMES.at(lvMonth - 1);
        } else if (lvLower == u'y') {
            lvResult += lvRun <= 2 ? TwoDigits(lvYear % 100) : QString::number(lvYear);
        } else if (lvLower == u'h') {
            // On a twelve-hour clock 0 and 12 both show as 12, and 15 as 3.
            const int lvShown = lvTwelveHour ? (lvHour % 12 == 0 ? 12 : lvHour % 12) : lvHour;
            lvResult += lvRun == 1 ? QString::number(lvShown) : TwoDigits(lvShown);
            lvHourToken = true;
        } else if (lvLower == u'n') {
            lvResult += lvRun == 1 ? QString::number(lvMinute) : TwoDigits(lvMinute);
        } else if (lvLower == u's') {
            lvResult += lvRun == 1 ? QString::number(lvSecond) : TwoDigits(lvSecond);
        } else if (lvLower == u'z') {
            // 7 milliseconds show as "7" for z or zz and as "007" for zzz.
            lvResult += lvRun < 3 ? QString::number(lvMSec)
                                  : QString::number(lvMSec).rightJustified(3, QLatin1Char('0'));
        } else {
            // Copied one at a time without touching lvAfterHour, so the colon in "h:mm" still
            // leaves "mm" as minutes.
            lvResult += lvChar;
            ++i;
            continue;
        }
        // Cleared by a part other than an hour: in "h:mm d/mm" the first "mm" is minutes and the
        // second the month.
        lvAfterHour = lvHourToken;
        i += lvRun;
    }
    return lvResult;
}

QString GetFilenameDateString(bool pvUseSeconds, bool pvUseMSeconds, bool pvUseColonSeparator,
                              TDateTime pvTime) {
    int lvYear = 0, lvMonth = 0, lvDay = 0, lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
    DecodeDate(pvTime, lvYear, lvMonth, lvDay);
    DecodeTime(pvTime, lvHour, lvMinute, lvSecond, lvMSec);
    const QString lvSeparator = pvUseColonSeparator ? QStringLiteral(":") : QStringLiteral(" ");
    QString lvText = QString::number(lvYear).rightJustified(4, QLatin1Char('0')) +
                     QLatin1Char(' ') + dtShortMonthNames().at(lvMonth - 1) + QLatin1Char(' ') +
                     TwoDigits(lvDay) + QStringLiteral(" at ") + TwoDigits(lvHour) + lvSeparator +
                     TwoDigits(lvMinute);
    if (pvUseSeconds) {
        lvText += lvSeparator + TwoDigits(lvSecond);
    }
    if (pvUseMSeconds) {
        lvText +=
            (pvUseColonSeparator ? QStringLiteral(".") : QStringLiteral(" ")) + TwoDigits(lvMSec);
    }
    return lvText;
}

QString GetFirstSecondThird(int pvNumber) {
    // Covers the days of a month, 1 to 31; 11, 12 and 13 take "th" through the default.
    switch (pvNumber) {
    case 1:
    case 21:
    case 31:
        return QStringLiteral("st");
    case 2:
    case 22:
        return QStringLiteral("nd");
    case 3:
    case 23:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString GetFullDateTimeString(bool pvDoNotUseDays, TDateTime pvDateTimeValue) {
    // Counts whole days rather than spans of 24 hours: at one minute past midnight, a time two
    // minutes earlier is already one day back. A later date gives a negative number and gets the
    // full date.
    const int lvDaysBack = WholeDay(Date()) - WholeDay(pvDateTimeValue);
    QString lvDatePart;
    if (!pvDoNotUseDays && lvDaysBack == 0) {
        lvDatePart = TODAY_TEXT;
    } else if (!pvDoNotUseDays && lvDaysBack >= 1 && lvDaysBack <= 6) {
        // Seven days back would share today's weekday name, so naming stops at six.
        lvDatePart = DAYS_OF_WEEK().at(DayOfWeek(pvDateTimeValue) - 1);
    } else {
        int lvYear = 0, lvMonth = 0, lvDay = 0;
        DecodeDate(pvDateTimeValue, lvYear, lvMonth, lvDay);
        // The format first gives "14xx", since x is no format letter; the suffix then replaces the
        // marks, giving "14th".
        lvDatePart = FormatDateTime(_DateFormat, pvDateTimeValue)
                         .replace(QLatin1String("xx"), GetFirstSecondThird(lvDay));
    }
    return lvDatePart + QLatin1Char(' ') + FormatDateTime(_TimeFormat, pvDateTimeValue);
}

TDateTime GetProgramBuildDateTime(const QString& pvFilename) {
    const QString lvFile = pvFilename.isEmpty() ? ExecutablePath() : pvFilename;
    // The last write time stands for the build time, so rewriting the file later moves the date.
    return FromQDateTime(QFileInfo(lvFile).lastModified());
}

QString GetProgramBuildString(bool pvDoNotUseDays, bool pvShort) {
    return (pvShort ? QStringLiteral("Build: ") : QStringLiteral("Program build date: ")) +
           GetFullDateTimeString(pvDoNotUseDays, GetProgramBuildDateTime());
}
