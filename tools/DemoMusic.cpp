#include "tools/DemoMusic.h"

#include "platform/BeepLayer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

bool WriteTuneMp3(const QString& pvFilename, const QList<int>& pvHertz, int pvNoteMs,
                  QString& pvError) {
    QTemporaryFile lvRaw;
    if (!lvRaw.open()) {
        pvError = lvRaw.errorString();
        return false;
    }
    int lvSampleRate = 22050;
    for (const int lvHertz : pvHertz) {
        const TAudio lvNote = ToneAudio(lvHertz, pvNoteMs);
        lvSampleRate = lvNote.SampleRate;
        lvRaw.write(lvNote.Pcm);
    }
    lvRaw.flush();
    QProcess lvLame;
    lvLame.start(QStringLiteral("lame"),
                 {QStringLiteral("--quiet"), QStringLiteral("-r"), QStringLiteral("-s"),
                  QString::number(lvSampleRate / 1000.0), QStringLiteral("--bitwidth"),
                  QStringLiteral("16"), QStringLiteral("--signed"),
                  QStringLiteral("--little-endian"), QStringLiteral("-m"), QStringLiteral("m"),
                  lvRaw.fileName(), pvFilename});
    if (!lvLame.waitForFinished(60000) || lvLame.exitStatus() != QProcess::NormalExit ||
        lvLame.exitCode() != 0) {
        pvError = QStringLiteral("lame could not encode ") + pvFilename + QStringLiteral(": ") +
                  (lvLame.error() == QProcess::FailedToStart
                       ? QStringLiteral("the program \"lame\" is not installed")
                       : QString::fromLocal8Bit(lvLame.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}
