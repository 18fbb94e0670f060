#pragma once

#include <QColor>
#include <QStyledItemDelegate>

struct TKioskState;

inline const QString HOLIDAYS_HEADING = QStringLiteral("Member's Holidays...");
inline const QColor HOLIDAY_LIST_BACKGROUND = QColor(0x30, 0x30, 0x30);

// Draws the lines of the holidays drop-down on dark grey: a member away today in
// "ColourHolidayOn", every other line in "ColourHolidayEntered". Each line
// carries its member's number.
class THolidayItemDelegate final : public QStyledItemDelegate {
public:
    THolidayItemDelegate(QObject* pvParent, const TKioskState& pvState)
        : QStyledItemDelegate(pvParent), FState(pvState) {}
    void paint(QPainter* pvPainter, const QStyleOptionViewItem& pvOption,
               const QModelIndex& pvIndex) const override;

private:
    const TKioskState& FState;
};
