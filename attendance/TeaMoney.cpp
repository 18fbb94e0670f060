/*
 * Keeps a member's pre-paid tea days: the total bought, the days used, and a growing list of
 * purchases with date and days. TeaSetupText words the question, ApplyTeaSetup turns the answer
 * into register changes, and CloseTeaPeriod zeroes the two counters when a period runs out. The
 * functions show, speak and save nothing themselves; texts and the save flag go back to the
 * caller.
 */
#include "attendance/TeaMoney.h"

#include "library/DialogMarkup.h"
#include "register/MemberRegister.h"
#include "register/Settings.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

} // namespace

// Searches from the newest row back, relying on ApplyTeaSetup adding purchases at the end.
// Comparing the purchase's whole day lets one made at 100.6 count for a log-in at 100.4 the same
// day. Rows without a positive date are passed over, and a member without rows gives 0.
int GetPreviousPrePaid(const TMemberRegister& pvRegister, int pvMember, TDateTime pvLogonDate) {
    const TResizeDoubleX2& lvDates = pvRegister.uvMembersNewTotalTeaDate;
    for (int i = lvDates.GetLength(pvMember); i >= 1; --i) {
        const double lvDate = lvDates.GetValue(pvMember, i);
        if (lvDate > 0 && WholeDay(lvDate) <= pvLogonDate) {
            return i;
        }
    }
    return 0;
}

QString TeaSetupText(const TMemberRegister& pvRegister, int pvMember, QChar pvOption) {
    // The name goes through InertMarkup because the text around it uses {b and }b as formatting
    // marks.
    QString lvText = QStringLiteral("{bMember Name: ") +
                     InertMarkup(pvRegister.FullName(pvMember)) + QStringLiteral("}b") + CRLF +
                     CRLF;
    // The arg calls below bind only to the literal they follow, so a percent sign in the member's
    // name is not taken for a place marker. Options other than TEA_EXTEND get the set-up wording.
    if (pvOption == TEA_EXTEND) {
        lvText +=
            QStringLiteral("Please enter the number of DAYS to EXTEND that you are paying "
                           "for.") +
            CRLF + CRLF +
            QStringLiteral("Please enter 0 (zero) if you do not want to extend (your existing "
                           "pre-paid will continue unchanged)") +
            CRLF + CRLF +
            QStringLiteral("Today is Day %1 of %2")
                .arg(pvRegister.uvMembersProgTea.GetValue(pvMember))
                .arg(pvRegister.uvMembersTotalTea.GetValue(pvMember)) +
            CRLF;
    } else {
        lvText += QStringLiteral("Please enter the number of DAYS that you are paying for.") +
                  CRLF + CRLF +
                  QStringLiteral("Please enter 0 (zero) if you no longer wish to keep using this "
                                 "feature.") +
                  CRLF;
    }
    return lvText;
}

// Each early return leaves the purchase rows untouched; only a confirmed, positive number of days
// within the limit adds one. The caller must pass the same pvOption that worded the question,
// since zero days switches the feature off for a set-up but changes no counter for an extension.
TTeaSetupOutcome ApplyTeaSetup(TMemberRegister& pvRegister, const TSettings& pvSettings,
                               int pvMember, QChar pvOption, bool pvConfirmed, int pvDays,
                               bool pvExpiredToday, TDateTime pvNow) {
    TTeaSetupOutcome lvOutcome;
    const bool lvSetup = pvOption == TEA_SETUP;
    if (!pvConfirmed) {
        lvOutcome.Logged.append(QStringLiteral("Modal result not set to OK"));
        if (lvSetup) {
            // Cancelling a first set-up switches the feature off for the member.
            pvRegister.uvMembersTotalTea.SetValue(pvMember, 0);
            pvRegister.uvMembersProgTea.SetValue(pvMember, 0);
            lvOutcome.Said.append(pvSettings.uvSoundTeaMoneyNone + QStringLiteral(" - ") +
                                  QString::number(pvSettings.uvTeaMoneyPerDay) + QLatin1Char(' ') +
                                  pvSettings.uvSoundCurrency);
            return lvOutcome;
        }
        lvOutcome.Logged.append(QStringLiteral("Entered days: 0"));
        lvOutcome.SaveAndShow = true;
        return lvOutcome;
    }
    lvOutcome.Logged.append(QStringLiteral("Entered days: ") + QString::number(pvDays));
    lvOutcome.SaveAndShow = true;
    if (pvDays == 0) {
        if (lvSetup) {
            lvOutcome.Logged.append(
                QStringLiteral("Modal result set to OK, days 0, not extending"));
            lvOutcome.Popup = QStringLiteral("Entering zero has switched off pre-paid tea money!");
            pvRegister.uvMembersTotalTea.SetValue(pvMember, 0);
            pvRegister.uvMembersProgTea.SetValue(pvMember, 0);
        }
        return lvOutcome;
    }
    // A negative entry changes neither the counters nor the purchases.
    if (pvDays < 0) {
        return lvOutcome;
    }
    // A set-up replaces the old total, while an extension adds to it: 100 days extended by 30
    // gives 130. The sum is made in 64 bits so that a huge entry reaches the limit check intact.
    // With 3650 days already bought, 3 more are accepted and 4 are refused.
    const qint64 lvWanted =
        lvSetup ? pvDays : qint64(pvRegister.uvMembersTotalTea.GetValue(pvMember)) + pvDays;
    if (lvWanted > TEA_DAYS_MAX) {
        // A number past any sensible period is refused before it can wrap
        // round into a negative total.
        lvOutcome.Logged.append(QStringLiteral("refused, more than the longest period"));
        lvOutcome.Popup = QStringLiteral("Pre-paid tea money is for at most %1 days (about ten "
                                         "years) in all: nothing was changed.")
                              .arg(TEA_DAYS_MAX);
        lvOutcome.SaveAndShow = false;
        return lvOutcome;
    }
    lvOutcome.Logged.append(QStringLiteral("Modal result set to OK, days not zero"));
    const int lvTotal = int(lvWanted);
    pvRegister.uvMembersTotalTea.SetValue(pvMember, lvTotal);
    lvOutcome.Logged.append(QStringLiteral("New total set to ") + QString::number(lvTotal));
    // The new row number is taken before either write, because the first write lengthens the date
    // row. Date and days must share this index to stay one purchase.
    const int lvPurchase = pvRegister.uvMembersNewTotalTeaDate.GetLength(pvMember) + 1;
    pvRegister.uvMembersNewTotalTeaDate.SetValue(pvMember, lvPurchase, pvNow);
    // Stores the days bought this time, not the new total: 30 in the example of 100 extended to
    // 130.
    pvRegister.uvMembersNewTotalTea.SetValue(pvMember, lvPurchase, pvDays);
    // An extension skips this block, so the days already used carry on against the larger total.
    if (lvSetup) {
        // Today's log-in, which found no period, is day 1; after an expiry
        // today was already counted in the old period; before the day's
        // first log-in, that log-in counts day 1.
        const bool lvTodayCounted =
            !pvExpiredToday && pvRegister.DidMemberLoginOnDay(pvMember, pvNow);
        const int lvUsed = lvTodayCounted ? 1 : 0;
        pvRegister.uvMembersProgTea.SetValue(pvMember, lvUsed);
        lvOutcome.Logged.append(QStringLiteral("Initial setup, days set to ") +
                                QString::number(lvUsed));
    }
    // Read after the update above, so a set-up following today's log-in says "1 of 30". The charge
    // covers only pvDays; an extension does not bill the earlier days again.
    lvOutcome.Said.append(pvSettings.uvSoundTeaMoney1 + QLatin1Char(' ') +
                          QString::number(pvRegister.uvMembersProgTea.GetValue(pvMember)) +
                          QStringLiteral(" of ") + QString::number(lvTotal) + QLatin1Char(' ') +
                          pvSettings.uvSoundTeaMoneyPleasePay + QLatin1Char(' ') +
                          QString::number(pvSettings.uvTeaMoneyPerDay * pvDays) + QLatin1Char(' ') +
                          pvSettings.uvSoundCurrency);
    return lvOutcome;
}

// The purchase rows stay, so GetPreviousPrePaid can still find them after the period has ended.
QStringList CloseTeaPeriod(TMemberRegister& pvRegister, const TSettings& pvSettings, int pvMember) {
    pvRegister.uvMembersProgTea.SetValue(pvMember, 0);
    pvRegister.uvMembersTotalTea.SetValue(pvMember, 0);
    return {pvSettings.uvSoundTeaMoneyExpired, pvSettings.uvSoundTeaMoneyExpired2};
}
