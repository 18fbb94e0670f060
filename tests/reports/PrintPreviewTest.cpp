// The preview window: pages turned, the size changed, printing and closing,
// keys typed into it, and the caller's countdown running out.
#include "reports/PrintEngineFixture.h"
#include "reports/PrintPreviewForm.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

namespace {

// A test builds the window with NewPreview and hands it to Show, which runs it until the user
// function closes it. The window frees itself after closing, so no test deletes it, and its
// pointer must not be used once Show has returned.
class PrintPreview : public PrintEngineFixture {
protected:
    // A preview of a report of three pages (two full, one short).
    TPrintPreviewForm* NewPreview() {
        // As the program runs its dialogs.
        CustomDialogSettings().CountdownOption = COUNTDOWN_ABORT;
        UseHeadings();
        auto lvSystem = Create(QStringLiteral("S"));
        EXPECT_TRUE(lvSystem);
        // These rows would fill two pages from edge to edge. Since a page does not give all its
        // height to rows, the last of them run over to a third page, and the page-turning and
        // printing tests depend on that count.
        const int lvRows = 2 * lvSystem->OutputHeight() / lvSystem->CharHeight();
        for (int i = 1; i <= lvRows; ++i) {
            lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                            QStringLiteral("Row %1").arg(i));
            // Asked after each row, this lets a page end between rows as soon as the next one
            // would not fit.
            lvSystem->Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT, QString());
        }
        // The report is closed before the window takes it over; from then on the window owns the
        // print system.
        lvSystem->PrinterClose(true);
        return new TPrintPreviewForm(std::move(lvSystem));
    }
    // This is the picture as the label shows it, so two of them can be compared only while the
    // window keeps the same size setting.
    static QImage Shown(TPrintPreviewForm& pvPreview) {
        return pvPreview.PrinterImage->pixmap().toImage();
    }
    // One pixel that is not pure white is enough to make a page count as printed.
    static bool Blank(const QImage& pvImage) {
        for (int y = 0; y < pvImage.height(); ++y) {
            for (int x = 0; x < pvImage.width(); ++x) {
                if (pvImage.pixel(x, y) != qRgb(255, 255, 255)) {
                    return false;
                }
            }
        }
        return true;
    }
    // Shows the preview as the report command does and lets pvUser act; any
    // other dialog is recorded and answered OK.
    int Show(TPrintPreviewForm* pvPreview, std::function<void(TPrintPreviewForm&)> pvUser) {
        // The responder is called for each dialog that opens, including one that the preview
        // itself brings up. It holds this fixture, so FDialogs must outlive the run.
        CustomDialogSettings().Responder = [this, pvUser](TCustomDialogForm& pvDialog) {
            if (auto* lvPreview = dynamic_cast<TPrintPreviewForm*>(&pvDialog)) {
                pvUser(*lvPreview);
                // The outcome comes from the button clicked inside pvUser, not from this 0: Show
                // gives 1 after Print and 2 after Close.
                return 0;
            }
            FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                            pvDialog.HeadingText().trimmed());
            return 1;
        };
        return pvPreview->ShowModalAndWait();
    }
};

TEST_F(PrintPreview, PagesTurnForwardToABlankPageAndBackToTheFirst) {
    TPrintPreviewForm* lvPreview = NewPreview();
    QPointer<TPrintPreviewForm> lvAlive(lvPreview);
    EXPECT_EQ(lvPreview->windowTitle(), QStringLiteral("Report (Preview)"));
    const int lvResult = Show(lvPreview, [](TPrintPreviewForm& pvPreview) {
        const QImage lvFirst = Shown(pvPreview);
        EXPECT_FALSE(Blank(lvFirst));
        // Three clicks on Next in all go from page 1 to 2, 3 and then 4, one past the report's
        // end. Of the four clicks on Previous, three lead back to page 1 and the fourth must
        // change nothing.
        pvPreview.NextButton->click();
        const QImage lvSecond = Shown(pvPreview);
        EXPECT_FALSE(Blank(lvSecond));
        EXPECT_NE(lvSecond, lvFirst);
        pvPreview.NextButton->click();
        pvPreview.NextButton->click();
        EXPECT_TRUE(Blank(Shown(pvPreview))) << "past the last page";
        for (int i = 0; i < 4; ++i) {
            pvPreview.PreviousButton->click();
        }
        EXPECT_EQ(Shown(pvPreview), lvFirst) << "Previous on page 1 shows page 1";

        const int lvFull = pvPreview.PrinterImage->width();
        EXPECT_FALSE(pvPreview.ReduceFontButton->isEnabled()) << "as the window opens";
        // The page already has its full width, so this click leaves the width alone but makes
        // Reduce available. The step is needed, because click() on a disabled button does nothing.
        pvPreview.IncreaseFontButton->click();
        EXPECT_EQ(pvPreview.PrinterImage->width(), lvFull);
        pvPreview.ReduceFontButton->click();
        EXPECT_EQ(pvPreview.PrinterImage->width(), std::lrint(lvFull * pvPreview.FPreviewRatio))
            << "the page fitted to the window";
        // There are just two sizes, so after one reduction the button is off until the page is
        // enlarged again.
        EXPECT_FALSE(pvPreview.ReduceFontButton->isEnabled());
        pvPreview.IncreaseFontButton->click();
        EXPECT_EQ(pvPreview.PrinterImage->width(), lvFull);
        pvPreview.CloseButton->click();
    });
    EXPECT_EQ(lvResult, 2);
    // A deferred delete normally waits for the event loop. Sending those events by hand makes the
    // deletion happen now, so that the QPointer can show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lvAlive.isNull()) << "closing frees the window and the print system";
}

TEST_F(PrintPreview, KeysTypedIntoThePreviewPressNothing) {
    TPrintPreviewForm* lvPreview = NewPreview();
    Show(lvPreview, [this](TPrintPreviewForm& pvPreview) {
        // Return, Enter and Space would normally press a dialog's default or focused button, which
        // here could print or close.
        for (const Qt::Key lvKey : {Qt::Key_1, Qt::Key_0, Qt::Key_0, Qt::Key_5, Qt::Key_Return,
                                    Qt::Key_Space, Qt::Key_Enter}) {
            QTest::keyClick(&pvPreview, lvKey);
        }
        EXPECT_TRUE(pvPreview.isVisible());
        EXPECT_TRUE(FPrinters.Jobs.isEmpty());
        pvPreview.CloseButton->click();
    });
    // Checked again after closing, in case a key had left a job that was sent only then.
    EXPECT_TRUE(FPrinters.Jobs.isEmpty());
}

TEST_F(PrintPreview, InALargeFontEveryButtonStandsClearOfClose) {
    const QFont lvFont = QApplication::font();
    // The large font is in force just while the window is built, then put back so that it does not
    // reach later tests.
    QFont lvLarge = lvFont;
    lvLarge.setPointSize(28);
    QApplication::setFont(lvLarge);
    TPrintPreviewForm* lvPreview = NewPreview();
    QApplication::setFont(lvFont);
    Show(lvPreview, [](TPrintPreviewForm& pvPreview) {
        const QRect lvClose = pvPreview.CloseButtonPanel->geometry();
        for (const QPushButton* lvButton : {pvPreview.PreviousButton, pvPreview.NextButton}) {
            EXPECT_FALSE(lvButton->geometry().intersects(lvClose))
                << lvButton->text().toStdString();
        }
        // QRect::right() is the last pixel inside, left + width - 1, so this keeps the Close panel
        // within the heading panel.
        EXPECT_LE(lvClose.right(), pvPreview.HeadingPanel->width());
        pvPreview.CloseButton->click();
    });
}

TEST_F(PrintPreview, PrintSendsEveryPageToThePrinterAndCloses) {
    TPrintPreviewForm* lvPreview = NewPreview();
    const int lvResult =
        Show(lvPreview, [](TPrintPreviewForm& pvPreview) { pvPreview.PrintButton->click(); });
    EXPECT_EQ(lvResult, 1);
    EXPECT_EQ(FPrinters.Jobs, QStringList{QStringLiteral("Office|Report")});
    // One job holds all three pages, though the window had shown only the first.
    EXPECT_EQ(FPrinters.Pages.size(), 3);
}

TEST_F(PrintPreview, PrintingToTheBuiltInPdfPrinterSaysWhereTheFileWent) {
    // The settings keep a bare pointer to this layer, so it is declared before the preview and
    // outlives it. It is also set before NewPreview, whose print system is created with the
    // settings of that moment.
    TPdfPrinterLayer lvPdf(FDir.path() + QStringLiteral("/Reports"));
    PrintSystemSettings().Printers = &lvPdf;
    TPrintPreviewForm* lvPreview = NewPreview();
    Show(lvPreview, [](TPrintPreviewForm& pvPreview) { pvPreview.PrintButton->click(); });
    ASSERT_FALSE(lvPdf.LastFile().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(lvPdf.LastFile()));
    // The message is a second dialog, which Show's responder recorded as its title, a bar and its
    // heading.
    EXPECT_TRUE(FDialogs.contains(QStringLiteral("Information|Report saved as ") + lvPdf.LastFile()))
        << FDialogs.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PrintPreview, TheCallersCountdownClosesThePreviewWhenNobodyIsThere) {
    TPrintPreviewForm* lvPreview = NewPreview();
    lvPreview->ShowCountdown(QStringLiteral("Awaiting reply from"), 3);
    // The window is not on the screen yet, so isVisible() would be false for any child; isHidden()
    // tells whether the bar itself was hidden.
    EXPECT_FALSE(lvPreview->ProgressBar->isHidden());
    EXPECT_EQ(lvPreview->ProgressBar->parentWidget(), lvPreview->HeadingPanel);
    QPointer<TPrintPreviewForm> lvAlive(lvPreview);
    Show(lvPreview, [](TPrintPreviewForm& pvPreview) {
        // The timer's handler is called directly, so no real time passes. The limit ends the loop
        // if the countdown should never close the window.
        for (int i = 0; i < 10000 && pvPreview.isVisible(); ++i) {
            pvPreview.CountdownTimerTimer();
        }
        EXPECT_FALSE(pvPreview.isVisible());
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lvAlive.isNull());
    // Running out must count as closing, not as printing.
    EXPECT_TRUE(FPrinters.Jobs.isEmpty());
}

} // namespace
