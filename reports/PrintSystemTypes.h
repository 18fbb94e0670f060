#pragma once

#include <QChar>
#include <QString>

// Position codes: the first argument of a print command. Any other value is
// a column, 1-based, in widths of the spacer font's average character.
inline constexpr int PRINT_SYSTEM_FOLLOWON = 998;
inline constexpr int PRINT_SYSTEM_NEW_LINE = 999;
inline constexpr int PRINT_SYSTEM_NEW_PAGE = 1000;
inline constexpr int PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK = 1001;
inline constexpr int PRINT_SYSTEM_DRAW_HORZ_LINE = 1004;
inline constexpr int PRINT_SYSTEM_DRAW_LINE = 1005;
inline constexpr int PRINT_SYSTEM_USE_PIXELS = 1006;
inline constexpr int PRINT_SYSTEM_NEW_HALF_LINE = 1007;
inline constexpr int PRINT_SYSTEM_RIGHT_ALIGN = 1008;
inline constexpr int PRINT_SYSTEM_CENTRE_ALIGN = 1009;
inline constexpr int PRINT_SYSTEM_NEW_3pt_LINE = 1010;
inline constexpr int FOOTER_POSITION = 1011;
inline constexpr int FOOTER_POSITION_NO_FF = 1012;
inline constexpr int PRINT_SYSTEM_HTML_START_TABLE = 1014;
inline constexpr int PRINT_SYSTEM_HTML_END_TABLE = 1015;
inline constexpr int PRINT_SYSTEM_HTML_END_CELL = 1016;
inline constexpr int PRINT_SYSTEM_HTML_END_ROW = 1017;
inline constexpr int PRINT_SYSTEM_HTML_NBSP = 1020;
inline constexpr int PRINT_SYSTEM_HTML_END_ROW_5 = 1022;
inline constexpr int PRINT_SYSTEM_SET_SPACER_FONT = 1023;
inline constexpr int PRINT_SYSTEM_RECTANGLE = 1030;
inline constexpr int PRINT_SYSTEM_RECTANGLE_COLOUR_OFF = 1035;
// A picture record (TPrintSystem::PrintPicture); reports do not print it
// themselves.
inline constexpr int PRINT_SYSTEM_PICTURE = 1040;

// Font codes: the second argument.
inline constexpr QChar PRINT_SYSTEM_KEEP_FONT = u' ';
inline constexpr QChar PRINT_SYSTEM_DEFAULT_FONT = u'D';
inline constexpr QChar PRINT_SYSTEM_HEADING_FONT = u'H';
inline constexpr QChar PRINT_SYSTEM_HIGHLIGHT_FONT = u'I';
inline constexpr QChar PRINT_SYSTEM_SMALL_FONT = u'S';
inline constexpr QChar PRINT_SYSTEM_SMALL_BOLD_FONT = u'B';
inline constexpr QChar PRINT_SYSTEM_COLOUR_FONT = u'U';
inline constexpr QChar PRINT_SYSTEM_FORCE_DEFAULT_FONT = u'F';
inline constexpr QChar prFont1Pt = u'1';

// What happens to a command's text before it is printed.
inline constexpr int PRINT_SYSTEM_TRANSLATE = 1;
inline constexpr int PRINT_SYSTEM_TRANSLATE_AS_NUMBER = 2;
inline constexpr int PRINT_SYSTEM_NO_TRANSLATE = 3;

// Destinations: the first character of the destination string.
inline constexpr QChar PRINT_SYSTEM_DESTINATION_SCREEN = u'S';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_PRINTER = u'P';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_SECOND = u'2';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_FILE = u'D';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_CSV = u'C';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_HTML = u'H';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_LAN = u'L';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_FORUM = u'F';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_NONE = u'N';
inline constexpr QChar PRINT_SYSTEM_DESTINATION_PROMPT = u'?';

// Separates the parts of a print record: font, position, text.
inline constexpr QChar PRINT_RECORD_FIELD = QChar(0xFF);

// One print record as the engine keeps it.
inline QString PrintRecord(QChar pvFont, int pvPosition, const QString& pvText) {
    return QString(pvFont) + PRINT_RECORD_FIELD + QString::number(pvPosition) + PRINT_RECORD_FIELD +
           pvText;
}

// The destinations written straight to a file, without layout.
inline bool IsFileDestination(QChar pvDestination) {
    return pvDestination == PRINT_SYSTEM_DESTINATION_CSV ||
           pvDestination == PRINT_SYSTEM_DESTINATION_FILE ||
           pvDestination == PRINT_SYSTEM_DESTINATION_FORUM ||
           pvDestination == PRINT_SYSTEM_DESTINATION_HTML ||
           pvDestination == PRINT_SYSTEM_DESTINATION_LAN;
}
// The preview and the printers: laid out, paginated and drawn.
inline bool IsDrawnDestination(QChar pvDestination) {
    return pvDestination == PRINT_SYSTEM_DESTINATION_SCREEN ||
           pvDestination == PRINT_SYSTEM_DESTINATION_PRINTER ||
           pvDestination == PRINT_SYSTEM_DESTINATION_SECOND;
}
