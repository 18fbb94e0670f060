#include "reports/PrintSystemSettings.h"

#include "support/PopupRoutines.h"

#include <QFontDatabase>
#include <QStringList>

QFont TPrintFont::ToQFont() const {
    QFont lvFont(Name, Size);
    lvFont.setBold(Bold);
    lvFont.setItalic(Italic);
    // Windows face names such as "Consolas" resolve through fontconfig, whose
    // first substitute depends on what else is installed (Noto Sans Mono,
    // pulled in by other packages, has taller lines that the page layout
    // does not expect). A fixed-pitch Windows name that is not installed
    // takes DejaVu Sans Mono, which the package depends on, so that a report
    // is laid out alike on every kiosk.
    static const QStringList FIXED_PITCH_NAMES = {
        QStringLiteral("Consolas"), QStringLiteral("Courier New"), QStringLiteral("Courier"),
        QStringLiteral("Lucida Console")};
    static const QString DEJAVU_MONO = QStringLiteral("DejaVu Sans Mono");
    if (FIXED_PITCH_NAMES.contains(Name, Qt::CaseInsensitive) && !QFontDatabase::hasFamily(Name) &&
        QFontDatabase::hasFamily(DEJAVU_MONO)) {
        lvFont.setFamily(DEJAVU_MONO);
    }
    lvFont.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    return lvFont;
}

namespace {
TPrintSystemSettings& Instance() {
    static TPrintSystemSettings lvSettings;
    return lvSettings;
}
} // namespace

TPrintSystemSettings& PrintSystemSettings() {
    return Instance();
}

void ResetPrintSystemSettings() {
    Instance() = TPrintSystemSettings();
}

void PrintSystemError(const TPrintSystemSettings& pvSettings, const QString& pvText) {
    if (pvSettings.PrintSystemErrorProc) {
        pvSettings.PrintSystemErrorProc(pvText);
    } else {
        PopupError(pvText);
    }
}
