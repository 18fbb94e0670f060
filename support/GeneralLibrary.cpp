/*
 * Counts back over trailing spaces; a text of spaces gives 0.
 */
#include "support/GeneralLibrary.h"

int Trimlen(const QString& temps) {
    qsizetype lvLength = temps.size();
    while (lvLength > 0 && temps.at(lvLength - 1) == u' ') {
        --lvLength;
    }
    return int(lvLength);
}
