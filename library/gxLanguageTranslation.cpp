/*
 * Holds one shared translation state and answers text lookups from its two parallel lists.
 * TranslateText returns early while translation is off or the text is empty; otherwise Lookup
 * searches the lists and the log hook, if set, sees the text before and after. TranslateNumber
 * sends each digit through the same path under a marked key.
 */
#include "library/gxLanguageTranslation.h"

TgxLanguageTranslation& LanguageTranslation() {
    static TgxLanguageTranslation lvState;
    return lvState;
}

// Replaces the whole state, so the lists, the switch and the log hook all return to their
// defaults.
void ResetLanguageTranslation() {
    LanguageTranslation() = TgxLanguageTranslation();
}

namespace {
QString Lookup(TgxLanguageTranslation& pvState, const QString& pvText) {
    // A text that is already a translation comes back as it is, so translating the same caption
    // twice neither changes it nor adds it as a native text.
    if (pvState.LanguageTranslationForeignLanguage.contains(pvText)) {
        return pvText;
    }
    const qsizetype lvIndex = pvState.LanguageTranslationNativeLanguage.indexOf(pvText);
    if (lvIndex < 0) {
        // The list learns every text it is asked for.
        pvState.LanguageTranslationNativeLanguage.append(pvText);
        // Appended together with the native text so that both lists keep the same length and
        // index.
        pvState.LanguageTranslationForeignLanguage.append(QString());
        return pvText;
    }
    const QString lvForeign = pvState.LanguageTranslationForeignLanguage.value(lvIndex);
    return lvForeign.isEmpty() ? pvText : lvForeign;
}
} // namespace

QString LanguageTranslationTranslateText(const QString& pvText) {
    TgxLanguageTranslation& lvState = LanguageTranslation();
    if (!lvState.LanguageTranslationUseLanguage || pvText.isEmpty()) {
        return pvText;
    }
    const QString lvCaller = QStringLiteral("TranslateText");
    if (lvState.uvLogProcedure) {
        lvState.uvLogProcedure(lvCaller, QStringLiteral("entering with: ") + pvText);
    }
    const QString lvResult = Lookup(lvState, pvText);
    if (lvState.uvLogProcedure) {
        lvState.uvLogProcedure(lvCaller, QStringLiteral("exiting with: ") + lvResult);
    }
    return lvResult;
}

QString LanguageTranslationTranslateNumber(const QString& pvNumber) {
    if (!LanguageTranslation().LanguageTranslationUseLanguage) {
        return pvNumber;
    }
    QString lvResult;
    for (const QChar lvDigit : pvNumber) {
        // The digit 7 is looked up as "(NUMBER)7", which keeps it apart from an ordinary text "7".
        // Only the first character of a translation is used, so the result keeps its length.
        const QString lvAsked = QStringLiteral("(NUMBER)") + lvDigit;
        const QString lvTranslated = LanguageTranslationTranslateText(lvAsked);
        // A digit without a translation stays itself.
        lvResult +=
            (lvTranslated == lvAsked || lvTranslated.isEmpty()) ? lvDigit : lvTranslated.at(0);
    }
    return lvResult;
}
