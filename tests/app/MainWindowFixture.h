#pragma once

#include "app/BootProcess.h"
#include "app/ListWidgetLines.h"
#include "app/MainForm.h"
#include "attendance/Attendance.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeKioskServices.h"
#include "kiosk/Door.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxCommon.h"
#include "library/gxListBox.h"
#include "reports/PrintSystemSettings.h"
#include "support/ErrorBox.h"
#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>

#include <memory>

// Clicks the line of a member in a list, as the mouse does.
inline void ClickMember(QListWidget* pvList, int pvMember) {
    for (int i = 0; i < pvList->count(); ++i) {
        if (pvList->item(i)->data(TListWidgetLines::MEMBER_ROLE).toInt() == pvMember) {
            pvList->scrollToItem(pvList->item(i));
            QTest::mouseClick(pvList->viewport(), Qt::LeftButton, {},
                              pvList->visualItemRect(pvList->item(i)).center());
            return;
        }
    }
    ADD_FAILURE() << "member " << pvMember << " is not listed";
}

// The kiosk started in a folder of its own, on fake platform layers and a set
// clock, with every dialog answered here: the answers queued in FAnswers (OK
// when none is left), what each dialog said in FDialogs as "caption|text".
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() : FClock(QDateTime(QDate(2026, 12, 14), QTime(10, 7, 0))) {
        CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
            FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                            pvDialog.HeadingText().trimmed());
            FDialogScales.append(CustomDialogSettings().DialogIncreaseSize);
            return FAnswers.isEmpty() ? 1 : FAnswers.takeFirst();
        };
    }

    ~MainWindowFixture() override {
        FForm.reset();
        FState.reset();
        LoggingSystemClose(QStringLiteral("test over"));
        ResetCustomDialogSettings();
        ResetFormSettings();
        SetPopupHandler({});
        SetErrorBoxHandler({});
        SetLogProcedure({});
        SetIniFile(QString());
        ResetPrintSystemSettings();
    }

    QString Home() const { return FHome.path() + QLatin1Char('/'); }

    // A widget of the window found by its object name, as a person finds it
    // on the screen: the window keeps its widgets to itself.
    template <typename TWidget> TWidget* Shown(const char* pvName) const {
        auto* lvWidget = FForm->findChild<TWidget*>(QString::fromLatin1(pvName));
        if (!lvWidget) {
            ADD_FAILURE() << "no " << pvName << " in the window";
        }
        return lvWidget;
    }

    // A menu item chosen, as a person chooses it.
    void Choose(const char* pvAction) {
        QAction* lvAction = Shown<QAction>(pvAction);
        ASSERT_NE(lvAction, nullptr);
        ASSERT_TRUE(lvAction->isEnabled()) << pvAction << " is disabled";
        lvAction->trigger();
    }
    // "Rollback" and "Archive" start disabled and nothing at the door enables
    // them: the item is enabled here, as a maintainer does, then chosen.
    void ChooseHidden(const char* pvAction) {
        Shown<QAction>(pvAction)->setEnabled(true);
        Choose(pvAction);
    }
    // A click on a widget of the window, near its top left corner.
    void Click(QWidget* pvWidget) { QTest::mouseClick(pvWidget, Qt::LeftButton, {}, QPoint(2, 2)); }
    void Click(const char* pvWidget) { Click(Shown<QWidget>(pvWidget)); }
    // A member's line of the main list clicked.
    void ClickMember(int pvMember) {
        ::ClickMember(Shown<QListWidget>("MembersListBox"), pvMember);
    }
    // The member on a line of the main list; 0 when the line holds none.
    int MemberOnLine(int pvLine) const {
        return TListWidgetLines(*Shown<QListWidget>("MembersListBox"))
            .MemberOnLine(pvLine)
            .value_or(0);
    }
    int LinesListed() const { return Shown<QListWidget>("MembersListBox")->count(); }
    // Pictures (the news board's, a member's photo) are read away from the
    // window: here they are in.
    static void PicturesRead() {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    int SelectedLine() const { return Shown<QListWidget>("MembersListBox")->currentRow(); }
    // The colour the scan status is shown on, as it is drawn.
    QColor ScanStatusColourShown() const {
        QWidget* lvPanel = Shown<QWidget>("ScanStatusPanel");
        return lvPanel->grab().toImage().pixelColor(3, lvPanel->height() / 2);
    }

    // Writes a register of the given members (first, last, status) with the
    // card numbers 1001, 1002, ...
    void WriteRegister(const QList<std::tuple<QString, QString, int>>& pvMembers) {
        TSettings lvSettings;
        TMemberRegister lvRegister(lvSettings, Home());
        int n = 0;
        for (const auto& [lvFirst, lvLast, lvStatus] : pvMembers) {
            ++n;
            lvRegister.uvMembersBarCode.SetValue(n, 1000 + n);
            lvRegister.uvMembersFirstNames.SetValue(n, lvFirst);
            lvRegister.uvMembersLastNames.SetValue(n, lvLast);
            lvRegister.uvMembersStatus.SetValue(n, lvStatus);
            lvRegister.uvMembersHolidayStart.SetValue(n, lvSettings.uvNILDate);
            lvRegister.uvMembersHolidayEnd.SetValue(n, lvSettings.uvNILDate);
        }
        ASSERT_TRUE(lvRegister.SaveToDisk(lvRegister.DataFilePath()));
    }

    void WriteShedName(const QString& pvName) {
        QFile lvFile(Home() + QStringLiteral("Tallyboard.ini"));
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write("[ShedDetails]\r\nShedName=" + pvName.toUtf8() + "\r\n");
    }

    TMainForm* Boot(const QStringList& pvArguments = {QStringLiteral("tallyboard")}) {
        // A settings file, even an empty one, means this is not the first run.
        QFile lvIni(Home() + QStringLiteral("Tallyboard.ini"));
        if (!FFirstRun && !lvIni.exists() && lvIni.open(QIODevice::WriteOnly)) {
            lvIni.close();
        }
        FState = std::make_unique<TKioskState>(Home());
        // What the program takes from its command line before the boot.
        FState->uvFirstSetupWanted = pvArguments.contains(QStringLiteral("--first-setup"));
        // The machine's own disk says nothing here: the free space is the test's.
        FState->FreeBytes = [this](const QString&) { return FFreeBytes; };
        FForm.reset(BootProcess(*FState, FFakes.Services, pvArguments));
        if (FForm) {
            // As the program does: "--kiosk" fills the screen, else a window.
            if (FKioskMode) {
                FForm->EnterKioskMode();
            } else {
                FForm->show();
            }
            // The event loop starts, as the program's does: the start-up
            // housekeeping runs over the shown window.
            QCoreApplication::processEvents();
        }
        return FForm.get();
    }

    void TickAt(int pvHour, int pvMinute) {
        FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(pvHour, pvMinute, 0)));
        FForm->ClockTimerTimer();
    }

    // Types into the member list as a scanner or a person would, pvGapMs
    // between keys; "\r" is Enter, "\b" Backspace, "\x1b" Esc.
    void Type(const QString& pvKeys, int pvGapMs = 4) {
        TypeInto(Shown<TgxListBox>("MembersListBox"), pvKeys, pvGapMs);
    }
    // The same, into any widget that has the focus (a popup's list or edit).
    void TypeInto(QWidget* pvWidget, const QString& pvKeys, int pvGapMs = 4) {
        for (QChar lvKey : pvKeys) {
            FClock.Advance(pvGapMs);
            switch (lvKey.unicode()) {
            case 13:
                QTest::keyClick(pvWidget, Qt::Key_Return);
                break;
            case 8:
                QTest::keyClick(pvWidget, Qt::Key_Backspace);
                break;
            case 27:
                QTest::keyClick(pvWidget, Qt::Key_Escape);
                break;
            default:
                QTest::keyClicks(pvWidget, QString(lvKey));
            }
        }
    }

    // The last history entry of a member, and how it was made.
    double LastEntry(int pvMember) const {
        const TResizeDoubleX2& lvTimes = FState->Register.uvMembersTimes;
        return lvTimes.GetValue(pvMember, lvTimes.GetLength(pvMember));
    }
    QChar LastMethod(int pvMember) const {
        return FState->Register.uvMembersLogMethod.GetValue(
            pvMember, FState->Register.uvMembersTimes.GetLength(pvMember));
    }
    // History entries that are not fillers.
    int Entries(int pvMember) const {
        const TResizeDoubleX2& lvTimes = FState->Register.uvMembersTimes;
        int lvCount = 0;
        for (int i = 1; i <= lvTimes.GetLength(pvMember); ++i) {
            lvCount += lvTimes.GetValue(pvMember, i) != 0 ? 1 : 0;
        }
        return lvCount;
    }

    // What the voices were asked to say (queued or interrupting), markup
    // removed.
    QStringList Spoken() const { return FFakes.Voices ? FFakes.Voices->Spoken() : QStringList(); }

    // What every log-in and log-out says while nobody holds the day's roles.
    static QStringList Vacancies() {
        return {QStringLiteral("No one has been set as Coordinator"),
                QStringLiteral("No one has been set as First Aid Officer")};
    }

    // Every log file of the home folder, oldest first, one text; a closed
    // log compressed at a quarter-hour is read as gzip reads it.
    QString LogText() const {
        if (FState) {
            FState->LogCompressor.Wait();
        }
        QDir lvFolder(Home() + DIRECTORY_LOGFILE);
        QString lvText;
        for (const QString& lvName :
             lvFolder.entryList({QStringLiteral("*.log"), QStringLiteral("*.log.gz")}, QDir::Files,
                                QDir::Time | QDir::Reversed)) {
            if (lvName.endsWith(QLatin1String(".gz"))) {
                QProcess lvGzip;
                lvGzip.start(QStringLiteral("gzip"),
                             {QStringLiteral("-dc"), lvFolder.filePath(lvName)});
                lvGzip.waitForFinished();
                lvText += QString::fromUtf8(lvGzip.readAllStandardOutput());
                continue;
            }
            QFile lvFile(lvFolder.filePath(lvName));
            if (lvFile.open(QIODevice::ReadOnly)) {
                lvText += QString::fromUtf8(lvFile.readAll());
            }
        }
        return lvText;
    }

    FakeClock FClock;
    QTemporaryDir FHome;
    FakeKioskServices FFakes;
    std::unique_ptr<TKioskState> FState;
    std::unique_ptr<TMainForm> FForm;
    QStringList FDialogs;
    QList<double> FDialogScales;
    qint64 FFreeBytes = 1LL << 40;
    QList<int> FAnswers;
    // Boot starts without a settings file: the first run.
    bool FFirstRun = false;
    // Boot starts as "--kiosk" does.
    bool FKioskMode = false;
};
