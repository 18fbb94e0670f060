#pragma once

#include "library/WindowLock.h"
#include "library/gxChangeOwner.h"
#include "library/gxLanguageTranslationMenu.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

// Change counters per tab-page index, shared by all forms.
QList<int>& uvTabsheetChangesMade();

// Settings shared by all forms.
struct TgxFormSettings {
    int DialogHeightLines = 15;
    bool DialogSizeEnforce = true;
    double DialogWidthRatio = 1.5;
    bool MaximizeAllForms = false;
    bool FormUseIni = true;
    // The main window: forms take its font, and minimising it minimises the
    // whole application.
    QPointer<QWidget> MainWindow;
};
TgxFormSettings& FormSettings();
void ResetFormSettings();

// Logs a failure of a routine; nothing is shown.
void DisplayErrorMessage(const QString& temps);

// The base of the kiosk's windows: geometry kept in "FormsData", a count of
// the changes made through bound controls, a read-only switch, and its own
// maximise that a second maximise undoes.
class TgxFormScreen : public QMainWindow, public TgxChangeOwner {
public:
    explicit TgxFormScreen(QWidget* pvParent = nullptr);
    ~TgxFormScreen() override;

    // What the base does for every form once the form's own properties are
    // set: centred on the work area, the main window's font (larger with
    // IncreaseFonts), and a dialog box's border and size. CreateForm runs it.
    void AfterConstruction();

    void LoadForm();
    void SaveForm();
    void SetFormAsChanged(QObject* pvSender) override;
    void SetFormAsNotChanged() { ChangesMade = 0; }
    bool GetFormHasChanged() const { return ChangesMade != 0; }
    static bool GetTabHasChanged(int pvIndexNo);
    bool IsReadOnlyForm() const override { return FUserBoolean; }
    bool IsFormScreen() const override { return true; }
    // Shows the form; modally it waits, with the other windows disabled,
    // until CloseModalWith gives a result.
    bool ShowForm(bool pvModal, bool pvDoClose);
    void CloseModalWith(int pvResult) { FModalResult = pvResult; }
    // Enables the windows a modal ShowForm disabled and goes back to the
    // window that was active before.
    void CloseModal();
    void ToggleOwnMaximise();
    bool IsOwnMaximised() const { return FIsMaximised; }
    void ReplaceAllCaptions(const QString& pvOldText, const QString& pvNewText);
    void CloseActiveControl(bool pvDisconnect);
    void MoveFromOverToolbars();
    // The next LoadForm leaves the stored geometry alone.
    void SetSkipIni() { FSkipIni = true; }
    // Font size in percent of the main window's; up to 100 changes nothing.
    void SetIncreaseFonts(int pvPercent);
    int IncreaseFonts() const { return FIncreaseFonts; }

    int ChangesMade = 0;
    bool UpdatePosFromIni = false;
    bool UpdateSizeFromIni = false;
    bool NoCentred = false;
    // A dialog box has a fixed size of its own and no stored geometry.
    bool DialogBox = false;
    bool FUserBoolean = false; // read-only
    bool FIgnoreMax = false;
    bool FlushEditOnClose = false;
    bool SizeAdjusted = false;
    int ClosingCount = 0;
    std::function<void(QObject* pvSender, int pvChanges)> OnEditChange;
    std::function<void()> OnSetFormSize;
    std::function<void()> OnShown;
    // Where the creator keeps the form; cleared when the form goes.
    QPointer<TgxFormScreen>* FReference = nullptr;

protected:
    void showEvent(QShowEvent* pvEvent) override;
    void closeEvent(QCloseEvent* pvEvent) override;
    void changeEvent(QEvent* pvEvent) override;
    // The form's own handlers, run after the base's.
    virtual void FormShow() {}
    virtual void FormClose(QCloseEvent*) {}

private:
    QRect WorkArea() const;

    bool FSkipIni = false;
    bool FIsMaximised = false;
    QRect FOldBounds;
    bool FShownModally = false;
    TWindowLock FModalLock;
    int FModalResult = 0;
    int FIncreaseFonts = 0;
};

// Creates a form into the caller's variable (or keeps the one already there).
template <typename TForm>
TForm* CreateForm(QPointer<TgxFormScreen>& Reference, bool UseExisting, bool pvSetUserBoolean,
                  bool pvIgnoreMax) {
    if (UseExisting && Reference) {
        if (Reference->isMinimized()) {
            Reference->showNormal();
        }
        return static_cast<TForm*>(Reference.data());
    }
    auto* lvForm = new TForm();
    lvForm->FReference = &Reference;
    lvForm->FIgnoreMax = pvIgnoreMax;
    lvForm->FUserBoolean = pvSetUserBoolean;
    Reference = lvForm;
    lvForm->AfterConstruction();
    LanguageTranslationTranslateMenu(lvForm);
    return lvForm;
}
