#pragma once

#include "support/ErrorBox.h"
#include "support/PopupRoutines.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// One home folder for the whole run, with the boxes the loaders show
// silenced: a fuzzer makes them by the million.
class FuzzHome {
public:
    FuzzHome() {
        SetErrorBoxHandler([](const QString&) {});
        SetPopupHandler([](TPopupKind, const QString&, const QString&) {});
    }
    QString Path() const { return FFolder.path() + QLatin1Char('/'); }
    void Write(const QString& pvName, const QByteArray& pvBytes) const {
        QFile lvFile(Path() + pvName);
        if (!lvFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            lvFile.write(pvBytes) != pvBytes.size()) {
            std::fprintf(stderr, "cannot write the fuzz input\n");
            std::abort();
        }
    }

private:
    QTemporaryDir FFolder;
};

// A broken round trip is a finding, as a crash would be.
inline void RequireSame(const QByteArray& pvFirst, const QByteArray& pvSecond, const char* pvWhat) {
    if (pvFirst != pvSecond) {
        std::fprintf(stderr, "%s changed on the second round:\n--- first\n%s\n--- second\n%s\n",
                     pvWhat, pvFirst.constData(), pvSecond.constData());
        std::abort();
    }
}
