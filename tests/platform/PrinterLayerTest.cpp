// The printer layer over CUPS, as the machine has it: the built-in PDF
// printer is always there, and nothing waits when cupsd is not running.
#include "platform/CupsPrinterLayer.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CupsPrinters, TheBuiltInPdfPrinterIsAlwaysOfferedAndWritesItsFile) {
    QTemporaryDir lvHome;
    // The Reports folder is not created by the test. The layer has to make it before the first
    // file can be written.
    TCupsPrinterLayer lvPrinters(lvHome.path() + QStringLiteral("/Reports"));
    EXPECT_TRUE(lvPrinters.Printers().contains(BUILT_IN_PDF_PRINTER));
    EXPECT_FALSE(lvPrinters.DefaultPrinter().isEmpty());
    const std::optional<TPageGeometry> lvPage = lvPrinters.PageGeometry(BUILT_IN_PDF_PRINTER);
    ASSERT_TRUE(lvPage);
    EXPECT_EQ(lvPage->Dpi, 300);
    EXPECT_GT(lvPage->Height, lvPage->Width);
    EXPECT_FALSE(lvPrinters.PageGeometry(QStringLiteral("No Such Printer")));

    QString lvError;
    EXPECT_FALSE(lvPrinters.StartJob(QStringLiteral("No Such Printer"), QStringLiteral("x"), lvError));
    EXPECT_FALSE(lvError.isEmpty());
    // Two jobs with the same title follow each other so quickly that a name made from the title
    // and the second alone would be used twice.
    for (int i = 0; i < 2; ++i) {
        // Characters unfit for a file name become underscores one for one: the space gives one and
        // "/../" gives four, hence "Bar_Codes____x_" below. The title therefore cannot lead out of
        // the folder.
        std::unique_ptr<TPrintJob> lvJob =
            lvPrinters.StartJob(BUILT_IN_PDF_PRINTER, QStringLiteral("Bar Codes/../x"), lvError);
        ASSERT_TRUE(lvJob);
        QPainter lvPainter(lvJob->Device());
        ASSERT_TRUE(lvPainter.isActive());
        lvPainter.drawText(100, 100, QStringLiteral("Bar codes"));
        // The painter has to let go of the device before End finishes the document.
        lvPainter.end();
        EXPECT_TRUE(lvJob->End(lvError));
    }
    const QStringList lvFiles = QDir(lvHome.path() + QStringLiteral("/Reports")).entryList(QDir::Files);
    EXPECT_EQ(lvFiles.size(), 2) << "two jobs in one second keep both files";
    for (const QString& lvFile : lvFiles) {
        EXPECT_TRUE(lvFile.startsWith(QStringLiteral("Bar_Codes____x_"))) << lvFile.toStdString();
        EXPECT_GT(QFileInfo(lvHome.path() + QStringLiteral("/Reports/") + lvFile).size(), 500);
    }
}

} // namespace
