// The panels that cover the whole window: the typed search's confirmation,
// and the evacuation board (also the cover of the end-of-day log-out).
#include "app/EvacuationBoard.h"
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/WindowsInfo.h"

#include <QResizeEvent>
#include <QVBoxLayout>

// Builds the two panels that lie over the window, keeps them at its size and puts the evacuation
// board up. BuildCovers has to run before the first resize or cover, because resizeEvent and
// CoverScreen use the board without testing for it. EvacuationButtonClick goes through CoverScreen
// and only then starts the roll call, while CoverScreen alone shows the board without one.
void TMainForm::BuildCovers(QWidget* pvParent) {
    auto* lvSearchLayout = new QVBoxLayout(KeySearchPanel1);
    SetWidgetColours(KeySearchPanel1, NamedColour(clGray), NamedColour(clWhite));
    SearchPanelPhoto = new QLabel(KeySearchPanel1);
    SearchPanelPhoto->setObjectName(QStringLiteral("SearchPanelPhoto"));
    SearchPanelPhoto->setFixedSize(AdjustforWindowsScaling(450), AdjustforWindowsScaling(350));
    SearchPanelPhoto->setScaledContents(true);
    SearchPanelText = new QLabel(KeySearchPanel1);
    SearchPanelText->setObjectName(QStringLiteral("SearchPanelText"));
    // The member's name as written, on the lines it was given.
    SearchPanelText->setTextFormat(Qt::PlainText);
    QFont lvSearchFont = SearchPanelText->font();
    lvSearchFont.setPointSize(16);
    lvSearchFont.setBold(true);
    SearchPanelText->setFont(lvSearchFont);
    SearchPanelText->setMargin(AdjustforWindowsScaling(20));
    // Equal stretches here and at the end keep the photo and the name together in the middle of
    // the panel's height.
    lvSearchLayout->addStretch(1);
    lvSearchLayout->addWidget(SearchPanelPhoto, 0, Qt::AlignHCenter);
    lvSearchLayout->addWidget(SearchPanelText, 0, Qt::AlignHCenter);
    lvSearchLayout->addStretch(1);

    BlankScreenPanel = new TEvacuationBoard(*FKiosk, pvParent);
    // CoverScreen takes the focus away from the control that had it; the board hands it back
    // through this callback.
    BlankScreenPanel->OnLeft = [this] { ReturnFocus(); };
}

void TMainForm::resizeEvent(QResizeEvent* pvEvent) {
    TgxFormScreen::resizeEvent(pvEvent);
    KeySearchPanel1->setGeometry(centralWidget()->rect());
    // Moves only the left and top edges in by a pixel: a central area of 1000 by 700 gives a board
    // at (1, 1) of 999 by 699.
    BlankScreenPanel->setGeometry(centralWidget()->rect().adjusted(1, 1, 0, 0));
}

void TMainForm::CoverScreen() {
    ClearProgressiveSearch();
    // No widget may have the focus, hence the test. Clearing it keeps a control under the board
    // from going on as the one being typed into.
    if (QWidget* lvFocus = focusWidget()) {
        lvFocus->clearFocus();
    }
    BlankScreenPanel->setGeometry(centralWidget()->rect().adjusted(1, 1, 0, 0));
    BlankScreenPanel->Cover();
}

void TMainForm::EvacuationButtonClick() {
    LoggingSystemEnterProc(QStringLiteral("EvacuationButtonClick"));
    ClearProgressiveSearch();
    // With the board already up, a second click must not begin the roll call again.
    if (BlankScreenPanel->isVisible()) {
        return;
    }
    CoverScreen();
    BlankScreenPanel->StartRollCall();
}
