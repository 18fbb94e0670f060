#include "tools/AdminRoll.h"

#include "register/MemberRegister.h"
#include "reports/EvacuationRoll.h"
#include "reports/PrintSystem.h"
#include "support/DateTimeRoutines.h"
#include "tools/AdminOutput.h"

#include <optional>

namespace {
struct TRollRequest {
    QString Format;
    QString Output;
    QDateTime AsOf; // invalid: now
};

// An error text when the arguments are wrong.
QString ParseRollRequest(const QStringList& pvArguments, TRollRequest& pvRequest) {
    for (qsizetype i = 0; i < pvArguments.size(); ++i) {
        const QString& lvArgument = pvArguments.at(i);
        const bool lvHasValue =
            i + 1 < pvArguments.size() && !pvArguments.at(i + 1).startsWith(QLatin1String("--"));
        QString* lvInto = lvArgument == QLatin1String("--format")   ? &pvRequest.Format
                          : lvArgument == QLatin1String("--output") ? &pvRequest.Output
                                                                    : nullptr;
        QString lvWhen;
        if (lvArgument == QLatin1String("--as-of")) {
            lvInto = &lvWhen;
        }
        if (!lvInto) {
            return QStringLiteral("\"") + lvArgument +
                   QStringLiteral("\" is not an option of roll");
        }
        if (!lvHasValue) {
            return lvArgument + QStringLiteral(" needs a value");
        }
        *lvInto = pvArguments.at(++i);
        if (lvInto == &lvWhen) {
            pvRequest.AsOf = AsOfFromText(lvWhen);
            if (!pvRequest.AsOf.isValid()) {
                return QStringLiteral("--as-of takes \"YYYY-MM-DD HH:MM\" or YYYY-MM-DD");
            }
        }
    }
    if (pvRequest.Format != QLatin1String("pdf") && pvRequest.Format != QLatin1String("html") &&
        pvRequest.Format != QLatin1String("csv")) {
        return QStringLiteral("--format must be pdf, html or csv");
    }
    if (pvRequest.Output.isEmpty()) {
        return QStringLiteral("--output FILE is needed");
    }
    return QString();
}
} // namespace

int RunRollCommand(const QString& pvHomeDir, const QStringList& pvArguments) {
    TRollRequest lvRequest;
    const QString lvBadArguments = ParseRollRequest(pvArguments, lvRequest);
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    if (const int lvStart =
            StartFileCommand(lvBadArguments, pvHomeDir, lvRequest.Output, lvSettings, lvRegister);
        lvStart != ADMIN_OK) {
        return lvStart;
    }
    std::optional<TAsOf> lvAsOf;
    if (lvRequest.AsOf.isValid()) {
        lvAsOf.emplace(lvRequest.AsOf);
    }
    // The day's officers live in the kiosk's memory only.
    const TEvacuationRoll lvRoll =
        EvacuationRollOf(lvRegister, lvSettings, pvHomeDir, nullptr, Now());
    TAdminPrintOutput lvOutput(pvHomeDir, lvSettings.uvShedImage);
    std::unique_ptr<TPrintSystem> lvSystem =
        StartEvacuationRoll(lvRoll, QString(AdminDestinationOf(lvRequest.Format)), lvSettings,
                            lvOutput.WorkFile(), lvOutput.Settings());
    if (!lvSystem) {
        return ADMIN_OUTPUT_FAILED;
    }
    return lvOutput.Deliver(*lvSystem, [&](const QByteArray& pvMade) {
        return WriteAdminOutput(lvRequest.Output, pvMade, pvHomeDir, lvSettings, lvRegister);
    });
}
