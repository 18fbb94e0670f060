/*
 * Appends list items with the newest kept visible, and configures a multi-selection list with
 * uniform rows.
 */
#include "library/gxListBox.h"

void TgxListBox::AddItemAndScroll(const QString& pvItemString) {
    addItem(pvItemString);
    scrollToBottom();
}

TgxStatusList::TgxStatusList(QWidget* pvParent) : QListWidget(pvParent) {
    setSelectionMode(QAbstractItemView::MultiSelection);
    setUniformItemSizes(true);
}
