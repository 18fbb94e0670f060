#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class TgxButton;
class TKiosk;

// The white board over the whole window: the evacuation roll call (each
// name large as it is called, Space for the next, Esc to leave, P to print
// the roll while the names go on), and the plain cover of the end of the
// day.
class TEvacuationBoard final : public QWidget {
public:
    TEvacuationBoard(TKiosk& pvKiosk, QWidget* pvParent);
    // The board alone, blank, over everything.
    void Cover();
    // The roll call from its first name.
    void StartRollCall();
    // A key typed while the board is up; every key is the board's.
    void KeyPressed(QChar pvKey);
    // After the board is left: the keyboard back to the door.
    std::function<void()> OnLeft;

private:
    void NextName();
    void Leave();
    void PrintRoll();
    void ShowNewest(const QString& pvNewest);

    TKiosk& FKiosk;
    QLabel* EvacuationDisplayLabel1;
    QLabel* EvacuationDisplayLabel2;
    QLabel* EvacuationDisplayLabel3;
    QLabel* EvacuationInstructionsLabel;
    TgxButton* ExitEvauationButton;
    TgxButton* NextEvacuationButton;
    TgxButton* PrintRollButton;
    QLabel* PrintRollLabel;
    bool FPrintingRoll = false;
};
