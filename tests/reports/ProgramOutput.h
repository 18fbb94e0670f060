#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What a program (pdftotext, pdfimages) writes on its standard output.
inline QString ProgramOutput(const QString& pvProgram, const QStringList& pvArguments) {
    QProcess lvProcess;
    lvProcess.start(pvProgram, pvArguments);
    lvProcess.waitForFinished(30000);
    return QString::fromUtf8(lvProcess.readAllStandardOutput());
}
