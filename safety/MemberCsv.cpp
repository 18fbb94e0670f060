/*
 * Moves member lists between CSV text and the register. ReadMemberCsv turns a file into a list of
 * TCsvMember, or into an error and an empty list; CardsTheKioskCannotUse has to pass that list
 * before ImportMembers writes it into the register, as the import makes no checks of its own.
 * SyncLists compares the same kind of list with the register and changes nothing. ExportMembers
 * writes the build line and column names that ReadMemberCsv recognises, so the two must change
 * together; reading an export back yields names, nicknames and card numbers but not its times or
 * tea figures.
 */
#include "safety/MemberCsv.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/DateTime.h"
#include "support/StringConversions.h"
#include "support/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

const QString EXPORT_DATE_TIME = QStringLiteral("dd/mm/yyyy hh:nn");

// The closing sentence holds because ReadMemberCsv empties its list on an error and
// CardsTheKioskCannotUse changes nothing.
QString LineError(int pvLine, const QString& pvWhat) {
    return QStringLiteral("Line %1 of the file: ").arg(pvLine) + pvWhat +
           QStringLiteral("\r\nNothing was taken from the file.");
}

// Sorted and numbered from 1, as the sync lists are shown.
QStringList Numbered(QStringList pvLines) {
    std::sort(pvLines.begin(), pvLines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Numbering comes after sorting, so the number is the line's place in the list and becomes
    // part of the text that SyncLists compares: "Brown Bob" in second place becomes "2 Brown Bob".
    for (int i = 0; i < pvLines.size(); ++i) {
        pvLines[i] = QString::number(i + 1) + QLatin1Char(' ') + pvLines.at(i);
    }
    return pvLines;
}

// The word after the position number: the last name's first word.
QString SyncKey(const QString& pvLine) {
    return pvLine.section(QLatin1Char(' '), 1, 1);
}

// A date-time as the export writes it; "NIL_DATE" for none.
QString ExportDate(double pvValue, int pvNILDate) {
    // Log times carry a direction in their sign, so it is dropped before the value is compared or
    // formatted as a date.
    const double lvValue = std::fabs(pvValue);
    if (lvValue == 0 || lvValue == pvNILDate) {
        return QStringLiteral("NIL_DATE");
    }
    return FormatStoredTime(EXPORT_DATE_TIME, lvValue);
}

// The export's first line, before its header.
const QString EXPORT_BUILD_LINE = QStringLiteral(";Build:");

// Where a header that names its columns puts each one; all -1 for a plain list.
struct TNamedColumns {
    qsizetype First = -1;
    qsizetype Last = -1;
    qsizetype NickIn = -1;
    qsizetype NickOut = -1;
    qsizetype Code = -1;
    bool Named() const { return First >= 0 && Last >= 0 && Code >= 0; }
};

TNamedColumns ColumnsOf(const QString& pvHeader) {
    const QStringList lvNames = FieldsOfCommaText(pvHeader);
    auto lvFind = [&](const char* pvName) {
        for (qsizetype i = 0; i < lvNames.size(); ++i) {
            if (lvNames.at(i).trimmed().compare(QLatin1String(pvName), Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return qsizetype(-1);
    };
    TNamedColumns lvColumns{lvFind("FirstName"), lvFind("LastName"), lvFind("NickNameIn"),
                            lvFind("NickNameOut"), lvFind("Code")};
    // A header with only some of the needed names gives back all -1, so that MemberOn reads the
    // lines by position instead of mixing the two layouts.
    return lvColumns.Named() ? lvColumns : TNamedColumns();
}

// The member a data line gives, by the named columns or as a plain line.
TCsvMember MemberOn(const QString& pvLine, const TNamedColumns& pvColumns, QString& pvCode) {
    TCsvMember lvMember;
    if (!pvColumns.Named()) {
        // By position the last name comes first: "Smith,John,1234" gives LastName Smith, FirstName
        // John and code 1234. Quotation marks are not interpreted, so a comma inside them still
        // splits the field.
        lvMember.LastName = pvLine.section(QLatin1Char(','), 0, 0);
        lvMember.FirstName = pvLine.section(QLatin1Char(','), 1, 1);
        pvCode = pvLine.section(QLatin1Char(','), 2, 2).trimmed();
        return lvMember;
    }
    const QStringList lvFields = FieldsOfCommaText(pvLine);
    // value() gives an empty string for an index of -1 or past the end of a short line, so a
    // missing nickname column leaves the nickname empty, and a missing code is caught later as not
    // a number.
    lvMember.FirstName = lvFields.value(pvColumns.First);
    lvMember.LastName = lvFields.value(pvColumns.Last);
    lvMember.NickNameIn = lvFields.value(pvColumns.NickIn);
    lvMember.NickNameOut = lvFields.value(pvColumns.NickOut);
    pvCode = lvFields.value(pvColumns.Code).trimmed();
    return lvMember;
}

// Tells two reasons apart once toInt has failed: "99999999999" is all digits and so too large for
// an int, while "12a" or an empty code is no whole number.
bool AllDigits(const QString& pvText) {
    return !pvText.isEmpty() && std::all_of(pvText.begin(), pvText.end(),
                                            [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Members' rows differ in length, so the longest one sets how many columns the export gives to
// all; rows are numbered from 1, and a register without members gives 0.
template <typename Array> int LongestRow(const Array& pvArray, int pvMembers) {
    int lvLongest = 0;
    for (int m = 1; m <= pvMembers; ++m) {
        lvLongest = std::max(lvLongest, pvArray.GetLength(m));
    }
    return lvLongest;
}
// Why one of the member's names cannot be taken, or nothing.
QString NameNotForAKiosk(const TCsvMember& pvMember) {
    for (const QString& lvName :
         {pvMember.FirstName, pvMember.LastName, pvMember.NickNameIn, pvMember.NickNameOut}) {
        if (const std::optional<QChar> lvChar = CharacterNotForAName(lvName)) {
            return QStringLiteral("a name holds a character that has no place in a name (U+") +
                   UnicodeNumber(*lvChar) + QLatin1Char(')');
        }
    }
    return QString();
}

} // namespace

TCsvRead ReadMemberCsv(const QString& pvFilename,
                       const std::function<void(int pvPercent)>& pvProgress) {
    TCsvRead lvRead;
    const QFileInfo lvInfo(pvFilename);
    if (lvInfo.size() > MEMBER_CSV_LIMIT) {
        lvRead.Error =
            QStringLiteral("The file is too large for a member list: %1 MB (at most %2 MB).")
                .arg(lvInfo.size() / (1024 * 1024))
                .arg(MEMBER_CSV_LIMIT / (1024 * 1024));
        return lvRead;
    }
    QFile lvFile;
    if (!OpenPlainFile(lvFile, pvFilename, lvRead.Error)) {
        return lvRead;
    }
    TextLineReader lvReader(lvFile);
    int lvLineNo = 0;
    // Moves to 2 when the first line is the export's build line. Whichever line it is, the header
    // never becomes a member, even if it names no known columns.
    int lvHeaderLine = 1;
    TNamedColumns lvColumns;
    int lvPercent = -1;
    while (!lvReader.AtEnd()) {
        const QString lvLine = lvReader.ReadLine();
        ++lvLineNo;
        const int lvNow = lvInfo.size() > 0 ? int(lvFile.pos() * 100 / lvInfo.size()) : 100;
        if (pvProgress && lvNow != lvPercent) {
            lvPercent = lvNow;
            pvProgress(lvPercent);
        }
        if (lvReader.LineTooLong()) {
            lvRead.Error = LineError(lvLineNo, QStringLiteral("the line is too long"));
            break;
        }
        if (lvLineNo == 1 && lvLine.startsWith(EXPORT_BUILD_LINE)) {
            lvHeaderLine = 2;
            continue;
        }
        if (lvLineNo == lvHeaderLine) {
            lvColumns = ColumnsOf(lvLine);
            continue;
        }
        // A blank line takes no member number, though it still counts in lvLineNo so that errors
        // name the line as an editor shows it.
        if (lvLine.trimmed().isEmpty()) {
            continue;
        }
        if (lvLine.contains(QChar(0))) {
            lvRead.Error = LineError(lvLineNo, QStringLiteral("it holds a NUL character"));
            break;
        }
        // Quotation marks come in pairs on a whole line, doubled ones inside a quoted field
        // included, so an odd count means the field runs on to the next line. Going on would make
        // two broken members of one.
        if (lvLine.count(QLatin1Char('"')) % 2 != 0) {
            lvRead.Error = LineError(
                lvLineNo,
                QStringLiteral("a quotation mark is not closed: a name holds a line break"));
            break;
        }
        QString lvCode;
        TCsvMember lvMember = MemberOn(lvLine, lvColumns, lvCode);
        lvMember.Line = lvLineNo;
        if (const QString lvName = NameNotForAKiosk(lvMember); !lvName.isEmpty()) {
            lvRead.Error = LineError(lvLineNo, lvName);
            break;
        }
        // A line such as ",," has no names: its code is not checked, and it is still appended so
        // that later members keep their numbers.
        if (lvMember.Named()) {
            bool lvNumber = false;
            lvMember.Code = lvCode.toInt(&lvNumber);
            if (!lvNumber) {
                lvRead.Error = LineError(
                    lvLineNo, QStringLiteral("the card number \"") + lvCode +
                                  (AllDigits(lvCode) ? QStringLiteral("\" is too large")
                                                     : QStringLiteral("\" is not a whole number")));
                break;
            }
        }
        lvRead.Members.append(lvMember);
    }
    if (!lvRead.Error.isEmpty()) {
        lvRead.Members.clear();
    }
    return lvRead;
}

QString CardsTheKioskCannotUse(const QList<TCsvMember>& pvMembers, const TSettings& pvSettings) {
    QHash<int, int> lvLineOfCard;
    for (const TCsvMember& lvMember : pvMembers) {
        const int lvCode = lvMember.Code;
        if (lvMember.Named() && lvCode != 0) {
            if (const auto lvFirst = lvLineOfCard.constFind(lvCode);
                lvFirst != lvLineOfCard.cend()) {
                return QStringLiteral("Lines %1 and %2 of the file: both members have the card "
                                      "number %3; each card is one member's (0 for a member "
                                      "without a card)\r\nNothing was taken from the file.")
                    .arg(lvFirst.value())
                    .arg(lvMember.Line)
                    .arg(lvCode);
            }
            lvLineOfCard.insert(lvCode, lvMember.Line);
        }
        if (lvMember.Named() && lvCode != 0 &&
            (lvCode < pvSettings.uvKeyCodeMin || lvCode > pvSettings.uvKeyCodeMax)) {
            return LineError(lvMember.Line,
                             QStringLiteral("the card number %1 cannot be scanned: the scanner "
                                            "takes %2 to %3 (KeyCodeMinimum and KeyCodeMaximum "
                                            "in the settings)")
                                 .arg(lvCode)
                                 .arg(pvSettings.uvKeyCodeMin)
                                 .arg(pvSettings.uvKeyCodeMax));
        }
    }
    return QString();
}

void ImportMembers(TMemberRegister& pvRegister, const TSettings& pvSettings,
                   const QList<TCsvMember>& pvMembers) {
    // The place in the list is the member number, nameless lines included: Smith, a ",," line and
    // Jones become members 1 and 3, and nothing is set for 2.
    for (int n = 1; n <= pvMembers.size(); ++n) {
        const TCsvMember& lvMember = pvMembers.at(n - 1);
        if (!lvMember.Named()) {
            continue;
        }
        pvRegister.uvMembersFirstNames.SetValue(n, lvMember.FirstName);
        pvRegister.uvMembersLastNames.SetValue(n, lvMember.LastName);
        pvRegister.uvMembersBarCode.SetValue(n, lvMember.Code);
        if (!lvMember.NickNameIn.isEmpty()) {
            pvRegister.uvMembersNickNamesIn.SetValue(n, lvMember.NickNameIn);
        }
        if (!lvMember.NickNameOut.isEmpty()) {
            pvRegister.uvMembersNickNamesOut.SetValue(n, lvMember.NickNameOut);
        }
        // No holiday yet: the register marks that with its NIL date.
        pvRegister.uvMembersHolidayStart.SetValue(n, pvSettings.uvNILDate);
        pvRegister.uvMembersHolidayEnd.SetValue(n, pvSettings.uvNILDate);
    }
}

TSyncLists SyncLists(const TMemberRegister& pvRegister, const QList<TCsvMember>& pvMembers) {
    QStringList lvLive;
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        if (pvRegister.uvMembersStatus.GetValue(m) == STATUS_FULL) {
            lvLive.append(pvRegister.uvMembersLastNames.GetValue(m) + QLatin1Char(' ') +
                          pvRegister.uvMembersFirstNames.GetValue(m));
        }
    }
    QStringList lvFile;
    for (const TCsvMember& lvMember : pvMembers) {
        if (lvMember.Named()) {
            lvFile.append(lvMember.LastName + QLatin1Char(' ') + lvMember.FirstName);
        }
    }
    TSyncLists lvLists{Numbered(lvLive), Numbered(lvFile)};
    QStringList& a = lvLists.LiveNotInFile;
    QStringList& b = lvLists.FileNotInLive;
    // First pass: lines equal to the letter, number included, cancel out. The index stays put
    // after a removal because the next line has moved into its place.
    for (int i = 0; i < a.size();) {
        if (b.removeOne(a.at(i))) {
            a.removeAt(i);
        } else {
            ++i;
        }
    }
    // Second pass: what is left is paired by the surname's first word, which catches lines whose
    // numbers have shifted. With Adams and Brown in the register and Adams, Baker and Brown in the
    // file, "2 Brown Bob" and "3 Brown Bob" differ, yet both have the key Brown and go, leaving "2
    // Baker Ben". Each match uses up one line of b, so two Browns need two.
    for (int i = 0; i < a.size() && !b.isEmpty();) {
        const QString lvKey = SyncKey(a.at(i));
        const auto lvMatch = std::find_if(b.begin(), b.end(), [&](const QString& pvLine) {
            return SyncKey(pvLine).compare(lvKey, Qt::CaseInsensitive) == 0;
        });
        if (lvMatch != b.end()) {
            b.erase(lvMatch);
            a.removeAt(i);
        } else {
            ++i;
        }
    }
    return lvLists;
}

QString ExportFileName(const TMemberRegister& pvRegister) {
    // The folder is joined on without a separator, so uvHomeDir has to end with one. Only the last
    // extension is cut: "Club.2.ini" gives "ExportedClub.2.csv".
    return pvRegister.uvHomeDir + QStringLiteral("Exported") +
           QFileInfo(pvRegister.uvMembersDataFilenameINI).completeBaseName() +
           QStringLiteral(".csv");
}

QByteArray ExportMembers(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                         TDateTime pvBuildTime) {
    const int lvMembers = pvRegister.MemberCount();
    // The widths are worked out from all members first, because the header is written before the
    // first member line.
    const int T = LongestRow(pvRegister.uvMembersTimes, lvMembers);
    const int P = LongestRow(pvRegister.uvMembersNewTotalTea, lvMembers);
    const int D = LongestRow(pvRegister.uvMembersNewTotalTeaDate, lvMembers);
    const int lvNIL = pvSettings.uvNILDate;
    QByteArray lvText;
    QBuffer lvBuffer(&lvText);
    lvBuffer.open(QIODevice::WriteOnly);
    TextLineWriter lvOut(lvBuffer);
    lvOut.WriteLine(EXPORT_BUILD_LINE + QLatin1Char(' ') +
                    FormatDateTime(pvSettings.uvDateTimeFormat, pvBuildTime));
    // The header names every column the member lines carry.
    QStringList lvHeader = {QStringLiteral("FirstName"), QStringLiteral("LastName"),
                            QStringLiteral("NickNameIn"), QStringLiteral("NickNameOut"),
                            QStringLiteral("Code")};
    // Each logged time takes two columns, the direction under a blank name and the time under
    // "Times".
    for (int i = 0; i < T; ++i) {
        lvHeader << QStringLiteral(" ") << QStringLiteral("Times");
    }
    lvHeader << QStringLiteral("ProgTea") << QStringLiteral("TotalTea")
             << QStringLiteral("HolidayStart") << QStringLiteral("HolidayEnd");
    for (int i = 0; i < P; ++i) {
        lvHeader << QStringLiteral("NewTotalTea");
    }
    for (int i = 0; i < D; ++i) {
        lvHeader << QStringLiteral("NewTeaDate");
    }
    lvOut.WriteLine(CommaText(lvHeader));
    for (int m = 1; m <= lvMembers; ++m) {
        // The fields must follow the header's order exactly, since nothing but position ties a
        // value to its column.
        QStringList lvFields = {pvRegister.uvMembersFirstNames.GetValue(m),
                                pvRegister.uvMembersLastNames.GetValue(m),
                                pvRegister.uvMembersNickNamesIn.GetValue(m),
                                pvRegister.uvMembersNickNamesOut.GetValue(m),
                                QString::number(pvRegister.uvMembersBarCode.GetValue(m))};
        for (int i = 1; i <= T; ++i) {
            const double lvEntry = pvRegister.uvMembersTimes.GetValue(m, i);
            const QString lvWhen = ExportDate(lvEntry, lvNIL);
            // The sign picks the word: -45000.5 gives "OUT" and the date of 45000.5, a positive
            // entry gives "INX", and 0 or the NIL date gives a blank and "NIL_DATE".
            lvFields << (lvWhen == QLatin1String("NIL_DATE") ? QStringLiteral(" ")
                         : lvEntry > 0                       ? QStringLiteral("INX")
                                                             : QStringLiteral("OUT"))
                     << lvWhen;
        }
        lvFields << QString::number(pvRegister.uvMembersProgTea.GetValue(m))
                 << QString::number(pvRegister.uvMembersTotalTea.GetValue(m))
                 << ExportDate(pvRegister.uvMembersHolidayStart.GetValue(m), lvNIL)
                 << ExportDate(pvRegister.uvMembersHolidayEnd.GetValue(m), lvNIL);
        for (int i = 1; i <= P; ++i) {
            lvFields << QString::number(pvRegister.uvMembersNewTotalTea.GetValue(m, i));
        }
        for (int i = 1; i <= D; ++i) {
            lvFields << ExportDate(pvRegister.uvMembersNewTotalTeaDate.GetValue(m, i), lvNIL);
        }
        lvOut.WriteLine(CommaText(lvFields));
    }
    return lvText;
}
