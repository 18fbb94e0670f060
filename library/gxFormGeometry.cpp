/*
 * Stores window bounds in the INI file and fits them to the screens in use. LoadForm takes the
 * steps in order: ReadStoredBounds fetches the corners, PullBackOnScreen shifts those that lie off
 * the screens, and BoundsFromStored merges them into the window's present rectangle. The stored
 * bottom corner is inclusive, so a width is BottomX - TopX + 1.
 */
#include "library/gxFormGeometry.h"

#include "library/gxCommon.h"
#include "support/IniFile.h"

#include <algorithm>

namespace {
QString Key(const QString& pvFormName, const char* pvPart) {
    return pvFormName + QLatin1Char('.') + QLatin1String(pvPart);
}
} // namespace

TStoredBounds ReadStoredBounds(const QString& pvFormName, const TStoredBounds& pvMissing) {
    TIniFile lvIni(GetIniFile());
    lvIni.Load();
    // Each corner value has its own default, so a partly stored form mixes stored and default
    // values.
    auto lvRead = [&](const char* pvPart, int pvDefault) {
        return lvIni.ReadInteger(FORMS_SECTION, Key(pvFormName, pvPart), pvDefault);
    };
    return TStoredBounds{lvRead("TopX", pvMissing.TopX), lvRead("TopY", pvMissing.TopY),
                         lvRead("BottomX", pvMissing.BottomX),
                         lvRead("BottomY", pvMissing.BottomY)};
}

void LoadFormSizeFromINI(const QString& pvFormName, QRect& pvRect) {
    const TStoredBounds lvStored =
        ReadStoredBounds(pvFormName, TStoredBounds{100, 100, 1000, 1000});
    pvRect.setCoords(lvStored.TopX, lvStored.TopY, lvStored.BottomX, lvStored.BottomY);
}

void SaveFormSizeToINI(const QString& pvFormName, const QRect& pvRect) {
    if (GetIniFile().isEmpty()) {
        return;
    }
    TIniFile lvIni(GetIniFile());
    // The present contents are loaded first, so that the entries of other forms are in hand when
    // the file is saved.
    lvIni.Load();
    lvIni.WriteInteger(FORMS_SECTION, Key(pvFormName, "TopX"), pvRect.left());
    lvIni.WriteInteger(FORMS_SECTION, Key(pvFormName, "TopY"), pvRect.top());
    // A window at 50 with width 200 stores BottomX 249, and 249 - 50 + 1 gives the 200 back on
    // loading.
    lvIni.WriteInteger(FORMS_SECTION, Key(pvFormName, "BottomX"),
                       pvRect.left() + pvRect.width() - 1);
    lvIni.WriteInteger(FORMS_SECTION, Key(pvFormName, "BottomY"),
                       pvRect.top() + pvRect.height() - 1);
    // A failed save is only logged; closing the form goes on.
    const SafeSaveResult lvSaved = lvIni.Save();
    if (!lvSaved.Ok) {
        gxLog(QStringLiteral("SaveFormComponents"),
              QStringLiteral("Error saving ") + lvSaved.Error);
    }
}

TStoredBounds PullBackOnScreen(TStoredBounds pvStored, const QRect& pvWorkArea,
                               const QList<QRect>& pvMonitors) {
    TStoredBounds& s = pvStored;
    // Both spans are taken before any corner moves, so each shift below keeps the window's size.
    const int lvWidth = s.BottomX - s.TopX;
    const int lvHeight = s.BottomY - s.TopY;
    // Rows -400 to -100 become -200 to 100, which brings the lower part of the window into view.
    if (s.BottomY < 0) {
        s.BottomY = 100;
        s.TopY = 100 - lvHeight;
    }
    // With a work area 768 high, a top of 900 moves up to 668 and the bottom follows by the same
    // distance.
    if (s.TopY > pvWorkArea.height()) {
        s.TopY = pvWorkArea.height() - 100;
        s.BottomY = s.TopY + lvHeight;
    }
    // An empty list is handled here as well; first() below needs at least one monitor.
    if (pvMonitors.size() <= 1) {
        if (s.BottomX < 0) {
            s.BottomX = 100;
            s.TopX = 100 - lvWidth;
        }
        if (s.TopX > pvWorkArea.width()) {
            s.TopX = pvWorkArea.width() - 100;
            s.BottomX = s.TopX + lvWidth;
        }
        return s;
    }
    // Finds the outer edges of all monitors together. One at -1280, 1280 wide, beside one at 0,
    // 1920 wide, gives -1280 and 1920.
    int lvLeft = pvMonitors.first().left();
    int lvRight = pvMonitors.first().left() + pvMonitors.first().width();
    for (const QRect& lvMonitor : pvMonitors) {
        lvLeft = std::min(lvLeft, lvMonitor.left());
        lvRight = std::max(lvRight, lvMonitor.left() + lvMonitor.width());
    }
    if (s.BottomX <= lvLeft) {
        s.BottomX = lvLeft + 100;
        s.TopX = s.BottomX - lvWidth;
    }
    if (s.TopX > lvRight) {
        // Here the right edge is placed, not the left: with lvRight 3840 and a span of 800 the
        // window runs from 2940 to 3740.
        s.BottomX = lvRight - 100;
        s.TopX = s.BottomX - lvWidth;
    }
    return s;
}

QRect BoundsFromStored(const QRect& pvCurrent, const TStoredBounds& pvStored,
                       const QRect& pvWorkArea, const QSize& pvDesktop, bool pvUsePosition,
                       bool pvUseSize, bool& pvSizeAdjusted) {
    QRect lvBounds = pvCurrent;
    if (pvStored.IsEmpty()) {
        // Nothing stored: no larger than the work area less 100 each way.
        lvBounds.setWidth(std::min(lvBounds.width(), pvWorkArea.width() - 100));
        lvBounds.setHeight(std::min(lvBounds.height(), pvWorkArea.height() - 100));
        return lvBounds;
    }
    if (pvUsePosition) {
        // moveTo keeps the size, so position and size can be restored independently.
        lvBounds.moveTo(pvStored.TopX, pvStored.TopY);
    }
    if (pvUseSize) {
        int lvBottomX = pvStored.BottomX;
        // A stored width beyond the whole desktop is cut: from 0 to 5000 on a desktop 1920 wide,
        // the right edge becomes 1820.
        if (lvBottomX > pvStored.TopX + pvDesktop.width()) {
            lvBottomX = pvStored.TopX + pvDesktop.width() - 100;
        }
        int lvBottomY = pvStored.BottomY;
        if (lvBottomY > pvStored.TopY + pvDesktop.height()) {
            lvBottomY = pvStored.TopY + pvDesktop.height() - 100;
        }
        // As the kiosk always did: the width test looks at the rows, the height test at the
        // columns.
        if (pvStored.TopY != pvStored.BottomY &&
            lvBounds.width() != lvBottomX - pvStored.TopX + 1) {
            lvBounds.setWidth(lvBottomX - pvStored.TopX + 1);
            // The flag is only ever set here, never cleared, so the caller must reset it first, as
            // LoadForm does.
            pvSizeAdjusted = true;
        }
        if (pvStored.TopX != pvStored.BottomX &&
            lvBounds.height() != lvBottomY - pvStored.TopY + 1) {
            lvBounds.setHeight(lvBottomY - pvStored.TopY + 1);
            pvSizeAdjusted = true;
        }
    }
    return lvBounds;
}
