#pragma once

#include <QWidget>

class TgxEdit;

// Up and down arrows beside a bound number edit; each click steps the value
// within the edit's limits and stores it at once.
class TgxSpinButton : public QWidget {
public:
    explicit TgxSpinButton(QWidget* pvParent = nullptr);
    // Places the arrows right of the edit they step.
    void SetFocusControl(TgxEdit* pvEdit);
    void Click(bool pvUp);

    int Increment = 0;

private:
    TgxEdit* FEdit = nullptr;
};
