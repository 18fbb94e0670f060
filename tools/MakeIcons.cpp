// Writes the program's icon at the sizes a desktop asks for, in the folder
// layout of the hicolor icon theme:
//
//   tallyboard-make-icons DIR    -> DIR/hicolor/48x48/apps/tallyboard.png, ...
#include "tools/Logo.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tallyboard-make-icons DIR\n");
        return 2;
    }
    const QString lvRoot = QString::fromLocal8Bit(argv[1]);
    for (const int lvSize : {48, 64, 128, 256}) {
        const QString lvFolder =
            lvRoot + QStringLiteral("/hicolor/%1x%1/apps").arg(lvSize);
        if (!QDir().mkpath(lvFolder) ||
            !DrawLogo(lvSize).save(lvFolder + QStringLiteral("/tallyboard.png"))) {
            std::fprintf(stderr, "cannot write the icons in %s\n", qPrintable(lvFolder));
            return 1;
        }
    }
    return 0;
}
