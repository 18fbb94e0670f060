#pragma once

#include "support/DateTimeRoutines.h"

#include <QList>
#include <QString>

// A saved copy of the register the rollback view can show.
struct TRollbackFile {
    QString Path; // relative to the home folder
    QString Text; // the file's name and when it was made
    TDateTime Made = 0;
};

// Every copy under the home's rollback folder whose name begins with the
// register file's base name, newest first.
QList<TRollbackFile> RollbackFiles(const QString& pvHomeDir, const QString& pvDataFilename);
