/*
 * Paints one line of the holidays list, choosing its colour by asking the attendance rules about
 * the member whose number it carries. That is asked again at each paint, so colours follow the
 * current date.
 */
#include "app/HolidayItemDelegate.h"

#include "attendance/Holidays.h"
#include "kiosk/KioskState.h"
#include "support/DateTimeRoutines.h"
#include "support/NamedColours.h"

#include <QPainter>

void THolidayItemDelegate::paint(QPainter* pvPainter, const QStyleOptionViewItem& pvOption,
                                 const QModelIndex& pvIndex) const {
    const int lvMember = pvIndex.data(Qt::UserRole).toInt();
    // A line without a member number, such as the heading, reads as 0 and takes the "entered"
    // colour.
    const bool lvAway = lvMember > 0 && IsMemberOnHolidays(FState.Register, FState.Settings,
                                                           lvMember, WholeDay(Date()));
    pvPainter->save();
    // A dark grey, not the window's black: the open list stands apart from
    // what it covers, and the line under the pointer is outlined.
    pvPainter->fillRect(pvOption.rect, HOLIDAY_LIST_BACKGROUND);
    if (pvOption.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        pvPainter->setPen(NamedColour(clWhite));
        // A one-pixel outline is drawn one pixel past the given width and height, so a line of 100
        // by 20 uses 99 by 19.
        pvPainter->drawRect(pvOption.rect.adjusted(0, 0, -1, -1));
    }
    pvPainter->setPen(TColorToQColor(lvAway ? FState.Settings.uvColourHolidayOn
                                            : FState.Settings.uvColourHolidayEntered));
    pvPainter->drawText(pvOption.rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        pvIndex.data(Qt::DisplayRole).toString());
    pvPainter->restore();
}
