#pragma once

#include "fakes/FakePrinters.h"
#include "library/CustomDialog.h"
#include "reports/PrintSystem.h"
#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The engine over image printers, with the program's settings: intelligent
// page breaks, Consolas 10, no logo, no wait at close. Dialogs are answered
// here and recorded as "caption|text"; the log goes to a file of its own.
class PrintEngineFixture : public ::testing::Test {
protected:
    PrintEngineFixture() {
        ResetPrintSystemSettings();
        TPrintSystemSettings& s = PrintSystemSettings();
        s.Printers = &FPrinters;
        s.CloseWaitMs = 0;
        s.ScreenPpi = 96;
        s.PrintSystemUseIntelligentFF = true;
        s.PrintSystemUsePrintoutImage = false;
        s.PrintSystemDefaultFont = {QStringLiteral("Consolas"), 10};
        s.PrintSystemHeadingFont = {QStringLiteral("Consolas"), 13, true};
        s.PrintSystemHighlightFont = {QStringLiteral("Consolas"), 10, true};
        s.PrintSystemFileOutputDirectory = FDir.path() + QStringLiteral("/out");
        InstallDialogPopups();
        CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
            FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                            pvDialog.HeadingText().trimmed());
            return 1;
        };
        TheLoggingSystem().LoggingSystemDirectory = FDir.path();
        LoggingSystemInitialize(QStringLiteral("engine.log"));
    }
    ~PrintEngineFixture() override {
        LoggingSystemClose(QStringLiteral("test over"));
        ResetCustomDialogSettings();
        SetPopupHandler({});
        ResetPrintSystemSettings();
    }

    // A heading routine as the reports write theirs: the title centred in
    // the heading font, then a new line; each call recorded.
    void UseHeadings() {
        PrintSystemSettings().PrintSystemHeadingProc =
            [this](const QString& pvOption, int, const QString& pvHeading, TPrintSystem& pvSystem) {
                FHeadings.append(pvOption + QLatin1Char('|') + pvHeading);
                pvSystem.Print(PRINT_SYSTEM_CENTRE_ALIGN, PRINT_SYSTEM_HEADING_FONT, pvHeading);
                pvSystem.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
            };
    }

    // A square of one colour as the shed's logo, printed at the top right.
    void UseLogo(Qt::GlobalColor pvColour = Qt::black) {
        PrintSystemSettings().PrintSystemUsePrintoutImage = true;
        const QString lvLogo = FDir.path() + QStringLiteral("/logo.png");
        QImage lvSquare(20, 20, QImage::Format_RGB32);
        lvSquare.fill(pvColour);
        ASSERT_TRUE(lvSquare.save(lvLogo));
        PrintSystemSettings().PrintSystemLogoFile = lvLogo;
    }

    std::unique_ptr<TPrintSystem> Create(const QString& pvDestination,
                                         const QString& pvHeading = QStringLiteral("Report"),
                                         const QString& pvFooter = QString()) {
        TPrintRequest lvRequest;
        lvRequest.Heading = pvHeading;
        lvRequest.Destination = pvDestination;
        lvRequest.FooterText = pvFooter;
        return TPrintSystem::Create(lvRequest);
    }

    QString LogText() const {
        QFile lvFile(FDir.path() + QStringLiteral("/engine.log"));
        return lvFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lvFile.readAll()) : QString();
    }

    static int PositionOf(const QString& pvRecord) {
        return pvRecord.section(PRINT_RECORD_FIELD, 1, 1).toInt();
    }
    static QString TextOf(const QString& pvRecord) {
        return pvRecord.section(PRINT_RECORD_FIELD, 2);
    }

    QTemporaryDir FDir;
    ImagePrinters FPrinters;
    QStringList FDialogs;
    QStringList FHeadings;
};
