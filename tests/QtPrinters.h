/*
 * GoogleTest picks these overloads by argument type, so failed comparisons show Qt strings as
 * quoted text.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& pvText, std::ostream* pvOut) {
    *pvOut << '"' << pvText.toStdString() << '"';
}

inline void PrintTo(const QByteArray& pvBytes, std::ostream* pvOut) {
    *pvOut << '"' << pvBytes.toStdString() << '"';
}
