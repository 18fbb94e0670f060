#pragma once

#include "register/MemberRegister.h"

// Records the first-aid officer's time on duty as (start, end) pairs in the
// officer's row of uvMembersFirstAidDate; called once a quarter-hour. A
// period grows while the same officer stays set; a gap of more than one
// quarter-hour or a new day starts a new pair.
void RecordFirstAidDuty(TMemberRegister& pvRegister, int uvFirstAidMember, TDateTime pvNow,
                        const QString& pvDateTimeFormat);
