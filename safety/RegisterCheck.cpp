#include "safety/RegisterCheck.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"

#include <QMap>

QStringList CheckRegister(const TMemberRegister& pvRegister, const TSettings&) {
    QStringList lvFindings;
    QMap<int, QStringList> lvHolders; // card number: who holds it
    const int lvLevels = pvRegister.uvAccessDescriptions.GetLength();
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        const QString lvName = pvRegister.FullName(m);
        const int lvCard = pvRegister.uvMembersBarCode.GetValue(m);
        const int lvAlternate = pvRegister.uvMembersAltBarCode.GetValue(m);
        if (lvCard == 0) {
            lvFindings.append(QStringLiteral("No card: ") + lvName);
        } else {
            lvHolders[lvCard].append(lvName);
        }
        if (lvAlternate != 0) {
            lvHolders[lvAlternate].append(lvName + QStringLiteral(" (alternate card)"));
        }
        const int lvLevel = pvRegister.uvMembersAccess.GetValue(m);
        if (lvLevel < 1 || lvLevel > lvLevels) {
            lvFindings.append(QStringLiteral("Access level %1 beyond the %2 described: ")
                                  .arg(lvLevel)
                                  .arg(lvLevels) +
                              lvName);
        } else if (pvRegister.uvMembersStatus.GetValue(m) == STATUS_UNFINANCIAL && lvLevel > 1) {
            lvFindings.append(QStringLiteral("Unfinancial but with machine access \"") +
                              pvRegister.uvAccessDescriptions.GetValue(lvLevel) +
                              QStringLiteral("\": ") + lvName);
        }
    }
    for (auto lvCard = lvHolders.cbegin(); lvCard != lvHolders.cend(); ++lvCard) {
        if (lvCard.value().size() > 1) {
            lvFindings.append(QStringLiteral("Card %1 used twice: ").arg(lvCard.key()) +
                              lvCard.value().join(QStringLiteral(", ")));
        }
    }
    return lvFindings;
}
