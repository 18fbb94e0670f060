/*
 * Writes a report to a file as HTML, forum markup, CSV or plain text. Open starts the output and
 * writes the opening markup, Print sends each piece of text to the routine for its destination,
 * and Close writes the ending and then finishes or abandons the file. Markup goes out as it comes,
 * a CSV record waits for its line to end, and plain text is held back until Close. The first
 * failed write is kept in FWriteError, which silences later writes until Close reports it.
 */
#include "reports/PrintFileOutput.h"

#include "reports/PrintSystemTypes.h"
#include "reports/PrintText.h"
#include "support/OutputFile.h"
#include "support/TextFile.h"

#include <QFile>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString NINE_SPACES = QStringLiteral("         ");
// Marks the end of a column in forum text; AlignForumColumns splits the lines at it and replaces
// it with spaces.
const QString FORUM_COLUMN_END = QStringLiteral("***END***");

// One style rule of the HTML head.
QString StyleRule(const QString& pvSelector, const TPrintFont& pvFont, bool pvBoldAndItalic) {
    QString lvRule = pvSelector + QStringLiteral("{font-size:") + QString::number(pvFont.Size) +
                     QStringLiteral("pt;color:") + RGBToString(pvFont.Colour) +
                     QStringLiteral(";font-family:") + pvFont.Name + QLatin1Char(';');
    // With pvBoldAndItalic false the rule leaves out weight and slant even if the font has them,
    // so text in that class takes them from the element around it.
    if (pvBoldAndItalic && pvFont.Bold) {
        lvRule += QStringLiteral("font-weight:bold;");
    }
    if (pvBoldAndItalic && pvFont.Italic) {
        lvRule += QStringLiteral("font-style:italic");
    }
    return lvRule + QLatin1Char('}');
}
} // namespace

// The lines come without line ends, in the order they belong in the page, and finish with an empty
// one.
QStringList PrintSystemHTMLHEADLines(const TPrintSystemSettings& pvSettings, int pvAutoRefresh) {
    QStringList lvLines = {
        QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
        // Our files are UTF-8.
        QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
        QStringLiteral("<X-QZR-WINDOW TOP=\"21\" BOTTOM=\"842\" LEFT=\"424\" RIGHT=\"1075\">")};
    // 0 means that the page does not reload itself; any other value goes in as the number of
    // seconds.
    if (pvAutoRefresh != 0) {
        lvLines.append(QStringLiteral("<meta http-equiv=\"refresh\" content=\"") +
                       QString::number(pvAutoRefresh) + QStringLiteral("\" >"));
    }
    // The settings' own head text stands before the style block, so where both set the same thing
    // with equal weight, the rules below win.
    if (!pvSettings.PrintSystemHTMLHeadText.trimmed().isEmpty()) {
        lvLines.append(pvSettings.PrintSystemHTMLHeadText);
    }
    lvLines.append(QStringLiteral("<STYLE>"));
    lvLines.append(StyleRule(QStringLiteral("body "), pvSettings.PrintSystemHTMLDefaultFont, true));
    lvLines.append(StyleRule(QStringLiteral("table"), pvSettings.PrintSystemHTMLDefaultFont, true));
    lvLines.append(
        StyleRule(QStringLiteral(".Heading"), pvSettings.PrintSystemHTMLHeadingFont, true));
    lvLines.append(StyleRule(QStringLiteral(".SecondHeading"),
                             pvSettings.PrintSystemHTMLSecondHeadingFont, true));
    lvLines.append(
        StyleRule(QStringLiteral(".DefaultFont"), pvSettings.PrintSystemHTMLDefaultFont, false));
    lvLines.append(QStringLiteral(
        ".Footer{font-size:10pt;color:#000000;font-weight:normal;font-family:Arial}"));
    lvLines.append(StyleRule(QStringLiteral(".Small"), pvSettings.PrintSystemHTMLSmallFont, false));
    lvLines.append(QStringLiteral("</STYLE>"));
    lvLines.append(QStringLiteral("</HEAD>"));
    lvLines.append(QString());
    return lvLines;
}

TPrintFileOutput::TPrintFileOutput(QChar pvDestination, const TPrintSystemSettings& pvSettings)
    : FDestination(pvDestination), FSettings(pvSettings) {}

// Both destinations get the same markup. Code that asks this treats the rest as not HTML, which
// inside PrintMarkup means the forum.
bool TPrintFileOutput::Html() const {
    return FDestination == PRINT_SYSTEM_DESTINATION_HTML ||
           FDestination == PRINT_SYSTEM_DESTINATION_LAN;
}

bool TPrintFileOutput::Open(const QString& pvFilename, int pvAutoRefresh, QString& pvError) {
    if (!FOutput.Open(pvFilename, pvError)) {
        return false;
    }
    // FOutput owns the handle and FFile only writes through it. DontCloseHandle keeps it open when
    // FFile closes, so that FOutput can still finish or abandon the file.
    if (!FFile.open(FOutput.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        pvError = FFile.errorString();
        // FOutput is already open at this point, so it must be given up before reporting failure.
        FOutput.Abandon();
        return false;
    }
    if (Html()) {
        WriteHtmlHead(pvAutoRefresh);
    } else if (FDestination == PRINT_SYSTEM_DESTINATION_FORUM) {
        Write(QStringLiteral("[code]"));
    }
    return true;
}

void TPrintFileOutput::Write(const QString& pvText) {
    // After one failure nothing more is written, so the first error is the one reported and no
    // text follows a hole in the file.
    if (!FWriteError.isEmpty() || pvText.isEmpty()) {
        return;
    }
    const QByteArray lvBytes = pvText.toUtf8();
    // A short write counts as a failure too, not only an answer of -1.
    if (FFile.write(lvBytes) != lvBytes.size()) {
        FWriteError = FFile.errorString();
    }
}

void TPrintFileOutput::WriteHtmlHead(int pvAutoRefresh) {
    for (const QString& lvLine : PrintSystemHTMLHEADLines(FSettings, pvAutoRefresh)) {
        WriteLine(lvLine);
    }
    WriteLine();
    WriteLine(QStringLiteral("   <BODY>"));
    if (!FSettings.PrintSystemHTMLStartBodyText.trimmed().isEmpty()) {
        WriteLine(FSettings.PrintSystemHTMLStartBodyText);
    }
    WriteLine(QStringLiteral("   <blockquote>"));
    WriteLine();
}

// Chooses by destination letter. CSV and plain text have no fonts, so pvFont goes no further than
// here for them.
void TPrintFileOutput::Print(int pvPosition, QChar pvFont, const QString& pvText) {
    switch (FDestination.unicode()) {
    case u'C':
        PrintCsv(pvPosition, pvText);
        return;
    case u'D':
        PrintText(pvPosition, pvText);
        return;
    default:
        PrintMarkup(pvPosition, pvFont, pvText);
    }
}

// The fragment goes in as markup, without the escaping Print gives its text, so the caller must
// have escaped any data in it. Other destinations leave it out.
void TPrintFileOutput::PrintHtml(const QString& pvFragment) {
    if (Html() && !pvFragment.isEmpty()) {
        WriteLine(QStringLiteral("<DIV>") + pvFragment + QStringLiteral("</DIV>"));
    }
}

void TPrintFileOutput::PrintText(int pvPosition, const QString& pvText) {
    // The line ends before the text is looked at, so text passed along with a new line becomes the
    // start of the next one.
    if (pvPosition == PRINT_SYSTEM_NEW_LINE) {
        FTextLines.NewLine();
    }
    if (pvText.isEmpty()) {
        return;
    }
    // Values from 1 up to PRINT_SYSTEM_FOLLOWON are real columns. Other positions have no meaning
    // in plain text, so their text simply follows on.
    if (pvPosition >= 1 && pvPosition < PRINT_SYSTEM_FOLLOWON) {
        FTextLines.Column(pvPosition, pvText);
    } else {
        FTextLines.FollowOn(pvText);
    }
}

void TPrintFileOutput::PrintCsv(int pvPosition, const QString& pvText) {
    // An empty text at a column still makes a field, so later fields keep their place: "A" at 1,
    // nothing at 8 and "B" at 45 give three fields. Only a new line without text adds none.
    if (!pvText.isEmpty() || pvPosition != PRINT_SYSTEM_NEW_LINE) {
        FCSVRecordBuffer.append(pvText);
    }
    // Text passed with the new line has already joined the record, so it ends this line, whereas
    // in PrintText it begins the next.
    if (pvPosition == PRINT_SYSTEM_NEW_LINE || pvPosition == PRINT_SYSTEM_NEW_PAGE) {
        WriteLine(CommaText(FCSVRecordBuffer));
        FCSVRecordBuffer.clear();
    }
}

void TPrintFileOutput::CloseSpanLine() {
    if (FOpenSpan) {
        WriteLine(QStringLiteral("</SPAN>"));
        FOpenSpan = false;
    }
}

// The flags tell which tags are open. They are cleared at the end, so a second call writes
// nothing.
void TPrintFileOutput::CloseForumTags() {
    if (ForumBoldUsed) {
        Write(QStringLiteral("[/b]"));
    }
    if (ForumSizeUsed) {
        Write(QStringLiteral("[/size]"));
    }
    if (ForumColourUsed) {
        Write(QStringLiteral("[/color]"));
    }
    ForumBoldUsed = false;
    ForumSizeUsed = false;
    ForumColourUsed = false;
}

void TPrintFileOutput::WriteHTMLFontSetup(QChar pvFont) {
    // The forum has one setup, taken from the default font whatever pvFont says. Tags still open
    // are closed first, so that settings do not pile up.
    if (!Html()) {
        const TPrintFont& lvDefault = FSettings.PrintSystemHTMLDefaultFont;
        CloseForumTags();
        // The forum knows small steps rather than points: up to 9 points gives 1, exactly 10 gives
        // 2, and 11 or more gives 3.
        const int lvSize = lvDefault.Size <= 9 ? 1 : lvDefault.Size == 10 ? 2 : 3;
        Write(QStringLiteral("[size=") + QString::number(lvSize) + QStringLiteral("][color=") +
              RGBToString(lvDefault.Colour) + QLatin1Char(']'));
        ForumSizeUsed = true;
        ForumColourUsed = true;
        if (lvDefault.Bold) {
            Write(QStringLiteral("[b]"));
            ForumBoldUsed = true;
        } else if (lvDefault.Italic) {
            Write(QStringLiteral("[i]"));
        }
        return;
    }
    // Spans are not nested here: the old one closes before the next opens, so FOpenSpan can be a
    // plain flag.
    if (FOpenSpan) {
        Write(QStringLiteral("</SPAN>"));
        FOpenSpan = false;
    }
    QString lvSpan;
    switch (pvFont.unicode()) {
    case u'H':
        lvSpan = QStringLiteral("<SPAN CLASS=\"Heading\">");
        break;
    case u'S':
        lvSpan = QStringLiteral("<SPAN CLASS=\"Small\">");
        break;
    case u'B':
        lvSpan = QStringLiteral("<SPAN CLASS=\"Small\" STYLE=\"font-weight:bold\">");
        break;
    case u'I':
        lvSpan = QStringLiteral("<SPAN CLASS=\"SecondHeading\">");
        break;
    case u'D':
        lvSpan = QStringLiteral("<SPAN CLASS=\"DefaultFont\">");
        break;
    // A letter without a class leaves the text with no span, the previous one having been closed
    // already.
    default:
        return;
    }
    Write(lvSpan);
    FOpenSpan = true;
}

// Works in a fixed order: markup for a changed font, markup for the position, the text, then
// whatever must close after the text. Text passed with a position therefore lands behind that
// position's markup.
void TPrintFileOutput::PrintMarkup(int pvPosition, QChar pvFont, const QString& pvText) {
    const bool lvHtml = Html();
    // Font markup is written only on a change from the last font named; the keep font leaves it
    // alone.
    if (pvFont != PRINT_SYSTEM_KEEP_FONT && pvFont != FLastFontSet) {
        switch (pvFont.unicode()) {
        case u'D':
        case u'F':
            WriteHTMLFontSetup(u'D');
            FOpenSpan = true;
            break;
        case u'H':
            WriteHTMLFontSetup(u'H');
            FOpenSpan = true;
            break;
        case u'B':
            if (lvHtml) {
                WriteHTMLFontSetup(u'B');
            } else {
                Write(QStringLiteral("<SPAN STYLE=\"font-size:9pt\";font-weight:bold>"));
            }
            FOpenSpan = true;
            break;
        case u'I':
            if (lvHtml) {
                WriteHTMLFontSetup(u'I');
            } else {
                CloseForumTags();
                Write(QStringLiteral("[size=2][b]"));
                ForumBoldUsed = true;
                ForumSizeUsed = true;
            }
            break;
        case u'S':
            if (lvHtml) {
                WriteHTMLFontSetup(u'S');
            } else {
                CloseForumTags();
                Write(QStringLiteral("[size=1]"));
                ForumSizeUsed = true;
            }
            break;
        default:
            break;
        }
    }

    switch (pvPosition) {
    case PRINT_SYSTEM_NEW_LINE:
        if (!lvHtml) {
            // Inside an HTML table a new line writes no break, since rows are ended by their own
            // positions.
            Write(CRLF);
        } else if (!FUsingHtmlTable) {
            WriteLine(QStringLiteral("<BR>"));
        }
        break;
    case PRINT_SYSTEM_DRAW_HORZ_LINE:
        Write(QStringLiteral("<HR>"));
        break;
    case PRINT_SYSTEM_RIGHT_ALIGN:
        if (lvHtml) {
            // Stays open across the text; the check on the same position further down closes it.
            // Centring works the same way.
            Write(QStringLiteral("<SPAN STYLE=\"float:right\">"));
        }
        break;
    case PRINT_SYSTEM_CENTRE_ALIGN:
        if (lvHtml) {
            Write(QStringLiteral("<CENTER>"));
        }
        break;
    case PRINT_SYSTEM_HTML_START_TABLE:
        if (lvHtml) {
            WriteLine();
            WriteLine(QStringLiteral("<TABLE ALIGN=CENTER BORDER=\"") +
                      QString::number(FSettings.PrintSystemHTMLTableBorders) +
                      QStringLiteral("\" CELLPADDING=\"") +
                      QString::number(FSettings.PrintSystemHTMLTablePadding) +
                      QStringLiteral("\">"));
            WriteLine(QStringLiteral("<TR>"));
            Write(QStringLiteral("<TD>"));
            FUsingHtmlTable = true;
            // '?' equals none of the font letters used here. After a call with the keep font, the
            // next font named therefore counts as a change and gets its span inside the new cell.
            FLastFontSet = u'?';
        }
        break;
    case PRINT_SYSTEM_HTML_END_TABLE:
        if (lvHtml) {
            // A span may not run across the edge of a cell, so it is closed before the cell is.
            CloseSpanLine();
            WriteLine(QStringLiteral("</TD>"));
            WriteLine(QStringLiteral("</TR>"));
            WriteLine(QStringLiteral("</TABLE>"));
            FUsingHtmlTable = false;
        }
        break;
    case PRINT_SYSTEM_HTML_END_CELL:
        if (lvHtml && FUsingHtmlTable) {
            if (FCellBoldOpened) {
                WriteLine(QStringLiteral("</B>"));
                FCellBoldOpened = false;
            }
            CloseSpanLine();
            WriteLine(QStringLiteral("</TD>"));
            Write(QStringLiteral("<TD>"));
            // The span closed with the old cell, so the last font is set again for the new one.
            // Text passed with this call goes into the new cell.
            WriteHTMLFontSetup(FLastFontSet);
        }
        break;
    case PRINT_SYSTEM_HTML_END_ROW:
    case PRINT_SYSTEM_HTML_END_ROW_5:
        if (!lvHtml) {
            Write(CRLF);
        } else if (FUsingHtmlTable) {
            CloseSpanLine();
            WriteLine(QStringLiteral("</TD>"));
            WriteLine(QStringLiteral("</TR>"));
            WriteLine(QStringLiteral("<TR>"));
            Write(NINE_SPACES + QStringLiteral("<TD>"));
            // A new row starts in the font passed with this call, not in the last one as a new
            // cell does.
            WriteHTMLFontSetup(pvFont);
        } else {
            Write(NINE_SPACES + (pvPosition == PRINT_SYSTEM_HTML_END_ROW_5
                                     ? QStringLiteral("<TD COLSPAN=\"5\">")
                                     : QStringLiteral("<TD>")));
        }
        break;
    case PRINT_SYSTEM_HTML_NBSP:
        Write(QStringLiteral("&nbsp;"));
        break;
    default:
        break;
    }

    // Names and other texts are data, never markup.
    Write(lvHtml ? HtmlEscaped(pvText) : pvText);

    if (lvHtml) {
        if (pvPosition == PRINT_SYSTEM_RIGHT_ALIGN) {
            Write(QStringLiteral("</SPAN><BR><BR>"));
        } else if (pvPosition == PRINT_SYSTEM_CENTRE_ALIGN) {
            Write(QStringLiteral("</CENTER>"));
        }
        Write(CRLF);
    }
    // In a table a span may cover several prints and ends with its cell; elsewhere it ends with
    // the print that opened it.
    if (!FUsingHtmlTable) {
        CloseSpanLine();
    }
    // Recorded last, because the cell ending above still needs the font of the previous print.
    if (pvFont != PRINT_SYSTEM_KEEP_FONT) {
        FLastFontSet = pvFont;
    }
}

// The order matters: the ending is written and flushed while the file is open, an error from any
// write abandons the output, and only a fully written file is finished.
bool TPrintFileOutput::Close(QString& pvError) {
    if (FDestination == PRINT_SYSTEM_DESTINATION_CSV) {
        const QString lvLast = CommaText(FCSVRecordBuffer);
        // Keeps a last record whose line was not ended by a new line; one that comes out empty is
        // left out.
        if (!FCSVRecordBuffer.isEmpty() && !lvLast.isEmpty()) {
            WriteLine(lvLast);
        }
    } else if (Html()) {
        if (!FSettings.PrintSystemHTMLEndBodyText.trimmed().isEmpty()) {
            WriteLine(FSettings.PrintSystemHTMLEndBodyText);
        }
        WriteLine(QStringLiteral("   </BODY>"));
        WriteLine(QStringLiteral("   </HTML>"));
    } else if (FDestination == PRINT_SYSTEM_DESTINATION_FORUM) {
        CloseForumTags();
        WriteLine(QStringLiteral("[/code]"));
    } else if (FDestination == u'D') {
        // Laid out whole: a column's place depends on every line.
        Write(FTextLines.Laid());
    }
    FCSVRecordBuffer.clear();
    // Bytes may still sit in QFile's buffer, so a full disk can show up only here. An earlier
    // error is not replaced.
    if (FWriteError.isEmpty() && !FFile.flush()) {
        FWriteError = FFile.errorString();
    }
    FFile.close();
    if (!FWriteError.isEmpty()) {
        pvError = FWriteError;
        FOutput.Abandon();
        return false;
    }
    if (!FOutput.Finish(pvError)) {
        return false;
    }
    // Comes after Finish because the columns are aligned by reading the finished file back from
    // its own path.
    if (FDestination == PRINT_SYSTEM_DESTINATION_FORUM) {
        return AlignForumColumns(FOutput.Path(), pvError);
    }
    return true;
}

bool TPrintFileOutput::AlignForumColumns(const QString& pvFilename, QString& pvError) {
    QFile lvFile(pvFilename);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        pvError = lvFile.errorString();
        return false;
    }
    QList<QStringList> lvLines;
    TextLineReader lvReader(lvFile);
    // Each line becomes its list of column texts; a line without the marker is a single part and
    // comes through unchanged.
    while (!lvReader.AtEnd()) {
        lvLines.append(lvReader.ReadLine().split(FORUM_COLUMN_END));
    }
    lvFile.close();
    // Column k starts where the widest text before it, on any line, ends.
    QList<int> lvColumns = {0};
    // Takes one column at a time, as each start builds on the one before. With "ab" and "abcd" in
    // column 0, column 1 starts at 4 and no space is added after the longer text.
    for (int k = 1;; ++k) {
        int lvNeeded = -1;
        for (const QStringList& lvParts : std::as_const(lvLines)) {
            // Only lines that go on to column k count, so a long line without further columns does
            // not push the others apart.
            if (lvParts.size() > k) {
                lvNeeded = qMax(lvNeeded, lvColumns.at(k - 1) + int(lvParts.at(k - 1).size()));
            }
        }
        // No line has a part k, so the starts for all columns are known.
        if (lvNeeded < 0) {
            break;
        }
        lvColumns.append(lvNeeded);
    }
    QByteArray lvText;
    for (const QStringList& lvParts : std::as_const(lvLines)) {
        QString lvLine;
        for (int k = 0; k < lvParts.size(); ++k) {
            if (k > 0) {
                // Earlier parts end at or before this start, by the way the starts were found, so
                // the line is only ever padded: "ab" becomes "ab" and two spaces before column 1.
                lvLine = lvLine.leftJustified(lvColumns.at(k), QLatin1Char(' '));
            }
            lvLine += lvParts.at(k);
        }
        lvText += lvLine.toUtf8() + "\r\n";
    }
    // Replaces the file that was just read, which is why it was closed above; the result of this
    // save is the result of Close.
    const SafeSaveResult lvSaved = SaveOutputFile(pvFilename, lvText);
    pvError = lvSaved.Error;
    return lvSaved.Ok;
}
