#pragma once

class QMenu;
class QWidget;

// Translates the captions of a window's main menus when translation is on.
void LanguageTranslationTranslateMenu(QWidget* pvForm);
void TranslateSubMenu(QMenu* pvMenu);
