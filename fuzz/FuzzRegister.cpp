// The member register's loader, on any bytes: it never crashes, and what it
// saves loads and saves again to the same bytes.
#include "fuzz/FuzzHome.h"
#include "register/MemberRegister.h"

#include <cstddef>
#include <cstdint>

namespace {
QByteArray Reloaded(const FuzzHome& pvHome, const QByteArray& pvFile, bool& pvWhole) {
    pvHome.Write(MEMBERS_DATA_FILENAME, pvFile);
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHome.Path());
    lvRegister.LoadFromDisk();
    pvWhole = !lvRegister.LoadAbandoned();
    return lvRegister.RegisterText();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pvData, size_t pvSize) {
    static FuzzHome lvHome;
    bool lvWhole = false;
    const QByteArray lvFirst = Reloaded(
        lvHome, QByteArray(reinterpret_cast<const char*>(pvData), qsizetype(pvSize)), lvWhole);
    if (!lvWhole) {
        return 0; // an abandoned load is never saved
    }
    bool lvAgainWhole = false;
    const QByteArray lvSecond = Reloaded(lvHome, lvFirst, lvAgainWhole);
    if (!lvAgainWhole) {
        RequireSame(lvFirst, "<abandoned>", "the register");
    }
    RequireSame(lvFirst, lvSecond, "the register");
    return 0;
}
