/*
 * Turns dialog text with brace tags into plain text plus lists of formats, bullets and pictures,
 * and applies the formats and bullets to a text document. ConvertMarkup makes a single pass that
 * deletes tags in place, so the positions it records are those of the finished text. ApplyMarkup
 * relies on that: it loads the text first and then selects by those positions. Text from outside
 * goes through InertMarkup before it is joined to tagged text. Pictures are only listed here, with
 * their places; ApplyMarkup does not draw them.
 */
#include "library/DialogMarkup.h"

#include "library/gxCommon.h"
#include "support/ErrorBox.h"
#include "support/NamedColours.h"
#include "support/OutsidePicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>

namespace {
const QString TAG_LETTERS = QStringLiteral("bsurgfnop");
// Line breaks stand as this one character while tags are removed, so that
// positions in the text keep their meaning.
constexpr char16_t LINE_BREAK_MARK = u'\u001E';
// Follows a brace that InertMarkup made plain; the conversion removes it.
constexpr char16_t INERT_MARK = u'\uE000';

bool IsDigit(const QString& pvText, qsizetype pvAt) {
    return pvAt < pvText.size() && pvText.at(pvAt).isDigit();
}

// Why the picture cannot be placed; empty when it can.
QString PictureRefusal(const QString& pvFolder, const QString& pvName) {
    // Folder and name are joined as they stand, so the folder must already end with a slash;
    // ConvertMarkup sees to that.
    const QFileInfo lvFile(pvFolder + pvName);
    if (pvFolder.isEmpty() || pvName.contains(QLatin1Char('/')) ||
        pvName.contains(QLatin1Char('\\')) || pvName == QLatin1String("..") || lvFile.isSymLink() ||
        !lvFile.isFile()) {
        return pvName;
    }
    return OutsidePictureRefusal(pvFolder + pvName);
}
} // namespace

// Puts the mark after each brace, so "{b" becomes brace, mark, "b" and the brace no longer stands
// next to a tag letter.
QString InertMarkup(const QString& pvText) {
    QString lvText;
    lvText.reserve(pvText.size());
    for (qsizetype i = 0; i < pvText.size(); ++i) {
        const QChar lvChar = pvText.at(i);
        lvText += lvChar;
        // Text made inert once stays as it is.
        const bool lvAlreadyInert = i + 1 < pvText.size() && pvText.at(i + 1) == QChar(INERT_MARK);
        if ((lvChar == u'{' || lvChar == u'}') && !lvAlreadyInert) {
            lvText += QChar(INERT_MARK);
        }
    }
    return lvText;
}

// For "a{bcd}b" the opening tag goes at 1 and the closing tag is then met at 3, giving the text
// "acd" and a bold range from 1 to 3.
TConvertedMarkup ConvertMarkup(const QString& pvText, const QString& pvImageDirectory,
                               bool pvErrorBox) {
    TConvertedMarkup lvResult;
    QString lvText = pvText;
    // The pair goes first; otherwise its two halves would each become a line break.
    lvText.replace(QStringLiteral("\r\n"), QString(QChar(LINE_BREAK_MARK)));
    lvText.replace(u'\r', QChar(LINE_BREAK_MARK)).replace(u'\n', QChar(LINE_BREAK_MARK));

    // Holds one open start per letter, so a second "{b" before "}b" replaces the first start.
    std::map<char16_t, int> lvStarts;
    int lvFontSize = 0;
    int lvSteps = 0;
    qsizetype i = 0;
    while (i < lvText.size()) {
        // An ordinary character costs one step and so does a tag, so 1999 plain characters pass
        // and a 2000th ends the loop. The text converted so far is still returned, with the rest
        // unconverted.
        if (++lvSteps > MARKUP_MAX_STEPS) {
            gxLog(QStringLiteral("ConvertRichText"),
                  QStringLiteral("=== ERROR Conversion overflow or hung! aborting"));
            lvResult.Ok = false;
            break;
        }
        const QChar lvChar = lvText.at(i);
        if ((lvChar == u'{' || lvChar == u'}') && i + 1 < lvText.size() &&
            lvText.at(i + 1) == QChar(INERT_MARK)) {
            // Stepping past the brace once its mark is gone matters: looked at again, it could now
            // stand before a tag letter and be taken for a tag.
            lvText.remove(i + 1, 1);
            ++i;
            continue;
        }
        const bool lvTag = (lvChar == u'{' || lvChar == u'}') && i + 1 < lvText.size() &&
                           TAG_LETTERS.contains(lvText.at(i + 1));
        if (!lvTag) {
            ++i;
            continue;
        }
        const char16_t lvLetter = lvText.at(i + 1).unicode();
        // The index stays put, since the character after the tag has moved to this position and
        // may itself begin a tag.
        lvText.remove(i, 2);
        const int lvAt = int(i);
        if (lvChar == u'{') {
            lvStarts[lvLetter] = lvAt;
            if (lvLetter == u'f') {
                // Without two digits the tag sets no size.
                lvFontSize = 0;
                if (IsDigit(lvText, i) && IsDigit(lvText, i + 1)) {
                    // For "{f12Big}f" the size is 12 and the digits leave the text. The start
                    // recorded above stays right, because "Big" moves up to it.
                    lvFontSize = lvText.mid(i, 2).toInt();
                    lvText.remove(i, 2);
                }
            } else if (lvLetter == u'n') {
                // An end of -1 means still open; the closing tag fills it in.
                lvResult.Bullets.append(TMarkupRange{u'n', lvAt, -1, 0});
            }
            continue;
        }
        // A closing tag without its opening tag formats nothing.
        const auto lvStart = lvStarts.find(lvLetter);
        if (lvStart == lvStarts.end()) {
            continue;
        }
        if (lvLetter == u'n') {
            // Searched from the back, so that the latest open bullet range is the one closed.
            for (qsizetype b = lvResult.Bullets.size() - 1; b >= 0; --b) {
                if (lvResult.Bullets[b].End < 0) {
                    lvResult.Bullets[b].End = lvAt;
                    break;
                }
            }
        } else if (lvLetter == u'p') {
            const QStringList lvParts =
                lvText.mid(lvStart->second, lvAt - lvStart->second).split(QLatin1Char(','));
            QString lvFolder = pvImageDirectory;
            if (!lvFolder.isEmpty() && !lvFolder.endsWith(QLatin1Char('/'))) {
                lvFolder += QLatin1Char('/');
            }
            const QString lvFile = lvParts.value(0).trimmed();
            const QString lvRefused =
                lvParts.size() != 5 ? lvFile : PictureRefusal(lvFolder, lvFile);
            if (!lvRefused.isEmpty()) {
                lvResult.PictureError = lvRefused;
                if (pvErrorBox) {
                    ShowErrorBox(QStringLiteral("Error setting up Image in RTF!"));
                }
                // The rest keeps its tags as plain characters.
                lvText.insert(i, QStringLiteral("}p"));
                break;
            }
            // The four numbers are left, top, width and height: "logo.png,10,20,64,48" gives a 64
            // by 48 rectangle at 10,20. A part that is not a number counts as 0.
            lvResult.Pictures.append(TMarkupPicture{
                lvFile, QRect(lvParts[1].trimmed().toInt(), lvParts[2].trimmed().toInt(),
                              lvParts[3].trimmed().toInt(), lvParts[4].trimmed().toInt())});
            lvText.remove(lvStart->second, lvAt - lvStart->second);
            // The description before this point is gone, so the index goes back to where it began;
            // otherwise the text that followed the picture would be skipped.
            i = lvStart->second;
        } else if (lvLetter != u'o') {
            lvResult.Ranges.append(TMarkupRange{QChar(lvLetter), lvStart->second, lvAt,
                                                lvLetter == u'f' ? lvFontSize : 0});
        }
        // Forgetting the start makes a repeated closing tag format nothing.
        lvStarts.erase(lvStart);
    }
    // One character replaces one character, so the recorded positions still hold.
    lvResult.Text = lvText.replace(QChar(LINE_BREAK_MARK), QLatin1Char('\n'));
    return lvResult;
}

// Ranges come in the order their tags closed. Merging keeps the properties a range does not set,
// so bold and red can overlap; where two ranges set the same property, the later one wins.
void ApplyMarkup(const TConvertedMarkup& pvMarkup, QTextDocument& pvDocument) {
    pvDocument.setPlainText(pvMarkup.Text);
    QTextCursor lvCursor(&pvDocument);
    for (const TMarkupRange& lvRange : pvMarkup.Ranges) {
        QTextCharFormat lvFormat;
        switch (lvRange.Letter.unicode()) {
        case u'b':
            lvFormat.setFontWeight(QFont::Bold);
            break;
        case u's':
            lvFormat.setFontStrikeOut(true);
            break;
        case u'u':
            lvFormat.setFontUnderline(true);
            break;
        case u'r':
            lvFormat.setForeground(NamedColour(clRed));
            break;
        case u'g':
            lvFormat.setForeground(NamedColour(clGreen));
            break;
        case u'f':
            if (lvRange.FontSize <= 0) {
                continue;
            }
            lvFormat.setFontPointSize(lvRange.FontSize);
            break;
        default:
            continue;
        }
        lvCursor.setPosition(lvRange.Start);
        lvCursor.setPosition(lvRange.End, QTextCursor::KeepAnchor);
        lvCursor.mergeCharFormat(lvFormat);
    }
    for (const TMarkupRange& lvBullets : pvMarkup.Bullets) {
        if (lvBullets.End < 0) {
            continue; // "{n" without its "}n"
        }
        // Every paragraph of the range becomes an item of one list.
        lvCursor.setPosition(lvBullets.Start);
        QTextListFormat lvFormat;
        lvFormat.setStyle(QTextListFormat::ListDisc);
        QTextList* lvList = lvCursor.createList(lvFormat);
        const QTextBlock lvLast = pvDocument.findBlock(lvBullets.End);
        // createList has already made the first paragraph an item, so the loop starts at the next.
        // With "A" and "B" on two lines in one range, "A" comes from createList and "B" from here.
        for (QTextBlock lvBlock = lvCursor.block().next();
             lvBlock.isValid() && lvBlock.blockNumber() <= lvLast.blockNumber();
             lvBlock = lvBlock.next()) {
            lvList->add(lvBlock);
        }
    }
    lvCursor.setPosition(0);
}
