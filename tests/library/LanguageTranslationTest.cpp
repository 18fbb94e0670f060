/*
 * Exercises text, number and menu translation, which share one global state reached through
 * LanguageTranslation(). That state holds two parallel lists: a text found in the native list is
 * replaced by the foreign entry at the same index. While the switch is off, texts pass through
 * unchanged and nothing is learned. Once it is on, an unknown text is added to the native list and
 * returned as it is until a translation is filled in.
 */
#include "library/gxLanguageTranslation.h"
#include "library/gxLanguageTranslationMenu.h"

#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

class LanguageTranslationHook : public ::testing::Test {
protected:
    // Runs after the test body even when an assertion fails, so the next test starts switched off
    // and with empty lists.
    ~LanguageTranslationHook() override { ResetLanguageTranslation(); }
};

TEST_F(LanguageTranslationHook, SwitchedOffEveryTextComesBackUnchanged) {
    EXPECT_EQ(LanguageTranslationTranslateText(QStringLiteral("Shutdown")),
              QStringLiteral("Shutdown"));
    EXPECT_EQ(LanguageTranslationTranslateText(QString()), QString());
    EXPECT_EQ(LanguageTranslationTranslateNumber(QStringLiteral("42")), QStringLiteral("42"));
    EXPECT_TRUE(LanguageTranslation().LanguageTranslationNativeLanguage.isEmpty());
}

TEST_F(LanguageTranslationHook, SwitchedOnTheListLearnsAndTranslates) {
    TgxLanguageTranslation& lvState = LanguageTranslation();
    lvState.LanguageTranslationUseLanguage = true;
    QStringList lvTrace;
    // The callback refers to the local lvTrace, so it must not be called once this test body has
    // ended.
    lvState.uvLogProcedure = [&](const QString& pvCaller, const QString& pvText) {
        lvTrace.append(pvCaller + QLatin1Char(':') + pvText);
    };

    // The first call learns "Yes". The second must find it again, so the native list still has one
    // entry afterwards.
    EXPECT_EQ(LanguageTranslationTranslateText(QStringLiteral("Yes")), QStringLiteral("Yes"));
    EXPECT_EQ(LanguageTranslationTranslateText(QStringLiteral("Yes")), QStringLiteral("Yes"));
    EXPECT_EQ(lvState.LanguageTranslationNativeLanguage, QStringList{QStringLiteral("Yes")});
    EXPECT_EQ(lvTrace.first(), QStringLiteral("TranslateText:entering with: Yes"));

    // Index 0 exists only because learning "Yes" also grew the foreign list; indexing an empty
    // QStringList would be out of range.
    lvState.LanguageTranslationForeignLanguage[0] = QStringLiteral("Ja");
    EXPECT_EQ(LanguageTranslationTranslateText(QStringLiteral("Yes")), QStringLiteral("Ja"));
    EXPECT_EQ(LanguageTranslationTranslateText(QStringLiteral("Ja")), QStringLiteral("Ja"))
        << "a foreign text is already translated";

    // Digits are looked up one at a time under "(NUMBER)" plus the digit. Only 1 has an entry, so
    // in "12" the 1 changes and the 2 stays. Both lists must be appended to together, or the
    // indexes no longer pair up.
    lvState.LanguageTranslationNativeLanguage.append(QStringLiteral("(NUMBER)1"));
    lvState.LanguageTranslationForeignLanguage.append(QStringLiteral("١"));
    EXPECT_EQ(LanguageTranslationTranslateNumber(QStringLiteral("12")), QStringLiteral("١2"));
}

TEST_F(LanguageTranslationHook, MenusAreTranslatedOnlyWhenSwitchedOn) {
    QMainWindow lvForm;
    QMenu* lvFile = lvForm.menuBar()->addMenu(QStringLiteral("File"));
    QMenu* lvReports = lvFile->addMenu(QStringLiteral("Reports"));
    QAction* lvPrint = lvReports->addAction(QStringLiteral("Print"));
    // A separator is an action without text, so the walk meets an entry with nothing to translate.
    lvFile->addSeparator();

    // With the switch off, the walk must not even learn the menu texts.
    LanguageTranslationTranslateMenu(&lvForm);
    EXPECT_TRUE(LanguageTranslation().LanguageTranslationNativeLanguage.isEmpty());

    TgxLanguageTranslation& lvState = LanguageTranslation();
    lvState.LanguageTranslationUseLanguage = true;
    // Reports has no entry here and keeps its title. Print lies beneath it, so its translation
    // shows that the walk goes down into submenus.
    lvState.LanguageTranslationNativeLanguage = {QStringLiteral("File"), QStringLiteral("Print")};
    lvState.LanguageTranslationForeignLanguage = {QStringLiteral("Datei"),
                                                  QStringLiteral("Drucken")};
    LanguageTranslationTranslateMenu(&lvForm);
    EXPECT_EQ(lvFile->title(), QStringLiteral("Datei"));
    EXPECT_EQ(lvPrint->text(), QStringLiteral("Drucken"));
    EXPECT_EQ(lvReports->title(), QStringLiteral("Reports")) << "items with sub-items are walked";
}

} // namespace
