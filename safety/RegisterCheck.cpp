/*
 * Gathers findings as lines of text and changes nothing. CheckRegister walks the members once,
 * reports what one member shows on their own and collects who holds each card, because shared
 * cards can only be told after the last member. UnreadableRollbackCopies is independent of it: it
 * reads each copy of the data file in full and, for a compressed one, expands it, keeping only the
 * failures.
 */
#include "safety/RegisterCheck.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/CompressedCopy.h"
#include "support/RollBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        // Levels run from 1 to the number of descriptions. The check for unfinancial members is
        // reached only for a level inside that range, so its description can be looked up; level 1
        // is not reported there.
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
    // The map is sorted by card number, so shared cards are listed in that order. A member whose
    // two cards have the same number fills both places and is reported too.
    for (auto lvCard = lvHolders.cbegin(); lvCard != lvHolders.cend(); ++lvCard) {
        if (lvCard.value().size() > 1) {
            lvFindings.append(QStringLiteral("Card %1 used twice: ").arg(lvCard.key()) +
                              lvCard.value().join(QStringLiteral(", ")));
        }
    }
    return lvFindings;
}

QStringList UnreadableRollbackCopies(const QString& pvFolder, const QString& pvDataFile) {
    QStringList lvFindings;
    const QString lvPrefix =
        QFileInfo(pvDataFile).completeBaseName() + RollBackSettings().rbBackupExtension;
    const QDir lvFolder(pvFolder);
    for (const QString& lvName : lvFolder.entryList({lvPrefix + QLatin1Char('*')},
                                                    QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!IsRollbackCopyName(lvName, pvDataFile)) {
            continue;
        }
        const QString lvPath = lvFolder.filePath(lvName);
        QFile lvFile(lvPath);
        QString lvReason;
        // Three things can fail in turn: opening, reading to the end, and expanding. A plain copy
        // needs only the first two, and an empty lvReason at the end means the copy can be read.
        if (!lvFile.open(QIODevice::ReadOnly)) {
            lvReason = lvFile.errorString();
        } else if (const QByteArray lvStored = lvFile.readAll();
                   lvFile.error() != QFileDevice::NoError) {
            lvReason = lvFile.errorString();
        } else if (IsCompressedCopy(lvStored.left(8)) &&
                   !ExpandedCopy(lvPath, lvStored, lvReason) && lvReason.isEmpty()) {
            // Without a text from ExpandedCopy the failure would pass as success, as lvReason is
            // what decides below.
            lvReason = QStringLiteral("it does not expand");
        }
        if (!lvReason.isEmpty()) {
            // The copy's name once, whether or not the reason gives it.
            lvFindings.append(QStringLiteral("Rollback copy cannot be read: ") +
                              (lvReason.startsWith(lvPath)
                                   ? lvReason
                                   : lvPath + QStringLiteral(": ") + lvReason));
        }
    }
    return lvFindings;
}
