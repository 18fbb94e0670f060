#pragma once

#include "reports/PrintSystemSettings.h"
#include "reports/TextColumns.h"
#include "support/OutputFile.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A report written straight into a file as its commands come: comma-separated
// ("C"), plain text ("D"), HTML ("H", and "L" for the LAN folder) or
// bulletin-board text ("F"). No layout and no pages: positions and fonts
// become the file's own line ends, fields and tags. UTF-8, CR LF, created
// anew beside its name and put there whole, never through a link.
class TPrintFileOutput final {
public:
    TPrintFileOutput(QChar pvDestination, const TPrintSystemSettings& pvSettings);

    // Creates the file and writes what comes before the first command (the
    // HTML head, "[code]"). False with the system's reason when it cannot.
    bool Open(const QString& pvFilename, int pvAutoRefresh, QString& pvError);
    void Print(int pvPosition, QChar pvFont, const QString& pvText);
    // A fragment of the program's own HTML (a picture) as it is; the other
    // files take nothing.
    void PrintHtml(const QString& pvFragment);
    // Writes what ends the file and closes it. False, with the reason, when
    // any write fell short: the file is then not complete.
    bool Close(QString& pvError);

private:
    void Write(const QString& pvText);
    void WriteLine(const QString& pvText = QString()) { Write(pvText + QStringLiteral("\r\n")); }
    void WriteHtmlHead(int pvAutoRefresh);
    void WriteHTMLFontSetup(QChar pvFont);
    void CloseSpanLine();
    void CloseForumTags();
    void PrintCsv(int pvPosition, const QString& pvText);
    // Plain text: each value at its column; the columns are laid out when
    // the file closes, so that none runs into the one before it.
    void PrintText(int pvPosition, const QString& pvText);
    void PrintMarkup(int pvPosition, QChar pvFont, const QString& pvText);
    bool Html() const;
    static bool AlignForumColumns(const QString& pvFilename, QString& pvError);

    const QChar FDestination;
    const TPrintSystemSettings& FSettings;
    TOutputFile FOutput;
    QFile FFile; // writes into FOutput
    QString FWriteError;
    QStringList FCSVRecordBuffer;
    TTextColumns FTextLines;
    QChar FLastFontSet;
    bool FOpenSpan = false;
    bool FUsingHtmlTable = false;
    bool FCellBoldOpened = false;
    bool ForumBoldUsed = false;
    bool ForumSizeUsed = false;
    bool ForumColourUsed = false;
};

// The HTML head: the character set, the refresh, and the style of each font.
QStringList PrintSystemHTMLHEADLines(const TPrintSystemSettings& pvSettings, int pvAutoRefresh);
