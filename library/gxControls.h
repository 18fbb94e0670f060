#pragma once

#include <QLabel>
#include <QPushButton>

#include <functional>

// The library's plain button.
class TgxButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    int ModalResult = 0;
};

// A panel with a caption; a click on it runs OnClick. Used as a button where
// a coloured face is needed.
class TgxPanel : public QLabel {
public:
    explicit TgxPanel(QWidget* pvParent = nullptr);
    std::function<void()> OnClick;
    bool DoNotEnforceColour = false;

protected:
    void mouseReleaseEvent(QMouseEvent* pvEvent) override;
};
