#pragma once

#include "library/gxTextFile.h"
#include "support/TextFile.h"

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
    static void WriteLine(TextLineWriter& pvFile, bool pvValue) {
        pvFile.WriteBytesLine(pvValue ? QByteArrayView("TRUE") : QByteArrayView("FALSE"));
    }
    static bool Read(const QString& pvLine, bool& pvValue);
};

template <> struct TgxElementText<QChar> {
    static QString Write(QChar pvValue) { return SafeTextLine(QString(pvValue)); }
    static void WriteLine(TextLineWriter& pvFile, QChar pvValue) {
        // A printable ASCII character other than ";" stands for itself.
        const char16_t lvCode = pvValue.unicode();
        if (lvCode > u' ' && lvCode < 0x7F && lvCode != u';') {
            const char lvByte = char(lvCode);
            pvFile.WriteBytesLine(QByteArrayView(&lvByte, 1));
        } else {
            pvFile.WriteLine(Write(pvValue));
        }
    }
    // An empty line does not convert.
    static bool Read(const QString& pvLine, QChar& pvValue);
};

template <> struct TgxElementText<int> {
    static QString Write(int pvValue) { return QString::number(pvValue); }
    static void WriteLine(TextLineWriter& pvFile, int pvValue) { pvFile.WriteIntLine(pvValue); }
    static bool Read(const QString& pvLine, int& pvValue);
};

template <> struct TgxElementText<QString> {
    static QString Write(const QString& pvValue) { return SafeTextLine(pvValue); }
    static void WriteLine(TextLineWriter& pvFile, const QString& pvValue) {
        pvFile.WriteLine(Write(pvValue));
    }
    static bool Read(const QString& pvLine, QString& pvValue) {
        pvValue = TextFromLine(pvLine);
        return true;
    }
};

template <> struct TgxElementText<double> {
    // Fixed notation with pvDecimals decimals, right-aligned in ten characters.
    static QString Write(double pvValue, int pvDecimals);
    static void WriteLine(TextLineWriter& pvFile, double pvValue, int pvDecimals) {
        pvFile.WriteFixedLine(pvValue, pvDecimals, 10);
    }
    static bool Read(const QString& pvLine, double& pvValue);
};
