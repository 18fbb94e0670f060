#pragma once

#include "library/CustomDialog.h"

#include <memory>

class QLabel;
class QScrollArea;
class QSlider;
class TPrintSystem;

// A report printed with no printer installed is a PDF file: says where it
// went, once the print went well; nothing otherwise.
void SayWhereThePdfWent(const TPrintSystem& pvSystem, const QString& pvSpeech);

// The print preview: the pages of a screen print system one at a time, with
// paging, zoom, "&Print" and "Close". It owns the print system; closing
// frees both. Buttons take no keyboard focus, so a card scanned at the door
// while it is open presses nothing.
class TPrintPreviewForm final : public TCustomDialogForm {
public:
    explicit TPrintPreviewForm(std::unique_ptr<TPrintSystem> pvSystem);
    ~TPrintPreviewForm() override;

    TPrintSystem& PrintSystem() { return *FSystem; }
    // The countdown of the caller, shown in the bottom panel: when it runs
    // out the preview closes.
    void ShowCountdown(const QString& pvWaitingSound, int pvMultiplier);

    void IncreaseFontButtonClick();
    void ReduceFontButtonClick();
    void FontAdjustTrackBarChange();
    void PreviousButtonClick();
    void NextButtonClick();
    void PrintButtonClick();
    void CloseButtonClick();
    void PrinterImageClick();

    QWidget* HeadingPanel = nullptr;
    TgxButton* PrintButton = nullptr;
    TgxButton* ReduceFontButton = nullptr;
    QSlider* FontAdjustTrackBar = nullptr;
    TgxButton* IncreaseFontButton = nullptr;
    TgxButton* PreviousButton = nullptr;
    TgxButton* NextButton = nullptr;
    QWidget* CloseButtonPanel = nullptr;
    TgxButton* CloseButton = nullptr;
    QScrollArea* PrinterScrollBox = nullptr;
    QLabel* PrinterImage = nullptr;
    double FPreviewRatio = 1;

protected:
    void resizeEvent(QResizeEvent* pvEvent) override;
    void mouseReleaseEvent(QMouseEvent* pvEvent) override;
    bool eventFilter(QObject* pvWatched, QEvent* pvEvent) override;

private:
    void BuildHeadingPanel();
    void LayOut();
    void ShowPage();
    void SetupLargeImage();
    void SetupSmallImage();
    void SetImageSize(double pvScale, int pvLeft);
    void SetTrackBarQuietly(int pvPosition);

    std::unique_ptr<TPrintSystem> FSystem;
    bool FPrinterClickEnlarge = true;
    bool FUsingLargeScreen = true;
    bool FClosing = false;
};
