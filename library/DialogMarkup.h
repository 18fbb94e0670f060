#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QTextDocument;

// The small markup of dialog texts: "{x" ... "}x" around text, x being
// b bold, s strike-through, u underline, r red, g green, f font size (two
// digits follow "{f"), n bullets, o nothing, p a picture ("file,left,top,
// width,height"). Any other brace is ordinary text.
struct TMarkupRange {
    QChar Letter;
    int Start = 0;
    int End = 0;
    int FontSize = 0; // for "f"
};

struct TMarkupPicture {
    QString Filename; // in the picture folder
    QRect Place;      // pixels of the text box's parent
};

struct TConvertedMarkup {
    QString Text; // tags removed, line breaks as "\n"
    QList<TMarkupRange> Ranges;
    QList<TMarkupRange> Bullets;
    QList<TMarkupPicture> Pictures;
    bool Ok = true; // false when the text was too long to convert whole
    // The picture that could not be shown, which ended the conversion.
    QString PictureError;
};

// The tags of the markup that the program itself writes into dialog texts.
inline const QString DIALOG_BOLD_START = QStringLiteral("{b");
inline const QString DIALOG_BOLD_END = QStringLiteral("}b");
inline const QString DIALOG_RED_START = QStringLiteral("{r");
inline const QString DIALOG_RED_END = QStringLiteral("}r");
inline const QString DIALOG_GREEN_START = QStringLiteral("{g");
inline const QString DIALOG_GREEN_END = QStringLiteral("}g");
inline const QString DIALOG_PARA_START = QStringLiteral("{n");
inline const QString DIALOG_PARA_END = QStringLiteral("}n");

inline constexpr int MARKUP_MAX_STEPS = 1999;
inline constexpr int DIALOG_RED = 0x0000FF; // as a colour value: red in the lowest byte
inline constexpr int DIALOG_GREEN = 0x008000;

// Removes the tags and records what they format. A picture that cannot be
// shown stops the conversion, leaving the rest as it stands; the error box
// "Error setting up Image in RTF!" says so unless pvErrorBox is false. A
// picture's name must be a plain file of the picture folder: no folder part,
// no link; without a picture folder no picture is shown.
TConvertedMarkup ConvertMarkup(const QString& pvText, const QString& pvImageDirectory,
                               bool pvErrorBox = true);

// Text from people, files and drives (names, messages, paths, labels) made
// inert before it joins a dialog's text: its braces are shown as written and
// never start a format or a picture.
QString InertMarkup(const QString& pvText);

// Puts converted text with its formats into a document.
void ApplyMarkup(const TConvertedMarkup& pvMarkup, QTextDocument& pvDocument);
