#pragma once

#include "reports/PrintSystemSettings.h"
#include "support/DateTimeRoutines.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class TMemberRegister;
class TPrintSystem;
struct TOfficers;
struct TSettings;

// Everyone in the building now, for the person calling the roll outside.
struct TRollMember {
    int Member = 0;
    QString Name;
    TDateTime In = 0; // the log-in that brought them in
    QString Method;
    QImage Photo; // null when the member has none, or it cannot be read
};

struct TEvacuationRoll {
    QString ShedName;
    TDateTime Printed = 0;
    // The day's officers by name, empty when nobody holds the role. The
    // kiosk keeps them in memory only: a roll made from the files does not
    // know them.
    bool OfficersKnown = false;
    QString Coordinator;
    QString FirstAid;
    QList<TRollMember> Members; // in member-number order, as the roll is called
};

// The members logged in whose last log-in is today, with their photographs
// read through the photo folder's guard. pvOfficers: none when unknown.
TEvacuationRoll EvacuationRollOf(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                                 const QString& pvHomeDir, const TOfficers* pvOfficers,
                                 TDateTime pvNow);

inline const QString EVACUATION_ROLL_HEADING = QStringLiteral("Evacuation Roll");

// The roll through the print engine to pvDestination (a destination
// letter): its heading on every page, a row with a thumbnail per member.
// None when the output cannot be opened (the engine has said why). The
// caller closes it.
std::unique_ptr<TPrintSystem> StartEvacuationRoll(const TEvacuationRoll& pvRoll,
                                                  const QString& pvDestination,
                                                  const TSettings& pvSettings,
                                                  const QString& pvDiskFilename,
                                                  const TPrintSystemSettings& pvPrint);
