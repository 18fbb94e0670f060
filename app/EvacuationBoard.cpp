/*
 * Shows a roll call as three lines that move up: the newest name stands large at the bottom and
 * the two before it above. Names come one at a time from the kiosk, which keeps the place in the
 * roll, so StartRollCall has to reset it before NextName asks. Buttons and keys lead to the same
 * private methods, and Leave hands control back through OnLeft.
 */
#include "app/EvacuationBoard.h"

#include "attendance/ScanReader.h"
#include "kiosk/Kiosk.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"

#include <QFontMetrics>
#include <QLabel>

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
    // The intended size is kept beside the font, because FitName changes the font itself and needs
    // the original to start from again.
    lvLabel->setProperty("DesignPixels", pvPixels);
    return lvLabel;
}

// A name is shown whole: a long one is drawn smaller until it fits the board.
void FitName(QLabel* pvLabel, int pvBoardWidth) {
    QFont lvFont = pvLabel->font();
    // Starts from the design size each time, so a short name after a long one is drawn large
    // again.
    int lvPixels = pvLabel->property("DesignPixels").toInt();
    lvFont.setPixelSize(lvPixels);
    while (lvPixels > 12 &&
           QFontMetrics(lvFont).horizontalAdvance(pvLabel->text()) > pvBoardWidth - 4) {
        // Each step takes a tenth off in whole pixels: 160, 144, 129, 116 and so on. The shrinking
        // stops at 12 or just under it; a label of 80 can end at 11.
        lvPixels = lvPixels * 9 / 10;
        lvFont.setPixelSize(lvPixels);
    }
    pvLabel->setFont(lvFont);
    pvLabel->adjustSize();
}
} // namespace

TEvacuationBoard::TEvacuationBoard(TKiosk& pvKiosk, QWidget* pvParent)
    : QWidget(pvParent), FKiosk(pvKiosk),
      EvacuationDisplayLabel1(BoardLabel(this, QStringLiteral("EvacuationDisplayLabel1"), 80)),
      EvacuationDisplayLabel2(BoardLabel(this, QStringLiteral("EvacuationDisplayLabel2"), 80)),
      EvacuationDisplayLabel3(BoardLabel(this, QStringLiteral("EvacuationDisplayLabel3"), 160)),
      EvacuationInstructionsLabel(
          BoardLabel(this, QStringLiteral("EvacuationInstructionsLabel"), 21)),
      ExitEvauationButton(new TgxButton(QStringLiteral("&Exit"), this)),
      NextEvacuationButton(new TgxButton(QStringLiteral("&Next"), this)),
      PrintRollButton(new TgxButton(QStringLiteral("&Print roll"), this)),
      PrintRollLabel(BoardLabel(this, QStringLiteral("PrintRollLabel"), 21)) {
    setObjectName(QStringLiteral("BlankScreenPanel"));
    SetWidgetColours(this, NamedColour(clWhite), NamedColour(clBlack));
    EvacuationInstructionsLabel->setText(QStringLiteral("Esc to exit, Space Bar for next member"));
    EvacuationInstructionsLabel->adjustSize();
    EvacuationInstructionsLabel->hide();
    PrintRollButton->setObjectName(QStringLiteral("PrintRollButton"));
    PrintRollLabel->hide();
    for (TgxButton* lvButton : {ExitEvauationButton, NextEvacuationButton, PrintRollButton}) {
        // A focused button would take the Space key as a click on itself. Without focus the keys
        // stay free for KeyPressed.
        lvButton->setFocusPolicy(Qt::NoFocus);
        lvButton->hide();
    }
    connect(ExitEvauationButton, &QPushButton::clicked, this, [this] { Leave(); });
    connect(NextEvacuationButton, &QPushButton::clicked, this, [this] { NextName(); });
    connect(PrintRollButton, &QPushButton::clicked, this, [this] { PrintRoll(); });
    hide();
}

void TEvacuationBoard::Cover() {
    LoggingSystemEnterProc(QStringLiteral("CoverScreen"));
    // Names left from an earlier roll call would otherwise show again when the board appears.
    for (QLabel* lvLabel :
         {EvacuationDisplayLabel1, EvacuationDisplayLabel2, EvacuationDisplayLabel3}) {
        lvLabel->clear();
    }
    show();
    raise();
}

void TEvacuationBoard::StartRollCall() {
    Cover();
    const int lvWidth = width();
    const int lvHeight = height();
    EvacuationDisplayLabel1->move(1, 1);
    // With a board 800 high the lines start at 1, 200 and 400, so the large newest name has the
    // lower half.
    EvacuationDisplayLabel2->move(1, lvHeight / 4);
    EvacuationDisplayLabel3->move(1, lvHeight / 2);
    ExitEvauationButton->move(20, 20);
    NextEvacuationButton->move(lvWidth - NextEvacuationButton->width() - 20, 20);
    PrintRollButton->resize(
        qMax(PrintRollButton->sizeHint().width(), NextEvacuationButton->width()),
        NextEvacuationButton->height());
    PrintRollButton->move((lvWidth - PrintRollButton->width()) / 2, 20);
    PrintRollLabel->clear();
    // Sits one row above the instructions. With a board 1000 high and instructions 26 high, this
    // label is at 908 and the instructions are at 954.
    PrintRollLabel->move(20, lvHeight - 2 * (EvacuationInstructionsLabel->height() + 20));
    EvacuationInstructionsLabel->move((lvWidth - EvacuationInstructionsLabel->width()) / 2,
                                      lvHeight - EvacuationInstructionsLabel->height() - 20);
    for (QWidget* lvShown :
         std::initializer_list<QWidget*>{ExitEvauationButton, NextEvacuationButton, PrintRollButton,
                                         EvacuationInstructionsLabel}) {
        lvShown->show();
    }
    // The roll goes back to its start before the first name is drawn from it.
    FKiosk.StartRollCall();
    NextName();
}

void TEvacuationBoard::KeyPressed(QChar pvKey) {
    LoggingSystemLogMessage(QStringLiteral("OnFormKeyPress"), QStringLiteral("Evacuation"));
    if (pvKey == KEY_ESCAPE) {
        Leave();
    } else if (pvKey == KEY_SPACE) {
        // Also takes P in either case, but only while the print button can be seen.
        NextName();
    } else if (pvKey.toUpper() == u'P' && PrintRollButton->isVisible()) {
        PrintRoll();
    }
}

void TEvacuationBoard::ShowNewest(const QString& pvNewest) {
    // The oldest line is overwritten first; in the other order the newest name would fill all
    // three. After A, B and C, calling D leaves B, C, D.
    EvacuationDisplayLabel1->setText(EvacuationDisplayLabel2->text());
    EvacuationDisplayLabel2->setText(EvacuationDisplayLabel3->text());
    EvacuationDisplayLabel3->setText(pvNewest);
    for (QLabel* lvLabel :
         {EvacuationDisplayLabel1, EvacuationDisplayLabel2, EvacuationDisplayLabel3}) {
        FitName(lvLabel, width());
    }
}

void TEvacuationBoard::NextName() {
    const QString lvCaller = QStringLiteral("NextEvacuationButtonClick");
    LoggingSystemEnterProc(lvCaller);
    const QString lvName = FKiosk.NextOnRoll();
    // An empty name means that the roll has ended. The closing words move in like a name, so the
    // last two people called stay readable.
    if (lvName.isEmpty()) {
        ShowNewest(QStringLiteral("All done"));
        return;
    }
    ShowNewest(lvName);
    // Draws the name at once instead of at the next turn of the event loop.
    repaint();
    LoggingSystemLogMessage(lvCaller, QStringLiteral("exit"));
}

void TEvacuationBoard::Leave() {
    hide();
    // The callback is optional, and it runs after the board is hidden, so focus can go to the
    // window beneath.
    if (OnLeft) {
        OnLeft();
    }
}

void TEvacuationBoard::PrintRoll() {
    LoggingSystemEnterProc(QStringLiteral("PrintRollButtonClick"));
    if (FPrintingRoll) {
        return; // one roll at a time: the pages answer the window while they go out
    }
    // Set before the kiosk prints, because events handled meanwhile can bring a second click or P
    // back into this method.
    FPrintingRoll = true;
    PrintRollLabel->setText(QStringLiteral("Printing the roll..."));
    PrintRollLabel->adjustSize();
    PrintRollLabel->show();
    // Printing starts before control returns to the event loop, so the waiting text has to be
    // painted now.
    PrintRollLabel->repaint();
    // The kiosk's answer replaces the waiting text. The label is in no layout, so it is resized by
    // hand to fit.
    PrintRollLabel->setText(FKiosk.PrintRoll());
    PrintRollLabel->adjustSize();
    FPrintingRoll = false;
}
