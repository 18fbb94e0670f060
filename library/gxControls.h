#pragma once

#include <QLabel>
#include <QPushButton>

#include <functional>

inline constexpr int BUTTON_HEIGHT = 27;

// The library's plain button: the standard height, and disabled in a
// read-only form.
class TgxButton : public QPushButton {
public:
    explicit TgxButton(const QString& pvCaption = QString(), QWidget* pvParent = nullptr);
    int ModalResult = 0;

protected:
    void showEvent(QShowEvent* pvEvent) override;
};

// A panel with a caption; a click on it runs OnClick. Used as a button where
// a coloured face is needed.
class TgxPanel : public QLabel {
public:
    explicit TgxPanel(QWidget* pvParent = nullptr);
    std::function<void()> OnClick;
    bool DoNotEnforceColour = false;
    // The panel takes the keyboard from Tab, shows that it has it, and
    // answers Space and Return as a click does.
    void TakesTheKeyboard();

protected:
    void mouseReleaseEvent(QMouseEvent* pvEvent) override;
    void keyPressEvent(QKeyEvent* pvEvent) override;
    void focusInEvent(QFocusEvent* pvEvent) override;
    void focusOutEvent(QFocusEvent* pvEvent) override;

private:
    void ShowFocus(bool pvFocused);
    int FLineWidth = 1;
    int FFrameStyle = 0;
};

// A label; FontIncrease above 0 makes it bold and that many points larger.
class TgxLabel : public QLabel {
public:
    using QLabel::QLabel;
    void SetFontIncrease(int pvIncrease);
    bool DoNotEnforceFontColour = false;
    bool DoNotEnforceFontSize = false;
    bool UseImportantColours = false;
    bool UseSmallFont = false;
    bool DoNoUseTranslate = false;
    bool LinksLabel = false;
};

// The standard font of the library's controls; nothing in this system
// switches it on, so the hook leaves every control as it is.
struct TStandardFont {
    int BackColour = 0x000000;
    int FontColour = 0xFFFFFF;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 9;
    int LinksBackColour = 0xFFFFFF;
    int LinksFontColour = 0xFF0000;
    int ListBoxPad = 4;
    int SGridAdjust = 2;
    int SGridFixBack = 0x008000;
    int SGridHighlight = 0x5555FF;
    int SGridOdd = 0x777777;
    int SGridSelected = 0x5555AA;
    int TextHeight = 27;
    int TreeAdjust = 0;
};
bool IsStandardFontOn();
TStandardFont GetStandardFont();
void SetToStandardFont(QWidget* pvSender);
