#pragma once

#include "app/ListWidgetLines.h"

class QListWidget;
struct TSettings;

// A line whose shortcut clashes with another member's: drawn on green.
constexpr int SHORTCUT_WARNING_ROLE = TListWidgetLines::MEMBER_ROLE + 1;

// Lines of a member list drawn as the main list draws them: each field at its
// column, in the line's own colour, the selected line on the chosen colour.
void DrawMemberLines(QListWidget* pvList, const TSettings& pvSettings);
