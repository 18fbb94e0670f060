#include "library/gxElementText.h"

#include <charconv>

QString SafeTextLine(const QString& pvText) {
    QString lvLine = WithoutLineBreaks(pvText);
    if (lvLine.startsWith(COMMENT) || lvLine.startsWith(END_OF_DATA)) {
        lvLine.prepend(QLatin1Char(' '));
    }
    return lvLine;
}

QString TgxElementText<bool>::Write(bool pvValue) {
    return pvValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool TgxElementText<bool>::Read(const QString& pvLine, bool& pvValue) {
    if (pvLine.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        pvValue = true;
        return true;
    }
    if (pvLine.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        pvValue = false;
        return true;
    }
    int lvNumber = 0;
    if (!TgxElementText<int>::Read(pvLine, lvNumber)) {
        return false;
    }
    pvValue = lvNumber != 0;
    return true;
}

bool TgxElementText<QChar>::Read(const QString& pvLine, QChar& pvValue) {
    if (pvLine.isEmpty()) {
        return false;
    }
    pvValue = pvLine.at(0);
    return true;
}

bool TgxElementText<int>::Read(const QString& pvLine, int& pvValue) {
    bool lvOk = false;
    const int lvValue = pvLine.trimmed().toInt(&lvOk, 10);
    if (lvOk) {
        pvValue = lvValue;
    }
    return lvOk;
}

QString TgxElementText<double>::Write(double pvValue, int pvDecimals) {
    return QString::number(pvValue, 'f', pvDecimals).rightJustified(10, QLatin1Char(' '));
}

// Written values are plain ASCII, so from_chars reads them far faster than
// QString::toDouble.
bool TgxElementText<double>::Read(const QString& pvLine, double& pvValue) {
    const QByteArray lvText = pvLine.trimmed().toLatin1();
    const char* lvBegin = lvText.constData();
    const char* lvEnd = lvBegin + lvText.size();
    if (lvBegin != lvEnd && *lvBegin == '+') {
        ++lvBegin;
    }
    double lvValue = 0.0;
    const auto [lvStop, lvError] = std::from_chars(lvBegin, lvEnd, lvValue);
    if (lvBegin == lvEnd || lvError != std::errc() || lvStop != lvEnd) {
        return false;
    }
    pvValue = lvValue;
    return true;
}
