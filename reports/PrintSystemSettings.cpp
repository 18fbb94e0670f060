#include "reports/PrintSystemSettings.h"

QFont TPrintFont::ToQFont() const {
    QFont lvFont(Name, Size);
    lvFont.setBold(Bold);
    lvFont.setItalic(Italic);
    // Windows face names such as "Consolas" resolve through fontconfig; a
    // fixed-pitch name keeps a fixed-pitch face.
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
