#pragma once

#include <QChar>

// The kind of variable a bound control shows and stores.
enum TgxVariableType {
    GX_BOOLEAN_VALUE,
    GX_CHARACTER,
    GX_CHECKBOX,
    GX_CHECKBOX_BOOLEAN,
    GX_COMBOBOX_CHAR,
    GX_COMBOBOX_CHAR_INDEX,
    GX_COMBOBOX_NUMBER,
    GX_COMBOBOX_NUMBER_ZERO,
    GX_COMBOBOX_INTEGER_AS_TEXT,
    GX_COMBOBOX_STRING,
    GX_COMBOBOX_NUMBER_INDEX,
    GX_DEFAULT_VALUE,
    GX_INTEGER_NUMBER,
    GX_LONGINT_NUMBER,
    GX_LONG_STRING,
    GX_REAL_NUMBER,
    GX_WORD_NUMBER,
};

// What the speech engine does with a request while it is already speaking.
inline constexpr QChar SPEECH_BUSY_QUEUE = u'Q';
inline constexpr QChar SPEECH_BUSY_INTERRUPT = u'I';
inline constexpr QChar SPEECH_BUSY_DISCARD = u'D';
inline constexpr QChar SPEECH_BUSY_OVERLAY = u'O';
