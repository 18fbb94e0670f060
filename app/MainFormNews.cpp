// The news board: the news file with its markup and pictures, dated updates,
// the news call at log-in with the flashing heading, and the news import.
#include "app/MainForm.h"
#include "attendance/Attendance.h"
#include "kiosk/Door.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "kiosk/NewsFlash.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "platform/Clock.h"
#include "support/DateTimeRoutines.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/OutsidePicture.h"
#include "voice/NewsBoard.h"
#include "voice/NewsImport.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QTextEdit>

#include <algorithm>

namespace {} // namespace

void TMainForm::ShowNews() {
    const QString lvCaller = QStringLiteral("DisplayNews");
    LoggingSystemEnterProc(lvCaller);
    const TSettings& lvSettings = FState.Settings;
    if (!lvSettings.uvDisplayNews) {
        return;
    }
    NewsRichEdit->clear();
    QFont lvFont = NewsRichEdit->font();
    lvFont.setPointSize(font().pointSize());
    NewsRichEdit->setFont(lvFont);
    NewsRichEdit->document()->setDefaultFont(lvFont);

    const QString lvFolder = NewsFolderPath(lvSettings, FState.uvHomeDir);
    const QStringList lvLines =
        NewsBoardLines(NewsFilePath(lvSettings, FState.uvHomeDir), lvSettings.uvNewsDirectory,
                       lvSettings.uvDateTimeFormat);
    // A bad picture ends the conversion and is logged: the board is redrawn
    // every quarter-hour, and nobody at the door can mend it.
    const TConvertedMarkup lvMarkup =
        ConvertMarkup(lvLines.join(QStringLiteral("\r\n")), lvFolder, false);
    if (!lvMarkup.PictureError.isEmpty()) {
        LoggingSystemLogMessage(lvCaller,
                                QStringLiteral("=== ERROR Error setting up Image in RTF! ") +
                                    lvMarkup.PictureError);
    }
    ApplyMarkup(lvMarkup, *NewsRichEdit->document());
    ShowNewsPictures(lvMarkup.Pictures);
    NewsOverflowedLabel->setVisible(!lvMarkup.Ok);
    NewsRichEdit->show();
    LoggingSystemExitProc(lvCaller);
}

namespace {
// A picture on the board, or its name where it cannot be shown.
void ShowNewsPicture(QLabel& pvLabel, const QString& pvName, const QImage& pvImage,
                     const QString& pvWhy) {
    if (pvImage.isNull()) {
        LoggingSystemLogMessage(QStringLiteral("DisplayNews"),
                                QStringLiteral("=== ERROR news picture cannot be shown: ") +
                                    pvName + QStringLiteral(": ") + pvWhy);
        pvLabel.setTextFormat(Qt::PlainText);
        pvLabel.setWordWrap(true);
        pvLabel.setText(QStringLiteral("Picture cannot be shown: ") + pvName);
        // Read over the news under it, not lost in it.
        SetWidgetColours(&pvLabel, NamedColour(clRed), NamedColour(clWhite));
    } else {
        pvLabel.setPixmap(QPixmap::fromImage(pvImage));
        pvLabel.setScaledContents(true);
    }
}
} // namespace

void TMainForm::ShowNewsPictures(const QList<TMarkupPicture>& pvPictures) {
    qDeleteAll(FNewsPictures);
    FNewsPictures.clear();
    const QString lvFolder = NewsFolderPath(FState.Settings, FState.uvHomeDir) + QLatin1Char('/');
    const int lvBelowHeading = NewsHeaderPanel->geometry().bottom() + 1;
    for (const TMarkupPicture& lvPicture : pvPictures) {
        // Kept to a size a screen can show, however large the markup asks,
        // and below the heading, which stays there to be clicked.
        QRect lvPlace = lvPicture.Place.intersected(QRect(0, 0, 4096, 4096));
        if (lvPlace.isEmpty()) {
            continue;
        }
        lvPlace.moveTop(std::max(lvPlace.top(), lvBelowHeading));
        auto* lvLabel = new QLabel(NewsPanel);
        lvLabel->setObjectName(QStringLiteral("NewsPicture"));
        lvLabel->setGeometry(lvPlace);
        // Decoded away from the door, at the size shown where the format
        // allows: a card is read meanwhile, however large the picture.
        ReadOutsidePictureLater(
            lvLabel, lvFolder + lvPicture.Filename, lvPlace.size(),
            [lvLabel, lvName = lvPicture.Filename](const QImage& pvImage, const QString& pvWhy) {
                ShowNewsPicture(*lvLabel, lvName, pvImage, pvWhy);
            });
        lvLabel->show();
        lvLabel->raise();
        FNewsPictures.append(lvLabel);
    }
    NewsHeaderPanel->raise();
}

void TMainForm::ShowNewsHeading(bool pvLit) {
    SetWidgetColours(NewsHeaderPanel, NamedColour(pvLit ? clYellow : clBlack),
                     NamedColour(pvLit ? clBlack : clYellow));
}

void TMainForm::NewsHeaderPanelClick() {
    ClearProgressiveSearch();
    StopNewsFlash(FState);
    ShowNewsHeading(true);
    ShowNews();
    ReturnFocus();
}

void TMainForm::NewsRichEditClick() {
    ReturnFocus();
}

void TMainForm::ImportClick() {
    const TSettings& lvSettings = FState.Settings;
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysImportNews)) {
        ReturnFocus();
        return;
    }
    ClearProgressiveSearch();
    const QString lvWaiting = lvSettings.uvSoundAwaitingReply;
    if (!PopupAskYesNo(QStringLiteral("Import News"), ImportNewsQuestion(lvSettings), nullptr,
                       lvWaiting)) {
        ReturnFocus();
        return;
    }
    TNewsImportCalls lvCalls;
    lvCalls.Ask = [&](const QString& pvTitle, const QString& pvQuestion) {
        return PopupAskYesNo(pvTitle, pvQuestion, nullptr, lvWaiting);
    };
    lvCalls.Error = [&](const QString& pvError) {
        PopupError(InertMarkup(pvError), nullptr, lvWaiting);
    };
    lvCalls.NewsCopied = [this] {
        ShowNews();
        FKiosk->Door().CallNews(-1);
    };
    const QList<TDrive> lvDrives = FServices.Drives ? FServices.Drives->Drives() : QList<TDrive>();
    if (!ImportNewsFromDrives(lvDrives, lvSettings, FState.uvHomeDir, lvCalls)) {
        PopupError(QStringLiteral("No external drive found with files"), nullptr, lvWaiting);
    }
    ReturnFocus();
}
