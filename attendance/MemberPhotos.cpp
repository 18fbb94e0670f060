/*
 * Turns member names and stored photo names into paths in the photo folder, and copies pictures in
 * and out of it. A stored name has to pass IsPlainName before MemberPhotoPath hands out a path,
 * and both copying routes end in CopyReplacing. The copying functions report a failure as text to
 * show. AllocatePhotoFile returns the name for the caller to keep; the register is not touched
 * here.
 */
#include "attendance/MemberPhotos.h"

#include "library/DialogMarkup.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"
#include "support/OutputFile.h"
#include "support/OutsidePicture.h"
#include "support/StringConversions.h"
#include "support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// A name of one part that stays in its folder.
bool IsPlainName(const QString& pvName) {
    // Both slashes are refused on any platform. A name such as "a..b.jpeg" passes, since dots
    // matter only when they are the whole name.
    return !pvName.isEmpty() && pvName != QLatin1String(".") && pvName != QLatin1String("..") &&
           !pvName.contains(u'/') && !pvName.contains(u'\\');
}

// Copies pvSource to pvTarget, replacing it; never writes through a link.
QString CopyReplacing(const QString& pvSource, const QString& pvTarget) {
    QFile lvSource;
    if (QString lvError; !OpenPlainFile(lvSource, pvSource, lvError)) {
        return lvError;
    }
    const QByteArray lvBytes = lvSource.readAll();
    // readAll returns what it got before a failure, so the error is checked before pvTarget is
    // replaced with a part of the picture.
    if (lvSource.error() != QFileDevice::NoError) {
        return lvSource.errorString();
    }
    return SaveOutputFile(pvTarget, lvBytes).Error;
}
} // namespace

QString PhotoFolder(const QString& pvHomeDir, const TSettings& pvSettings) {
    return pvHomeDir + pvSettings.uvMembersImagesDirectory + QLatin1Char('/');
}

QString PhotoFileNameFor(const QString& pvFirstName, const QString& pvLastName) {
    QString lvName = pvFirstName + QLatin1Char(' ') + pvLastName;
    // Done first so that part of a name is not taken for a folder below: "Al/Bo" and "Day" give
    // "Al-Bo Day.jpeg".
    for (QChar& lvChar : lvName) {
        if (lvChar.category() == QChar::Other_Control || lvChar == u'/' || lvChar == u'\\') {
            lvChar = u'-';
        }
    }
    // With no separator left, the whole text is the file-name part.
    RemoveDirectoryCharsFromFilename(lvName);
    return lvName.trimmed() + QStringLiteral(".jpeg");
}

QString AllocatePhotoIntro(const QString& pvMemberName) {
    // Of this text only the member name is data, so it alone passes through InertMarkup; the {b
    // and }b written here are meant as markup.
    return QStringLiteral("Allocate Member Photo:") + CRLF + CRLF +
           QStringLiteral("This will allocate a photo to the selected member") + CRLF +
           QStringLiteral("{b") + InertMarkup(pvMemberName) + QStringLiteral("}b") + CRLF + CRLF +
           QStringLiteral("{bA photo from outside the photo folder}b is copied into the "
                          "photo folder, named after the member (first name, a space, last "
                          "name).") +
           CRLF + CRLF +
           QStringLiteral("{bA photo already in the photo folder}b is used as it is, "
                          "without copying.");
}

QString PhotoNameProblem(const QString& pvImageName) {
    if (pvImageName.trimmed().isEmpty() || IsPlainName(pvImageName)) {
        return QString();
    }
    return QStringLiteral("The photo name \"") + pvImageName +
           QStringLiteral("\" is not a file of the photo folder: give the file's name only, "
                          "or use \"Browse\" to copy the photo in.");
}

QString MemberPhotoPath(const QString& pvHomeDir, const TSettings& pvSettings,
                        const QString& pvImageName) {
    if (pvImageName.trimmed().isEmpty()) {
        return QString();
    }
    const QString lvPath = PhotoFolder(pvHomeDir, pvSettings) + pvImageName;
    // The link test needs the path on disk, so it stands beside IsPlainName, which sees the name
    // alone. A file that does not exist passes; the caller has to check for it.
    if (!IsPlainName(pvImageName) || QFileInfo(lvPath).isSymLink()) {
        LoggingSystemLogMessage(QStringLiteral("MemberPhotoPath"),
                                QStringLiteral("=== ERROR photo name refused: ") + pvImageName);
        return QString();
    }
    return lvPath;
}

TPhotoCopy AllocatePhotoFile(const QString& pvHomeDir, const TSettings& pvSettings,
                             const QString& pvFirstName, const QString& pvLastName,
                             const QString& pvChosenFile) {
    TPhotoCopy lvResult;
    const QString lvFolder = PhotoFolder(pvHomeDir, pvSettings);
    const QFileInfo lvChosen(pvChosenFile);
    // Canonical paths resolve links and "..", so the photo folder is recognised by whichever route
    // the file was chosen. Without this test a photo already there would be copied again under the
    // member's name.
    if (QDir(lvChosen.absolutePath()).canonicalPath() == QDir(lvFolder).canonicalPath()) {
        lvResult.Ok = true;
        lvResult.ImageName = lvChosen.fileName();
        return lvResult;
    }
    lvResult.ImageName = PhotoFileNameFor(pvFirstName, pvLastName);
    const QString lvTarget = lvFolder + lvResult.ImageName;
    const QString lvRefused = OutsidePictureRefusal(pvChosenFile);
    // A refused picture does not reach the copy, and its refusal is reported like a copying error.
    const QString lvError = lvRefused.isEmpty() ? CopyReplacing(pvChosenFile, lvTarget) : lvRefused;
    if (!lvError.isEmpty()) {
        lvResult.Error = QStringLiteral("Error copying image file: ") + pvChosenFile +
                         QStringLiteral(" to ") + lvTarget + CRLF + lvError;
        // Cleared so that a failed copy leaves no name to keep.
        lvResult.ImageName.clear();
        return lvResult;
    }
    lvResult.Ok = true;
    lvResult.Copied = true;
    return lvResult;
}

TPhotoCopy ExportPhotoFile(const QString& pvHomeDir, const TSettings& pvSettings,
                           const QString& pvImageName, const QString& pvFolder) {
    TPhotoCopy lvResult;
    lvResult.ImageName = pvImageName;
    const QString lvSource = MemberPhotoPath(pvHomeDir, pvSettings, pvImageName);
    // Joined before the name is checked but used only after MemberPhotoPath has accepted it, so
    // the target stays directly in pvFolder.
    const QString lvTarget = QDir(pvFolder).filePath(pvImageName);
    if (lvSource.isEmpty()) {
        lvResult.Error = QStringLiteral("No photo to export: \"") + pvImageName +
                         QStringLiteral("\" is not a photo of the photo folder");
        return lvResult;
    }
    const QString lvError = CopyReplacing(lvSource, lvTarget);
    if (!lvError.isEmpty()) {
        lvResult.Error = QStringLiteral("Error copying: ") + lvSource + QStringLiteral(" to ") +
                         lvTarget + CRLF + lvError;
        return lvResult;
    }
    lvResult.Ok = true;
    lvResult.Copied = true;
    return lvResult;
}
