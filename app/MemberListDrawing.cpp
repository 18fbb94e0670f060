/*
 * Draws the lines of a member list as up to three columns instead of one plain text.
 * DrawMemberLines puts the delegate on a list; from then on Qt asks sizeHint for a line's height
 * and calls paint to draw it. Paint splits the line's text into its fields and takes the colours
 * from the item's roles and the settings, read again at each drawing.
 */
#include "app/MemberListDrawing.h"

#include "attendance/MemberList.h"
#include "register/Settings.h"
#include "support/ColourText.h"
#include "support/NamedColours.h"
#include "support/WindowsInfo.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int SECOND_FIELD_X = 300;
constexpr int THIRD_FIELD_X = 470;

// Draws a line's fields at their columns, in the line's own colour.
class TMemberLineDelegate final : public QStyledItemDelegate {
public:
    // Only a reference is kept, so the settings must outlive the list; a changed colour shows at
    // the next drawing.
    TMemberLineDelegate(QObject* pvParent, const TSettings& pvSettings)
        : QStyledItemDelegate(pvParent), FSettings(pvSettings) {}

    void paint(QPainter* pvPainter, const QStyleOptionViewItem& pvOption,
               const QModelIndex& pvIndex) const override {
        pvPainter->save();
        const QRect lvRect = pvOption.rect;
        if (pvOption.state.testFlag(QStyle::State_Selected)) {
            pvPainter->fillRect(lvRect, TColorToQColor(FSettings.uvColourSelectedMember));
        }
        // The line's colour, unless it would not read on what is behind it
        // (the selected line's colour, or a clashing shortcut's green).
        const QColor lvColour = pvIndex.data(Qt::ForegroundRole).value<QColor>();
        const auto lvReadableOn = [&](TColor pvBackground) {
            return TColorToQColor(ReadableOn(pvBackground, QColorToTColor(lvColour)));
        };
        const bool lvSelected = pvOption.state.testFlag(QStyle::State_Selected);
        pvPainter->setPen(lvSelected ? lvReadableOn(FSettings.uvColourSelectedMember) : lvColour);
        const QStringList lvFields =
            pvIndex.data(Qt::DisplayRole).toString().split(MEMBER_LIST_FIELD);
        const QRect lvText = lvRect.adjusted(0, 3, 0, 0);
        pvPainter->drawText(lvText, Qt::AlignLeft | Qt::AlignTop, lvFields.value(0));
        if (lvFields.size() > 1) {
            pvPainter->drawText(lvText.adjusted(AdjustforWindowsScaling(SECOND_FIELD_X), 0, 0, 0),
                                Qt::AlignLeft | Qt::AlignTop, lvFields.value(1));
            const QRect lvThird = lvText.adjusted(AdjustforWindowsScaling(THIRD_FIELD_X), 0, 0, 0);
            if (pvIndex.data(SHORTCUT_WARNING_ROLE).toBool()) {
                // The green runs from the third column to the line's right end, over the selection
                // colour; the -3 takes back the text's offset so that it starts at the line's top.
                pvPainter->fillRect(lvThird.adjusted(0, -3, 0, 0), NamedColour(clGreen));
                pvPainter->setPen(lvReadableOn(clGreen));
            }
            pvPainter->drawText(lvThird, Qt::AlignLeft | Qt::AlignTop, lvFields.value(2));
        }
        pvPainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& pvOption,
                   const QModelIndex& pvIndex) const override {
        QSize lvSize = QStyledItemDelegate::sizeHint(pvOption, pvIndex);
        // Room for the 3 pixels paint leaves above the text, and as many below.
        lvSize.setHeight(lvSize.height() + 6);
        return lvSize;
    }

private:
    const TSettings& FSettings;
};

} // namespace

void DrawMemberLines(QListWidget* pvList, const TSettings& pvSettings) {
    // A list does not take ownership of its delegate; as the list's child the delegate is deleted
    // with it.
    pvList->setItemDelegate(new TMemberLineDelegate(pvList, pvSettings));
}
