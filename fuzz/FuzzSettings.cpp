// The configuration reader, on any bytes: it never crashes, and what it saves
// loads and saves again to the same bytes, as an INI file and as settings.
#include "fuzz/FuzzHome.h"
#include "register/SettingsFile.h"
#include "support/RollBack.h"

#include <cstddef>
#include <cstdint>

namespace {
// Writes the bytes as the INI file, loads them into fresh settings and a fresh register, saves
// over the same file and returns what it then holds. An unreadable file is not saved; pvRead tells
// the caller so.
QByteArray SavedSettings(const FuzzHome& pvHome, const QByteArray& pvFile, bool& pvRead) {
    pvHome.Write(INI_FILENAME, pvFile);
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHome.Path());
    TIniFile lvIni(pvHome.Path() + INI_FILENAME);
    LoadFromIni(lvIni, lvSettings, lvRegister);
    pvRead = !lvIni.Unreadable();
    if (!pvRead || !SaveToIni(lvIni, lvSettings, lvRegister)) {
        return QByteArray();
    }
    QFile lvFile(pvHome.Path() + INI_FILENAME);
    return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pvData, size_t pvSize) {
    static FuzzHome lvHome;
    RollBackSettings().rbRollBackMaxFiles = 1;
    const QByteArray lvInput(reinterpret_cast<const char*>(pvData), qsizetype(pvSize));

    TIniFile lvIni(QStringLiteral("unused.ini"));
    if (lvIni.FromText(lvInput)) {
        // The comparison starts from the text written, not from the input, because reading and
        // writing may tidy arbitrary bytes once.
        const QByteArray lvText = lvIni.ToText();
        TIniFile lvAgain(QStringLiteral("unused.ini"));
        lvAgain.FromText(lvText);
        RequireSame(lvText, lvAgain.ToText(), "the INI text");
    }

    bool lvRead = false;
    const QByteArray lvFirst = SavedSettings(lvHome, lvInput, lvRead);
    if (lvRead) {
        bool lvAgainRead = false;
        // A second load that fails returns no bytes, so it shows up as a difference whenever the
        // first save held something.
        RequireSame(lvFirst, SavedSettings(lvHome, lvFirst, lvAgainRead), "the settings file");
    }
    return 0;
}
