#pragma once

#include <QList>
#include <QString>

// A report's plain-text form: each value at its column, a column moved right
// on every line as far as its widest value before it needs, so a long name
// never pushes the rest of its row out of line. Kept whole until laid out.
class TTextColumns {
public:
    void NewLine();
    // Text at the character column pvColumn (from 1).
    void Column(int pvColumn, const QString& pvText);
    // Text straight after the text before it.
    void FollowOn(const QString& pvText);
    // Every line, each ended by CR LF but the last.
    QString Laid() const;

private:
    struct TPiece {
        int Column = 0; // 0: follows on
        QString Text;
    };
    QList<QList<TPiece>> FLines{QList<TPiece>()};
};
