/*
 * Walks the menu bars found under a window and replaces captions through the shared translation
 * lists. The top-level items are handled first, and TranslateSubMenu then recurses through the
 * menus below them.
 */
#include "library/gxLanguageTranslationMenu.h"

#include "library/gxLanguageTranslation.h"

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

void TranslateSubMenu(QMenu* pvMenu) {
    for (QAction* lvItem : pvMenu->actions()) {
        // An item that opens a menu hands the work down to that menu; separators carry no caption
        // to translate.
        if (lvItem->menu()) {
            TranslateSubMenu(lvItem->menu());
        } else if (!lvItem->isSeparator()) {
            lvItem->setText(LanguageTranslationTranslateText(lvItem->text()));
        }
    }
}

void LanguageTranslationTranslateMenu(QWidget* pvForm) {
    if (!pvForm || !LanguageTranslation().LanguageTranslationUseLanguage) {
        return;
    }
    for (QMenuBar* lvMenuBar : pvForm->findChildren<QMenuBar*>()) {
        for (QAction* lvItem : lvMenuBar->actions()) {
            // A caption of "-" counts as a separator too, so it never enters the list of texts to
            // translate.
            if (lvItem->isSeparator() || lvItem->text() == QLatin1String("-")) {
                continue;
            }
            lvItem->setText(LanguageTranslationTranslateText(lvItem->text()));
            if (lvItem->menu()) {
                TranslateSubMenu(lvItem->menu());
            }
        }
    }
}
