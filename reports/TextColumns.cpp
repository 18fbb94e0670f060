/*
 * Collects a report's text as pieces, line by line, and lays it out only when Laid is called,
 * because a column's final place depends on every line. Laid walks the pieces twice: first to tell
 * TColumnShifts their widths, then, after Solve, to write them with padding. FLines starts with
 * one empty line, so the first value needs no NewLine before it.
 */
#include "reports/TextColumns.h"

#include "reports/ColumnShifts.h"

void TTextColumns::NewLine() {
    FLines.append(QList<TPiece>());
}

void TTextColumns::Column(int pvColumn, const QString& pvText) {
    FLines.last().append({pvColumn, pvText});
}

void TTextColumns::FollowOn(const QString& pvText) {
    FLines.last().append({0, pvText});
}

QString TTextColumns::Laid() const {
    // A column keeps one space clear of the text before it on its line.
    constexpr int GAP = 1;
    TColumnShifts lvShifts;
    for (const QList<TPiece>& lvLine : FLines) {
        lvShifts.StartLine();
        for (const TPiece& lvPiece : lvLine) {
            if (lvPiece.Column > 0) {
                lvShifts.Column(lvPiece.Column, lvPiece.Column - 1, int(lvPiece.Text.size()), GAP);
            } else {
                lvShifts.FollowOn(int(lvPiece.Text.size()));
            }
        }
    }
    lvShifts.Solve();
    QString lvText;
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        if (i > 0) {
            lvText += QStringLiteral("\r\n");
        }
        int lvAt = 0;
        for (const TPiece& lvPiece : FLines.at(i)) {
            if (lvPiece.Column > 0) {
                // Columns count from 1 and offsets from 0: column 10 with a shift of 3 starts at
                // offset 12, so a line already 7 long gets 5 spaces.
                const int lvTo = lvPiece.Column - 1 + lvShifts.ShiftOf(lvPiece.Column);
                // Text that already reaches the column still gets one space, but none is added at
                // the start of a line.
                const int lvPadding = qMax(lvTo - lvAt, lvAt > 0 ? GAP : 0);
                lvText += QString(lvPadding, QLatin1Char(' '));
                lvAt += lvPadding;
            }
            lvText += lvPiece.Text;
            lvAt += int(lvPiece.Text.size());
        }
    }
    return lvText;
}
