#pragma once

#include "library/gxTextFile.h"

#include <QString>

// How one element of each type is written to, and read from, one line of the
// text form.

// A text value on its own line, written so that it comes back exactly as it
// was. A value the reader would take for a comment or the end of an array
// (spaces, then ";" or "##_##") gets one more leading space, which the reader
// takes off again. A value that holds a line break, or is empty, is written
// behind an ESC character with "\" escapes: "\r", "\n" and "\\".
QString SafeTextLine(const QString& pvText);
// The value a line written by SafeTextLine stands for.
QString TextFromLine(const QString& pvLine);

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
        pvValue = TextFromLine(pvLine);
        return true;
    }
};

template <> struct TgxElementText<double> {
    // Fixed notation with pvDecimals decimals, right-aligned in ten characters.
    static QString Write(double pvValue, int pvDecimals);
    static bool Read(const QString& pvLine, double& pvValue);
};
