#pragma once

#include "library/gxTextFile.h"

#include <QString>

// How one element of each type is written to, and read from, one line of the
// text form.

// A value that the reader would take for a comment, for the end of an array or
// for more than one line would shift every later value of the file. Such text
// is written with its line breaks as spaces and behind a leading space.
QString SafeTextLine(const QString& pvText);

template <typename T> struct TgxElementText;

template <> struct TgxElementText<bool> {
    static QString Write(bool pvValue);
    static bool Read(const QString& pvLine, bool& pvValue);
};

template <> struct TgxElementText<QChar> {
    static QString Write(QChar pvValue) { return SafeTextLine(QString(pvValue)); }
    // An empty line does not convert.
    static bool Read(const QString& pvLine, QChar& pvValue);
};

template <> struct TgxElementText<int> {
    static QString Write(int pvValue) { return QString::number(pvValue); }
    static bool Read(const QString& pvLine, int& pvValue);
};

template <> struct TgxElementText<QString> {
    static QString Write(const QString& pvValue) { return SafeTextLine(pvValue); }
    static bool Read(const QString& pvLine, QString& pvValue) {
        pvValue = pvLine;
        return true;
    }
};

template <> struct TgxElementText<double> {
    // Fixed notation with pvDecimals decimals, right-aligned in ten characters.
    static QString Write(double pvValue, int pvDecimals);
    static bool Read(const QString& pvLine, double& pvValue);
};
