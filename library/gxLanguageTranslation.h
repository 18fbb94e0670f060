#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The hook through which user-interface texts could be shown in another
// language. Switched off in this system: every text comes back unchanged.
struct TgxLanguageTranslation {
    bool LanguageTranslationUseLanguage = false;
    // Entry i of the native list is translated by entry i of the foreign list;
    // an empty foreign entry has no translation yet.
    QStringList LanguageTranslationNativeLanguage;
    QStringList LanguageTranslationForeignLanguage;
    std::function<void(const QString& pvCaller, const QString& pvText)> uvLogProcedure;
};

TgxLanguageTranslation& LanguageTranslation();
void ResetLanguageTranslation();

QString LanguageTranslationTranslateText(const QString& pvText);
QString LanguageTranslationTranslateNumber(const QString& pvNumber);
