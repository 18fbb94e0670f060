#pragma once

#include <QObject>

// Which of the keys that guard administrative commands are held down now.
class TKeyStateLayer {
public:
    virtual ~TKeyStateLayer() = default;
    virtual bool ControlDown() const = 0;
    virtual bool ShiftDown() const = 0;
    virtual bool InsertDown() const = 0;
};

// Ctrl and Shift from the application's modifier state; Insert, which is no
// modifier, from an application-wide filter that watches its presses and
// releases and forgets it when the application loses the keyboard.
class QtKeyState final : public QObject, public TKeyStateLayer {
public:
    QtKeyState();
    ~QtKeyState() override;
    bool ControlDown() const override;
    bool ShiftDown() const override;
    bool InsertDown() const override { return FInsertDown; }

protected:
    bool eventFilter(QObject* pvWatched, QEvent* pvEvent) override;

private:
    bool FInsertDown = false;
};
