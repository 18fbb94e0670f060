/*
 * Walks the drives in order and copies what the person agrees to from each drive's news folder
 * into the kiosk's. On a drive the news file comes first, then one sorted listing of the folder is
 * offered twice, for updates and for pictures. Each yes leads to CopyFromStick, whose text result
 * is empty on success; a failure goes to pvCalls.Error and the next file is still offered. A yes
 * also marks the drive as used, and the walk ends after the first drive so marked.
 */
#include "voice/NewsImport.h"

#include "library/DialogMarkup.h"
#include "platform/Clock.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"
#include "support/SafeSave.h"
#include "voice/NewsBoard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString CALLER = QStringLiteral("ImportClick");

// Root and label pass through InertMarkup because the dialog text they join can carry markup, such
// as the {b and }b pairs in ImportNewsQuestion.
QString FoundOn(const TDrive& pvDrive) {
    return QStringLiteral("File found on drive ") + InertMarkup(pvDrive.Root) +
           QStringLiteral("   (") + InertMarkup(pvDrive.Label) + QStringLiteral("), ");
}

// Copies a plain file from the stick over pvTarget without ever leaving a
// half-written file; the reason when it cannot.
QString CopyFromStick(const QString& pvSource, const QString& pvTarget) {
    const QFileInfo lvSource(pvSource);
    // The link test is needed as well, since isFile() follows links and would accept one that
    // points at a file.
    if (lvSource.isSymLink() || !lvSource.isFile()) {
        return pvSource + QStringLiteral(" is not a plain file");
    }
    // The size is checked before anything is read into memory. A file of exactly 67108864 bytes
    // still passes; in the message the shift by 20 turns that limit into 64.
    if (lvSource.size() > NEWS_IMPORT_FILE_LIMIT) {
        return pvSource + QStringLiteral(" is larger than %1 MB").arg(NEWS_IMPORT_FILE_LIMIT >> 20);
    }
    QFile lvFile(pvSource);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        return lvFile.errorString();
    }
    const QByteArray lvBytes = lvFile.read(NEWS_IMPORT_FILE_LIMIT + 1);
    // A failed read can give an empty array, just as an empty file does. Without this test such a
    // failure would be saved over the target as an empty file.
    if (lvFile.error() != QFileDevice::NoError) {
        return lvFile.errorString();
    }
    const SafeSaveResult lvSaved = SafeSaveFile(pvTarget, lvBytes);
    return lvSaved.Ok ? QString() : lvSaved.Error;
}

// Case is ignored, so "photo.jpg" counts, but "photo.jpeg" does not.
bool IsPicture(const QString& pvName) {
    return pvName.endsWith(QLatin1String(".JPG"), Qt::CaseInsensitive);
}
} // namespace

QString ImportNewsQuestion(const TSettings& pvSettings) {
    const QString lvFile = InertMarkup(pvSettings.uvNewsFilename);
    // The last dot splits the name, so "news.txt" is shown as "newsddmmyyyy.txt" and "a.b.txt" as
    // "a.bddmmyyyy.txt". With no dot the date pattern simply ends the name.
    const qsizetype lvDot = lvFile.lastIndexOf(QLatin1Char('.'));
    const QString lvBase = lvDot < 0 ? lvFile : lvFile.left(lvDot);
    const QString lvExtension = lvDot < 0 ? QString() : lvFile.mid(lvDot);
    const QString lvFolder = InertMarkup(pvSettings.uvNewsDirectory);
    return QStringLiteral("This will scan all connected external drives for:") + CRLF +
           QStringLiteral("{bNews file}b") + CRLF + lvFile + QStringLiteral(" in directory ") +
           lvFolder + CRLF + QStringLiteral("{bNews updates}b") + CRLF + lvBase +
           QStringLiteral("ddmmyyyy") + lvExtension + QStringLiteral(" in directory ") + lvFolder +
           CRLF + QStringLiteral("{bNews Images}b") + CRLF +
           QStringLiteral("JPG files in directory ") + lvFolder + CRLF +
           QStringLiteral("after prompting, News will be copied and re-displayed ") + CRLF +
           QStringLiteral("News updates will be copied and stored for use ") + CRLF +
           QStringLiteral("Proceed?") + CRLF;
}

bool ImportNewsFromDrives(const QList<TDrive>& pvDrives, const TSettings& pvSettings,
                          const QString& pvHomeDir, const TNewsImportCalls& pvCalls) {
    const QString lvKioskFolder = NewsFolderPath(pvSettings, pvHomeDir) + QLatin1Char('/');
    const QString& lvNewsName = pvSettings.uvNewsFilename;
    for (const TDrive& lvDrive : pvDrives) {
        // No separator is put between the two, so either the root must end with one or the
        // directory setting must begin with one.
        const QString lvStickFolder = lvDrive.Root + pvSettings.uvNewsDirectory;
        const QFileInfo lvFolderInfo(lvStickFolder);
        // isDir() follows links too, so a linked folder is refused separately; it could lead off
        // the drive.
        if (lvFolderInfo.isSymLink() || !lvFolderInfo.isDir()) {
            continue;
        }
        LoggingSystemLogMessage(CALLER, QStringLiteral("Looking on ") + lvDrive.Root +
                                            QStringLiteral(" (") + lvDrive.Label +
                                            QLatin1Char(')'));
        bool lvUsed = false;
        const QString lvNewsOnStick = lvStickFolder + QLatin1Char('/') + lvNewsName;
        // Existence is tested first, so no question appears for a drive without the news file.
        if (QFileInfo::exists(lvNewsOnStick) &&
            pvCalls.Ask(QStringLiteral("Copy News File?"), InertMarkup(lvNewsName) + CRLF + FoundOn(lvDrive) +
                                                               CRLF + CRLF +
                                                               QStringLiteral("copy this file?"))) {
            lvUsed = true;
            const QString lvTarget = lvKioskFolder + lvNewsName;
            QString lvError = CopyFromStick(lvNewsOnStick, lvTarget);
            QFile lvCopied(lvTarget);
            // The time is set only after a good copy. setFileTime needs an open file, and
            // ReadWrite opens it without emptying it, which WriteOnly alone would do.
            if (lvError.isEmpty() &&
                (!lvCopied.open(QIODevice::ReadWrite) ||
                 !lvCopied.setFileTime(TheClock().LocalNow(),
                                       QFileDevice::FileModificationTime))) {
                lvError = lvCopied.errorString();
            }
            if (!lvError.isEmpty()) {
                pvCalls.Error(QStringLiteral("Error copying news file: ") + lvError);
            }
            pvCalls.NewsCopied();
        }
        const QStringList lvNames =
            QDir(lvStickFolder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
        // The dated updates, then the pictures: each asked about, then copied.
        auto lvOffer = [&](auto pvWanted, const QString& pvTitle, const QString& pvFailure) {
            // The name test comes before Ask, so the person is asked only about names that match.
            // A no moves on to the next name.
            for (const QString& lvName : lvNames) {
                if (!pvWanted(lvName) ||
                    !pvCalls.Ask(pvTitle, InertMarkup(lvName) + CRLF + CRLF + FoundOn(lvDrive) + CRLF +
                                              CRLF + QStringLiteral("copy this file?"))) {
                    continue;
                }
                // Set on the yes, before the copy, so a copy that fails still makes this the last
                // drive.
                lvUsed = true;
                const QString lvError = CopyFromStick(lvStickFolder + QLatin1Char('/') + lvName,
                                                      lvKioskFolder + lvName);
                if (!lvError.isEmpty()) {
                    pvCalls.Error(pvFailure + lvError);
                }
            }
        };
        lvOffer([&](const QString& pvName) { return IsNewsUpdateName(pvName, lvNewsName); },
                QStringLiteral("Copy News Update File?"),
                QStringLiteral("Error copying news update file: "));
        lvOffer(IsPicture, QStringLiteral("Copy News Image File?"),
                QStringLiteral("Error copying image file: "));
        // Tested only after all three kinds have been offered, so one drive can supply several
        // files. If everything on it was declined, the next drive is tried.
        if (lvUsed) {
            return true;
        }
    }
    return false;
}
