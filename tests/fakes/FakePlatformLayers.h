#pragma once

#include "platform/PowerOffLayer.h"
#include "platform/ShellLayer.h"

#include <QStringList>

// Records power-off requests and answers at once; never powers anything off.
class RecordingPowerOff final : public PowerOffLayer {
public:
    void RequestPowerOff(TPowerOffAnswer pvAnswer) override {
        ++Calls;
        pvAnswer(RefusedBecause.isEmpty(), RefusedBecause);
    }
    int Calls = 0;
    QString RefusedBecause; // empty: accepted
};

// Records what would have been started; documents fail to open.
class RecordingShell final : public ShellLayer {
public:
    bool StartProgram(const QString& pvProgram, const QStringList& pvArguments, QString&) override {
        Started.append(pvProgram + QLatin1Char('|') + pvArguments.join(QLatin1Char('|')));
        return true;
    }
    bool OpenDocument(const QString& pvFilename, QString& pvError) override {
        pvError = QStringLiteral("cannot open ") + pvFilename;
        Opened.append(pvFilename);
        return false;
    }
    QStringList Started;
    QStringList Opened;
};
