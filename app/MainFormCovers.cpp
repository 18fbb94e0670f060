// The panels that cover the whole window: the typed search's confirmation,
// and the white board of the evacuation roll call (also the cover of the
// end-of-day log-out).
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/WindowsInfo.h"
#include "voice/PlaySound.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
QLabel* BoardLabel(QWidget* pvParent, const QString& pvName, int pvPixels) {
    auto* lvLabel = new QLabel(pvParent);
    lvLabel->setObjectName(pvName);
    QFont lvFont(QStringLiteral("Tahoma"));
    lvFont.setPixelSize(pvPixels);
    lvFont.setBold(true);
    lvLabel->setFont(lvFont);
    SetWidgetTextColour(lvLabel, Qt::black);
    // Members' names are shown as they are written.
    lvLabel->setTextFormat(Qt::PlainText);
    return lvLabel;
}
} // namespace

void TMainForm::BuildCovers(QWidget* pvParent) {
    auto* lvSearchLayout = new QVBoxLayout(KeySearchPanel1);
    SetWidgetColours(KeySearchPanel1, NamedColour(clGray), NamedColour(clWhite));
    SearchPanelPhoto = new QLabel(KeySearchPanel1);
    SearchPanelPhoto->setObjectName(QStringLiteral("SearchPanelPhoto"));
    SearchPanelPhoto->setFixedSize(AdjustforWindowsScaling(450), AdjustforWindowsScaling(350));
    SearchPanelPhoto->setScaledContents(true);
    SearchPanelText = new QLabel(KeySearchPanel1);
    SearchPanelText->setObjectName(QStringLiteral("SearchPanelText"));
    QFont lvSearchFont = SearchPanelText->font();
    lvSearchFont.setPointSize(16);
    lvSearchFont.setBold(true);
    SearchPanelText->setFont(lvSearchFont);
    SearchPanelText->setMargin(AdjustforWindowsScaling(20));
    lvSearchLayout->addStretch(1);
    lvSearchLayout->addWidget(SearchPanelPhoto, 0, Qt::AlignHCenter);
    lvSearchLayout->addWidget(SearchPanelText, 0, Qt::AlignHCenter);
    lvSearchLayout->addStretch(1);

    BlankScreenPanel = new QWidget(pvParent);
    BlankScreenPanel->setObjectName(QStringLiteral("BlankScreenPanel"));
    SetWidgetColours(BlankScreenPanel, NamedColour(clWhite), NamedColour(clBlack));
    EvacuationDisplayLabel1 =
        BoardLabel(BlankScreenPanel, QStringLiteral("EvacuationDisplayLabel1"), 80);
    EvacuationDisplayLabel2 =
        BoardLabel(BlankScreenPanel, QStringLiteral("EvacuationDisplayLabel2"), 80);
    EvacuationDisplayLabel3 =
        BoardLabel(BlankScreenPanel, QStringLiteral("EvacuationDisplayLabel3"), 160);
    EvacuationInstructionsLabel =
        BoardLabel(BlankScreenPanel, QStringLiteral("EvacuationInstructionsLabel"), 21);
    EvacuationInstructionsLabel->setText(QStringLiteral("Esc to exit, Space Bar for next member"));
    EvacuationInstructionsLabel->adjustSize();
    EvacuationInstructionsLabel->hide();
    ExitEvauationButton = new TgxButton(QStringLiteral("&Exit"), BlankScreenPanel);
    NextEvacuationButton = new TgxButton(QStringLiteral("&Next"), BlankScreenPanel);
    PrintRollButton = new TgxButton(QStringLiteral("&Print roll"), BlankScreenPanel);
    PrintRollButton->setObjectName(QStringLiteral("PrintRollButton"));
    PrintRollLabel = BoardLabel(BlankScreenPanel, QStringLiteral("PrintRollLabel"), 21);
    PrintRollLabel->hide();
    for (TgxButton* lvButton : {ExitEvauationButton, NextEvacuationButton, PrintRollButton}) {
        lvButton->setFocusPolicy(Qt::NoFocus);
        lvButton->hide();
    }
    connect(ExitEvauationButton, &QPushButton::clicked, this,
            [this] { ExitEvauationButtonClick(); });
    connect(NextEvacuationButton, &QPushButton::clicked, this,
            [this] { NextEvacuationButtonClick(); });
    connect(PrintRollButton, &QPushButton::clicked, this, [this] { PrintRollButtonClick(); });
    BlankScreenPanel->hide();
}

void TMainForm::resizeEvent(QResizeEvent* pvEvent) {
    TgxFormScreen::resizeEvent(pvEvent);
    KeySearchPanel1->setGeometry(centralWidget()->rect());
    BlankScreenPanel->setGeometry(centralWidget()->rect().adjusted(1, 1, 0, 0));
}

void TMainForm::CoverScreen() {
    LoggingSystemEnterProc(QStringLiteral("CoverScreen"));
    ClearProgressiveSearch();
    if (QWidget* lvFocus = focusWidget()) {
        lvFocus->clearFocus();
    }
    BlankScreenPanel->setGeometry(centralWidget()->rect().adjusted(1, 1, 0, 0));
    for (QLabel* lvLabel :
         {EvacuationDisplayLabel1, EvacuationDisplayLabel2, EvacuationDisplayLabel3}) {
        lvLabel->clear();
    }
    BlankScreenPanel->show();
    BlankScreenPanel->raise();
}

void TMainForm::EvacuationButtonClick() {
    LoggingSystemEnterProc(QStringLiteral("EvacuationButtonClick"));
    ClearProgressiveSearch();
    if (BlankScreenPanel->isVisible()) {
        return;
    }
    CoverScreen();
    const int lvWidth = BlankScreenPanel->width();
    const int lvHeight = BlankScreenPanel->height();
    EvacuationDisplayLabel1->move(1, 1);
    EvacuationDisplayLabel2->move(1, lvHeight / 4);
    EvacuationDisplayLabel3->move(1, lvHeight / 2);
    ExitEvauationButton->move(20, 20);
    NextEvacuationButton->move(lvWidth - NextEvacuationButton->width() - 20, 20);
    PrintRollButton->resize(
        qMax(PrintRollButton->sizeHint().width(), NextEvacuationButton->width()),
        NextEvacuationButton->height());
    PrintRollButton->move((lvWidth - PrintRollButton->width()) / 2, 20);
    PrintRollLabel->clear();
    PrintRollLabel->move(20, lvHeight - 2 * (EvacuationInstructionsLabel->height() + 20));
    EvacuationInstructionsLabel->move((lvWidth - EvacuationInstructionsLabel->width()) / 2,
                                      lvHeight - EvacuationInstructionsLabel->height() - 20);
    for (QWidget* lvShown :
         std::initializer_list<QWidget*>{ExitEvauationButton, NextEvacuationButton, PrintRollButton,
                                         EvacuationInstructionsLabel}) {
        lvShown->show();
    }
    FKiosk->StartRollCall();
    NextEvacuationButtonClick();
}

void TMainForm::NextEvacuationButtonClick() {
    const QString lvCaller = QStringLiteral("NextEvacuationButtonClick");
    LoggingSystemEnterProc(lvCaller);
    auto lvScrollUp = [this](const QString& pvNewest) {
        EvacuationDisplayLabel1->setText(EvacuationDisplayLabel2->text());
        EvacuationDisplayLabel2->setText(EvacuationDisplayLabel3->text());
        EvacuationDisplayLabel3->setText(pvNewest);
        for (QLabel* lvLabel :
             {EvacuationDisplayLabel1, EvacuationDisplayLabel2, EvacuationDisplayLabel3}) {
            lvLabel->adjustSize();
        }
    };
    const QString lvName = FKiosk->NextOnRoll();
    if (lvName.isEmpty()) {
        lvScrollUp(QStringLiteral("All done"));
        return;
    }
    lvScrollUp(lvName);
    BlankScreenPanel->repaint();
    LoggingSystemLogMessage(lvCaller, QStringLiteral("exit"));
}

void TMainForm::ExitEvauationButtonClick() {
    BlankScreenPanel->hide();
    ReturnFocus();
}
