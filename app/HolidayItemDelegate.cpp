#include "app/HolidayItemDelegate.h"

#include "attendance/Holidays.h"
#include "kiosk/KioskState.h"
#include "support/DateTimeRoutines.h"
#include "support/NamedColours.h"

#include <QPainter>

void THolidayItemDelegate::paint(QPainter* pvPainter, const QStyleOptionViewItem& pvOption,
                                 const QModelIndex& pvIndex) const {
    const int lvMember = pvIndex.data(Qt::UserRole).toInt();
    const bool lvAway = lvMember > 0 && IsMemberOnHolidays(FState.Register, FState.Settings,
                                                           lvMember, WholeDay(Date()));
    pvPainter->save();
    pvPainter->fillRect(pvOption.rect, NamedColour(clBlack));
    pvPainter->setPen(TColorToQColor(lvAway ? FState.Settings.uvColourHolidayOn
                                            : FState.Settings.uvColourHolidayEntered));
    pvPainter->drawText(pvOption.rect, Qt::AlignLeft | Qt::AlignVCenter,
                        pvIndex.data(Qt::DisplayRole).toString());
    pvPainter->restore();
}
