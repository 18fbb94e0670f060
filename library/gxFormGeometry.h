#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

inline const QString FORMS_SECTION = QStringLiteral("FormsData");

// A window's place as "FormsData" keeps it: the left and top edges and the
// last column and row it covers.
struct TStoredBounds {
    int TopX = 0;
    int TopY = 0;
    int BottomX = 0;
    int BottomY = 0;
    bool IsEmpty() const { return TopX == 0 && TopY == 0 && BottomX == 0 && BottomY == 0; }
};

// The four keys of a form; a missing key reads as its value in pvMissing.
TStoredBounds ReadStoredBounds(const QString& pvFormName, const TStoredBounds& pvMissing);
// Reads a form's keys into pvRect (100, 100, 1000, 1000 when missing).
void LoadFormSizeFromINI(const QString& pvFormName, QRect& pvRect);
// Writes a form's bounds to the library's configuration file; nothing when
// the library has no configuration file.
void SaveFormSizeToINI(const QString& pvFormName, const QRect& pvRect);

// Moves stored bounds back so that at least 100 pixels are on a screen,
// keeping their size. pvMonitors are the monitors' work areas.
TStoredBounds PullBackOnScreen(TStoredBounds pvStored, const QRect& pvWorkArea,
                               const QList<QRect>& pvMonitors);

// Where a form opens: its current bounds (already centred if it centres),
// changed by what "FormsData" holds. pvSizeAdjusted says whether the size
// changed.
QRect BoundsFromStored(const QRect& pvCurrent, const TStoredBounds& pvStored,
                       const QRect& pvWorkArea, const QSize& pvDesktop, bool pvUsePosition,
                       bool pvUseSize, bool& pvSizeAdjusted);
