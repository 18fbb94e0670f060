#pragma once

#include <QObject>

class TCustomDialogForm;
class TgxLabel;
class QWidget;
struct TKioskServices;
struct TKioskState;

// System Setup: the main settings in one scrolling list of bound fields,
// saved on OK or read back from the file on Cancel. The register is not
// saved while it is open; the work held meanwhile runs as it closes.
class TSystemSetupDialog final : public QObject {
public:
    TSystemSetupDialog(TKioskState& pvState, TKioskServices& pvServices);

    // Shows the dialog until it is answered; true when a change was kept and
    // the person asked for the restart it needs.
    bool Run();

private:
    void AddColourLabel(QWidget* pvPanel, int pvLabelRef, int pvWidth, int pvLineTop);
    void ChooseColour(int pvLabelRef);
    void ChooseShedImage();

    TKioskState& FState;
    TKioskServices& FServices;
    TCustomDialogForm* FDialog = nullptr;
    TgxLabel* FShedImageLabel = nullptr;
};
