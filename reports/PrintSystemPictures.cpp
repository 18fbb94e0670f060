// Pictures in a report: laid out on the page image like a tall line, and
// drawn again from their records on the preview and the printer.
#include "reports/PrintSystem.h"

#include <QPainter>

#include <cmath>

namespace {
// Between a picture and the line under it, in screen pixels.
constexpr int PICTURE_GAP = 4;

// The fields of a picture record: the picture's place in the report, then
// its left, width and height in screen pixels.
QString PictureRecordText(int pvIndex, int pvLeft, int pvWidth, int pvHeight) {
    return QString::number(pvIndex) + PRINT_RECORD_FIELD + QString::number(pvLeft) +
           PRINT_RECORD_FIELD + QString::number(pvWidth) + PRINT_RECORD_FIELD +
           QString::number(pvHeight);
}
} // namespace

int TPrintSystem::NextLineTop(int pvAfterLine) {
    if (FPictureBottom < 0) {
        return pvAfterLine;
    }
    const int lvBelowPicture = FPictureBottom + ToOutput(PICTURE_GAP);
    FPictureBottom = -1;
    return qMax(pvAfterLine, lvBelowPicture);
}

void TPrintSystem::PrintPicture(int pvColumn, const TPrintPicture& pvPicture) {
    const QChar lvCode = PrinterDestination;
    if (lvCode == PRINT_SYSTEM_DESTINATION_NONE || !pvPicture.Draw || pvPicture.Size.isEmpty()) {
        return;
    }
    if (FChild && FPassToChild) {
        FChild->PrintPicture(pvColumn, pvPicture);
    }
    if (IsFileDestination(lvCode)) {
        if (pvPicture.Html) {
            FFile->PrintHtml(pvPicture.Html());
        }
        return;
    }
    if (!IsDrawnDestination(lvCode) || FUsingPrinter || FRedrawing) {
        return;
    }
    SetPrintCharHeight();
    const double lvToPage = FBitmapPpi / 96.0;
    const int lvLeft = pvColumn <= 1 ? 0 : int(std::lrint((pvColumn - 1) * FCharWidth));
    // The room as the page will be drawn: a report drawn smaller to fit its
    // width has more of it.
    const double lvScale = LaidOutScale();
    const double lvRoomWide = (FPrinterImage.width() - RIGHT_MARGIN) / lvScale -
                              FSettings.PrintSystemIndentScreen - lvLeft;
    double lvWidth = pvPicture.Size.width() * lvToPage;
    double lvHeight = pvPicture.Size.height() * lvToPage;
    auto lvShrinkTo = [&](double pvWidth, double pvHeight) {
        const double lvFactor = qMin(pvWidth / lvWidth, pvHeight / lvHeight);
        if (lvFactor < 1) {
            lvWidth *= lvFactor;
            lvHeight *= lvFactor;
        }
    };
    if (pvColumn == 0) {
        // Across the page: as wide as the room, its proportions kept.
        lvHeight *= lvRoomWide / lvWidth;
        lvWidth = lvRoomWide;
    }
    lvShrinkTo(lvRoomWide, lvHeight);
    // The page's last line is where a line under the picture would start a
    // new page.
    const int lvPageRoom = PageRoom();
    auto lvRoomBelow = [&] { return FTopOfPage + lvPageRoom - 3 * FCharHeight - FLastActualLineY; };
    // A page that holds only its heading so far is as good as the next.
    if ((pvPicture.PageOfItsOwn || lvHeight > lvRoomBelow()) && FLastActualLineY > FPageBodyTop) {
        Print(PRINT_SYSTEM_NEW_PAGE, PRINT_SYSTEM_KEEP_FONT, QString());
    }
    if (pvPicture.PageOfItsOwn) {
        // Its page is all its own: the whole of it, across and down.
        lvWidth = lvRoomWide;
        lvHeight = qMax(double(FCharHeight), double(lvRoomBelow()));
    }
    lvShrinkTo(lvRoomWide, qMax(double(FCharHeight), double(lvRoomBelow())));
    FPictures.push_back(pvPicture);
    const int lvIndex = int(FPictures.size()) - 1;
    const int w = int(std::lrint(lvWidth));
    const int h = int(std::lrint(lvHeight));
    StoreData(PRINT_SYSTEM_PICTURE, PRINT_SYSTEM_KEEP_FONT,
              PictureRecordText(lvIndex, lvLeft, w, h));
    FPictureBottom = qMax(FPictureBottom, FLastActualLineY + h);
}

void TPrintSystem::DrawPictureRecord(const QString& pvText) {
    const QStringList lvFields = pvText.split(PRINT_RECORD_FIELD);
    const int lvIndex = lvFields.value(0).toInt();
    if (lvFields.size() != 4 || lvIndex < 0 || size_t(lvIndex) >= FPictures.size()) {
        return;
    }
    const int x =
        ToOutput(lvFields.at(1).toInt()) + (FUsingPrinter ? 0 : FSettings.PrintSystemIndentScreen);
    const int y = FLastActualLineY;
    const int w = ToOutput(lvFields.at(2).toInt());
    const int h = ToOutput(lvFields.at(3).toInt());
    if (FPainter) {
        FPainter->save();
        FPictures[size_t(lvIndex)].Draw(*FPainter, QRectF(x, y, w, h));
        FPainter->restore();
    }
    FPictureBottom = qMax(FPictureBottom, y + h);
}
