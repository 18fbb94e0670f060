/*
 * Keeps all values as strings in one map under a joined section and key, so nothing touches the
 * disk.
 */
#pragma once

#include "support/IniStore.h"

#include <QMap>

// An INI file held in memory; sections and keys ignore letter case.
class MemoryIniStore final : public TIniStore {
public:
    QString ReadString(const QString& pvSection, const QString& pvKey,
                       const QString& pvDefault) const override {
        return FValues.value(Key(pvSection, pvKey), pvDefault);
    }
    int ReadInteger(const QString& pvSection, const QString& pvKey, int pvDefault) const override {
        bool lvOk = false;
        // A missing key reads as an empty string, which toInt rejects, so missing and non-numeric
        // values both end in the default.
        const int lvValue = ReadString(pvSection, pvKey, QString()).toInt(&lvOk);
        return lvOk ? lvValue : pvDefault;
    }
    void WriteString(const QString& pvSection, const QString& pvKey,
                     const QString& pvValue) override {
        FValues[Key(pvSection, pvKey)] = pvValue;
    }
    int Count() const { return int(FValues.size()); }

private:
    static QString Key(const QString& pvSection, const QString& pvKey) {
        // "Setup" and "Max" become "SETUP/MAX", so spellings that differ in case share one entry.
        return pvSection.toUpper() + QLatin1Char('/') + pvKey.toUpper();
    }
    QMap<QString, QString> FValues;
};
