// What the volunteers see: texts shown whole, pictures not greyed, controls
// that fit their dialogs, and the indicators' first colours.
#include "app/DoorFixture.h"
#include "app/MemberPanel.h"
#include "kiosk/Door.h"
#include "library/DialogCountdown.h"
#include "library/gxComboBox.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "support/ColourText.h"
#include "support/NamedColours.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>

#include <optional>

namespace {

class WindowLooks : public Door {};

// The whole text fits the label: on one line, or wrapped within its height.
bool ShownWhole(const QLabel* pvLabel) {
    if (pvLabel->wordWrap()) {
        return pvLabel->height() >= pvLabel->heightForWidth(pvLabel->width());
    }
    return QFontMetrics(pvLabel->font()).horizontalAdvance(pvLabel->text()) <=
           pvLabel->contentsRect().width();
}

TEST_F(WindowLooks, TheMemberPanelShowsLongNamesAndDatesWhole) {
    TMemberRegister& lvRegister = FState->Register;
    lvRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Bartholomew-Alexander"));
    lvRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Montgomery-Fitzwilliam"));
    FClock.Set(QDateTime(QDate(2026, 9, 30), QTime(23, 59, 59)));
    AppendLogEntry(lvRegister, 1, Now(), LOG_BY_MOUSE);
    ClickMember(1);
    const TMemberPanel& lvPanel = *Shown<TMemberPanel>("MemberPanel");
    EXPECT_TRUE(lvPanel.NameLabel->text().contains(QStringLiteral("Montgomery-Fitzwilliam")));
    for (const QLabel* lvLabel : {static_cast<const QLabel*>(lvPanel.NameLabel),
                                  static_cast<const QLabel*>(lvPanel.LastActionLabel),
                                  static_cast<const QLabel*>(lvPanel.GoodbyeLabel2)}) {
        EXPECT_TRUE(ShownWhole(lvLabel))
            << lvLabel->objectName().toStdString() << ": " << lvLabel->text().toStdString();
    }

    // A name with no place to break wraps between its letters, none cut off.
    const QString lvUnbroken = QStringLiteral("Wolfeschlegelsteinhausenbergerdorffwhātuaōrākei");
    lvRegister.uvMembersLastNames.SetValue(1, lvUnbroken);
    ClickMember(1);
    const QLabel* lvName = lvPanel.NameLabel;
    EXPECT_TRUE(QString(lvName->text()).remove(QChar(0x200B)).contains(lvUnbroken));
    const QRect lvNeeded = lvName->fontMetrics().boundingRect(
        QRect(0, 0, lvName->contentsRect().width(), 1000), Qt::TextWordWrap, lvName->text());
    EXPECT_LE(lvNeeded.width(), lvName->contentsRect().width());
    EXPECT_LE(lvNeeded.height(), lvName->contentsRect().height());
}

// A new home has no member to show: the panel still stands at its places,
// "Log in" and "Log out" side by side below the links, nothing on them.
TEST(MemberPanelLooks, BeforeAnyMemberIsShownNothingOverlapsTheButtons) {
    TMemberPanel lvPanel(nullptr);
    lvPanel.resize(420, 520);
    const QRect lvIn = lvPanel.LogInButton->geometry();
    const QRect lvOut = lvPanel.LogOutButton->geometry();
    EXPECT_FALSE(lvIn.intersects(lvOut));
    for (QWidget* lvChild : lvPanel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (lvChild == lvPanel.LogInButton || lvChild == lvPanel.LogOutButton ||
            lvChild->isHidden() || lvChild->geometry().contains(lvIn)) {
            continue; // the panel's own frame holds them
        }
        EXPECT_FALSE(lvChild->geometry().intersects(lvIn) || lvChild->geometry().intersects(lvOut))
            << lvChild->objectName().toStdString();
    }
}

// The longest scan statuses are shown whole at the door's usual size.
TEST_F(WindowLooks, TheLongestScanStatusesAreShownWhole) {
    FForm->resize(1600, 1000);
    QCoreApplication::processEvents();
    auto* lvStatus = Shown<TgxPanel>("ScanStatusPanel");
    for (const QString& lvText : {FState->Settings.uvSoundUserInput, ROLLBACK_SCAN_STATUS}) {
        lvStatus->setText(lvText);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ShownWhole(lvStatus))
            << lvText.toStdString() << " in " << lvStatus->width() << "x" << lvStatus->height();
    }
}

// "Extend pre-paid tea money now" looks like a link only when it is one.
TEST_F(WindowLooks, TheExtendLinkLooksLikeALinkOnlyWhenItCanBeFollowed) {
    FState->Settings.uvTeaMoneyPerDay = 2;
    ClickMember(1);
    const QLabel* lvExtend = Shown<QLabel>("ExtendPrePaidTeaLabel");
    EXPECT_FALSE(lvExtend->isEnabled()) << "no tea money set up";
    EXPECT_FALSE(lvExtend->font().underline());
    EXPECT_EQ(lvExtend->cursor().shape(), Qt::ArrowCursor);
    FState->Register.uvMembersTotalTea.SetValue(1, 10);
    ClickMember(1);
    EXPECT_TRUE(lvExtend->isEnabled());
    EXPECT_TRUE(lvExtend->font().underline());
    EXPECT_EQ(lvExtend->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(WindowLooks, AVisitorsPhotographIsDrawnInItsOwnColours) {
    TMemberRegister& lvRegister = FState->Register;
    lvRegister.uvMembersStatus.SetValue(2, STATUS_VISITOR);
    const QString lvFolder = Home() + FState->Settings.uvMembersImagesDirectory;
    QDir().mkpath(lvFolder);
    QImage lvRed(40, 50, QImage::Format_RGB32);
    lvRed.fill(Qt::red);
    ASSERT_TRUE(lvRed.save(lvFolder + QStringLiteral("/Bob.png")));
    lvRegister.uvMembersImages.SetValue(2, QStringLiteral("Bob.png"));
    ClickMember(2);
    PicturesRead();
    QLabel* lvPhoto = Shown<TMemberPanel>("MemberPanel")->MemberPhotoImage;
    const QImage lvDrawn = lvPhoto->grab().toImage();
    EXPECT_EQ(lvDrawn.pixelColor(lvDrawn.rect().center()), QColor(Qt::red)) << "not greyed";
    QTest::mouseClick(lvPhoto, Qt::LeftButton);
    EXPECT_FALSE(Shown<TMemberPanel>("MemberPanel")->PhotoGrown()) << "but its click is refused";
}

// Photographs are read away from the window: two members shown one after
// the other, the first with a large photograph still being read, end with
// the second member's photograph, never the first's arriving late.
TEST_F(WindowLooks, APhotoReadLateForTheMemberShownBeforeIsNeverShown) {
    TMemberRegister& lvRegister = FState->Register;
    const QString lvFolder = Home() + FState->Settings.uvMembersImagesDirectory;
    QDir().mkpath(lvFolder);
    QImage lvLarge(4000, 3000, QImage::Format_RGB32);
    lvLarge.fill(Qt::red);
    ASSERT_TRUE(lvLarge.save(lvFolder + QStringLiteral("/Ann.png")));
    QImage lvSmall(40, 50, QImage::Format_RGB32);
    lvSmall.fill(Qt::blue);
    ASSERT_TRUE(lvSmall.save(lvFolder + QStringLiteral("/Bob.png")));
    lvRegister.uvMembersImages.SetValue(1, QStringLiteral("Ann.png"));
    lvRegister.uvMembersImages.SetValue(2, QStringLiteral("Bob.png"));
    ClickMember(1);
    ClickMember(2);
    PicturesRead();
    const QImage lvDrawn = Shown<TMemberPanel>("MemberPanel")->MemberPhotoImage->grab().toImage();
    EXPECT_EQ(lvDrawn.pixelColor(lvDrawn.rect().center()), QColor(Qt::blue));
}

TEST_F(WindowLooks, PopupListsFitTheirDialogsAndTheirLongestLine) {
    TMemberRegister& lvRegister = FState->Register;
    for (int i = 0; i < 3; ++i) {
        AppendLogEntry(lvRegister, 1, Now() - 10 + i, LOG_BY_KEYBD_STRING);
        AppendLogEntry(lvRegister, 1, -(Now() - 10 + i + 0.1), LOG_BY_SHUTDOWN);
    }
    Shown<TgxListBox>("MembersListBox")->setCurrentRow(0);
    QStringList lvChecked;
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        if (auto* lvList = pvDialog.findChild<QListWidget*>(QStringLiteral("LogHistoryList"))) {
            EXPECT_GE(lvList->viewport()->width(), lvList->sizeHintForColumn(0))
                << "the method column shows whole";
            EXPECT_LE(lvList->geometry().right(), pvDialog.width());
            lvChecked.append(QStringLiteral("history"));
        }
        if (auto* lvVoices = pvDialog.findChild<TgxComboBox*>(QStringLiteral("VoiceComboBox"))) {
            EXPECT_LE(lvVoices->geometry().right(), pvDialog.width() - DIALOG_MARGIN);
            lvChecked.append(QStringLiteral("voices"));
        }
        for (const QComboBox* lvPickerList : pvDialog.findChildren<QComboBox*>()) {
            if (dynamic_cast<TgxDateTimePick*>(lvPickerList->parentWidget())) {
                EXPECT_GE(lvPickerList->width(), lvPickerList->sizeHint().width())
                    << "\"12 pm\" shows whole";
                lvChecked.append(QStringLiteral("picker"));
            }
        }
        return 2;
    };
    Click("LogHistoryLabel");
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    Choose("SetVoiceMenu");
    auto* lvDialog = new TCustomDialogForm(nullptr, 0);
    auto* lvPicker = new TgxDateTimePick(lvDialog);
    lvPicker->SetUseTimes(true);
    lvDialog->ShowModalAndWait();
    EXPECT_TRUE(lvChecked.contains(QStringLiteral("history")));
    EXPECT_TRUE(lvChecked.contains(QStringLiteral("voices")));
    EXPECT_TRUE(lvChecked.contains(QStringLiteral("picker")));
}

TEST_F(WindowLooks, IndicatorsStartInTheirOwnColours) {
    EXPECT_EQ(Shown<TgxPanel>("UserInputPanel")->palette().color(QPalette::Window),
              NamedColour(clSilver));
    const QPalette lvBox = Shown<QCheckBox>("HideUnfinancialCheckBox")->palette();
    EXPECT_NE(lvBox.color(QPalette::Base), FForm->palette().color(QPalette::Window))
        << "the unticked box shows on the window";
}

TEST_F(WindowLooks, ACountdownWithoutATimedOutTextSaysNothing) {
    CustomDialogSettings().CountdownOption = COUNTDOWN_ABORT;
    CustomDialogSettings().DefaultCountdownMax = 4;
    const QStringList lvBefore = FState->RecentSounds.Lines;
    CustomDialogSettings().Responder = [](TCustomDialogForm& pvDialog) {
        while (pvDialog.Result() == 0) {
            pvDialog.CountdownTimerTimer();
        }
        return pvDialog.Result();
    };
    PopupOk(QStringLiteral("Saved"), nullptr, QStringLiteral("Still there?"));
    EXPECT_EQ(FState->RecentSounds.Lines, QStringList{QStringLiteral("Still there?")} + lvBefore)
        << "the half-way reminder, and no empty line at the end";
    EXPECT_FALSE(PlaySound(FState->Voices(), QStringLiteral("  "), -1, SPEECH_BUSY_QUEUE));
}

} // namespace

namespace {

// A label shows its text as a person typed it, not as markup.
bool ShownAsWritten(const QLabel* pvLabel) {
    return pvLabel->textFormat() == Qt::PlainText ||
           (pvLabel->textFormat() == Qt::AutoText && !Qt::mightBeRichText(pvLabel->text()));
}

// A name that would turn bold, load a file as a picture and lose an
// ampersand if it were read as markup is shown as written on the member
// panel, the officers' caption and the typed search's panel.
TEST_F(WindowLooks, NamesThatLookLikeMarkupAreShownAsWritten) {
    const QString lvFirst = QStringLiteral("<b>Ann</b> &amp; <img src=/etc/hostname>");
    FState->Register.uvMembersFirstNames.SetValue(1, lvFirst);
    Type(QStringLiteral("1001\r"));
    auto* lvName = Shown<TMemberPanel>("MemberPanel")->NameLabel;
    EXPECT_TRUE(lvName->text().contains(lvFirst)) << lvName->text().toStdString();
    EXPECT_TRUE(ShownAsWritten(lvName));

    FState->Officers.Coordinator = 1;
    FForm->Kiosk().CheckOfficers();
    auto* lvCaption = Shown<TgxLabel>("CoordinatorLabel");
    EXPECT_EQ(lvCaption->text(),
              QStringLiteral("Coordinator:") + lvFirst + QStringLiteral(" Adams"));
    EXPECT_TRUE(ShownAsWritten(lvCaption));

    FClock.Advance(6000);
    Type(QStringLiteral("a"));
    auto* lvSearch = Shown<QLabel>("SearchPanelText");
    ASSERT_TRUE(lvSearch->isVisible());
    EXPECT_TRUE(lvSearch->text().contains(lvFirst)) << lvSearch->text().toStdString();
    EXPECT_TRUE(ShownAsWritten(lvSearch));
}

} // namespace

namespace {

// How a text reads on what is drawn behind it: the background is the colour
// drawn most in the text's place (a button's shading included), and the
// text's colour is the one it is drawn in or, where that is not known (a
// list's line), the drawn colour that stands out most from the background
// (the centre of a letter's stroke; its smoothed edges lie between the two).
double DrawnTextContrast(const QImage& pvDrawn, std::optional<QColor> pvText) {
    QHash<QRgb, int> lvCounts;
    for (int y = 0; y < pvDrawn.height(); ++y) {
        for (int x = 0; x < pvDrawn.width(); ++x) {
            ++lvCounts[pvDrawn.pixel(x, y)];
        }
    }
    QRgb lvBackground = 0;
    int lvMost = 0;
    for (auto it = lvCounts.cbegin(); it != lvCounts.cend(); ++it) {
        if (it.value() > lvMost) {
            lvMost = it.value();
            lvBackground = it.key();
        }
    }
    const TColor lvBehind = QColorToTColor(QColor(lvBackground));
    if (pvText) {
        return ContrastRatio(lvBehind, QColorToTColor(*pvText));
    }
    double lvBest = 1;
    for (auto it = lvCounts.cbegin(); it != lvCounts.cend(); ++it) {
        lvBest = qMax(lvBest, ContrastRatio(lvBehind, QColorToTColor(QColor(it.key()))));
    }
    return lvBest;
}

// Every text at the door, on a morning with members in every state (in, out,
// in since yesterday, social, visitor, unfinancial), the selected line on
// each, reads at 4.5:1 or better on what is drawn behind it.
TEST_F(WindowLooks, EveryTextAtTheDoorReadsOnItsBackground) {
    TMemberRegister& lvRegister = FState->Register;
    lvRegister.uvMembersStatus.SetValue(2, STATUS_SOCIAL);
    lvRegister.uvMembersStatus.SetValue(3, STATUS_VISITOR);
    AppendLogEntry(lvRegister, 4, EncodeDateTime(2026, 12, 11, 9, 0, 0), LOG_BY_MOUSE);
    Shown<QCheckBox>("HideUnfinancialCheckBox")->click();
    Type(QStringLiteral("1001\r"));
    FClock.Advance(6000);
    Type(QStringLiteral("1002\r"));
    FClock.Advance(6000);
    Type(QStringLiteral("1003\r"));
    FClock.Advance(6000);
    FState->Notices.Post(QStringLiteral("Backup failed: the backup drive is not plugged in."));
    FForm->resize(1280, 720);
    QCoreApplication::processEvents();

    QStringList lvUnreadable;
    auto lvCheck = [&](const QString& pvWhat, QWidget* pvWidget, const QRect& pvPlace,
                       std::optional<QColor> pvText) {
        const QRect lvInWindow(pvWidget->mapTo(FForm.get(), pvPlace.topLeft()), pvPlace.size());
        const QRect lvInside = lvInWindow.adjusted(3, 3, -3, -3);
        if (lvInside.height() < 8 || lvInside.width() < 8) {
            return;
        }
        const double lvContrast = DrawnTextContrast(FForm->grab(lvInside).toImage(), pvText);
        if (lvContrast < 4.5) {
            lvUnreadable << QStringLiteral("%1 (%2)").arg(pvWhat).arg(lvContrast, 0, 'f', 1);
        }
    };
    auto lvSweep = [&](const QString& pvState) {
        for (QWidget* lvWidget : FForm->findChildren<QWidget*>()) {
            // What is hidden under another part, or greyed as not usable now,
            // is not there to be read.
            const QPoint lvCentre = lvWidget->mapTo(FForm.get(), lvWidget->rect().center());
            const QWidget* lvOnTop = FForm->childAt(lvCentre);
            if (!lvWidget->isVisible() || lvWidget->window() != FForm.get() ||
                !lvWidget->isEnabled() ||
                (lvOnTop != lvWidget && !lvWidget->isAncestorOf(lvOnTop))) {
                continue;
            }
            QString lvText;
            if (auto* lvLabel = qobject_cast<QLabel*>(lvWidget);
                lvLabel && lvLabel->pixmap().isNull()) {
                lvText = lvLabel->text();
            } else if (auto* lvButton = qobject_cast<QAbstractButton*>(lvWidget)) {
                lvText = lvButton->text();
            } else if (auto* lvCombo = qobject_cast<QComboBox*>(lvWidget)) {
                lvText = lvCombo->currentText();
            }
            if (!lvText.trimmed().isEmpty()) {
                lvCheck(pvState + lvWidget->objectName() + QStringLiteral(" \"") + lvText.left(20) +
                            QLatin1Char('"'),
                        lvWidget, lvWidget->rect(),
                        lvWidget->palette().color(qobject_cast<QPushButton*>(lvWidget) ||
                                                          qobject_cast<QComboBox*>(lvWidget)
                                                      ? QPalette::ButtonText
                                                      : lvWidget->foregroundRole()));
            }
        }
        auto* lvList = Shown<QListWidget>("MembersListBox");
        for (int i = 0; i < lvList->count(); ++i) {
            lvCheck(pvState + QStringLiteral("line \"") + lvList->item(i)->text().left(20) +
                        QLatin1Char('"'),
                    lvList->viewport(), lvList->visualItemRect(lvList->item(i)), std::nullopt);
        }
    };
    for (int lvMember = 1; lvMember <= 5; ++lvMember) {
        ClickMember(lvMember);
        QCoreApplication::processEvents();
        lvSweep(QStringLiteral("member %1: ").arg(lvMember));
    }
    lvUnreadable.removeDuplicates();
    EXPECT_TRUE(lvUnreadable.isEmpty()) << lvUnreadable.join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// The open holidays list is drawn on its own grey inside a white border, not
// on the window's black over the totals it covers.
TEST_F(WindowLooks, TheOpenHolidaysListStandsApartFromWhatItCovers) {
    auto* lvHolidays = Shown<QComboBox>("HolidaysComboBox");
    lvHolidays->showPopup();
    QAbstractItemView* lvList = lvHolidays->view();
    ASSERT_TRUE(lvList->isVisible());
    const QImage lvDrawn = lvList->window()->grab().toImage();
    const QPoint lvInList = lvList->mapTo(lvList->window(), QPoint(0, 0));
    const QRect lvFirstLine = lvList->visualRect(lvList->model()->index(0, 0));
    const QColor lvBehindText = lvDrawn.pixelColor(
        lvInList + lvList->viewport()->mapTo(lvList, lvFirstLine.topRight() + QPoint(-6, 2)));
    EXPECT_NE(lvBehindText, FForm->palette().color(QPalette::Window));
    EXPECT_EQ(lvBehindText, QColor(0x30, 0x30, 0x30));
    EXPECT_EQ(lvDrawn.pixelColor(lvInList), QColor(Qt::white)) << "its border";
    lvHolidays->hidePopup();
}

} // namespace

namespace {

// A member still in from another day: the panel that asks for the fix starts
// below what it tells about them, however their texts wrapped.
TEST_F(WindowLooks, TheMissedLogOutPanelLeavesTheLastActionAndMethodInSight) {
    TMemberRegister& lvRegister = FState->Register;
    lvRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Bartholomew-Alexander"));
    lvRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Montgomery-Fitzwilliam"));
    AppendLogEntry(lvRegister, 1, EncodeDateTime(2026, 12, 11, 9, 30, 12), LOG_BY_CARD_NODELIM);
    Type(QStringLiteral("1001\r"));
    const TMemberPanel& lvPanel = *Shown<TMemberPanel>("MemberPanel");
    ASSERT_TRUE(lvPanel.DidNotLogOutPanel->isVisibleTo(&lvPanel));
    for (const QLabel* lvAbove :
         std::initializer_list<const QLabel*>{lvPanel.NameLabel, lvPanel.LastActionLabel,
                                              lvPanel.LastMethodLabel, lvPanel.CodesLabel}) {
        EXPECT_LT(lvAbove->geometry().bottom(), lvPanel.DidNotLogOutPanel->geometry().top())
            << lvAbove->objectName().toStdString() << ": " << lvAbove->text().toStdString();
    }
    EXPECT_GE(lvPanel.DidNotLogOutPanel->height(),
              lvPanel.DidNotLogOutPanel->heightForWidth(lvPanel.DidNotLogOutPanel->width()))
        << "its own text whole";
    EXPECT_LE(lvPanel.DidNotLogOutPanel->geometry().bottom(), lvPanel.height());
}

} // namespace
