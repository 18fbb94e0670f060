/*
 * Builds the kiosk's main window and joins it to the kiosk logic: widgets hand clicks to form
 * methods, and TKiosk gets the form as its view. The constructor builds the widgets; ShowSettings
 * then fills in the loaded settings, and either OpenDoor loads the register or OfferFirstImport
 * asks for one. FormShow does what must wait until the window is visible. FState is shared with
 * the rest of the program and holds callbacks into this form, set while building and cleared in
 * the destructor.
 */
#include "app/MainForm.h"
#include "app/MessageDialogs.h"
#include "app/MusicPanel.h"
#include "kiosk/Kiosk.h"

#include "app/HolidayItemDelegate.h"
#include "app/ListWidgetLines.h"
#include "app/MemberListDrawing.h"
#include "app/MemberPanel.h"
#include "app/PanelPictures.h"
#include "kiosk/Door.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/DialogCountdown.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/WindowsInfo.h"
#include "voice/MusicPlayer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The order must follow the SORT_ constants, because BuildMemberColumn finds a caption by the
// constant's value less one.
const QStringList SORT_CAPTIONS = {QStringLiteral("First"),    QStringLiteral("Last"),
                                   QStringLiteral("Action"),   QStringLiteral("Status"),
                                   QStringLiteral("Bar Code"), QStringLiteral("1st Aid"),
                                   QStringLiteral("Access")};

int Scaled(int pvDesignSize) {
    return AdjustforWindowsScaling(pvDesignSize);
}

TgxLabel* NewLabel(const QString& pvCaption, QWidget* pvParent, const QString& pvName) {
    auto* lvLabel = new TgxLabel(pvCaption, pvParent);
    lvLabel->setObjectName(pvName);
    return lvLabel;
}

TgxPanel* NewPanel(const QString& pvCaption, QWidget* pvParent, const QString& pvName) {
    auto* lvPanel = new TgxPanel(pvParent);
    lvPanel->setObjectName(pvName);
    lvPanel->setText(pvCaption);
    lvPanel->setMinimumHeight(Scaled(BUTTON_HEIGHT + 8));
    return lvPanel;
}
// A region of the window, outlined so that it reads as one even when empty.
template <typename TFrame> TFrame* Outlined(TFrame* pvFrame) {
    // The grey is set as the frame's text colour, which a plain box frame also uses for its line.
    pvFrame->setFrameShape(QFrame::Box);
    SetWidgetTextColour(pvFrame, QColor(80, 80, 80));
    return pvFrame;
}
} // namespace

// TKiosk receives this form as its view before a single widget exists. It is made first because
// the bottom bar takes its music player and the message dialogs take the kiosk itself.
TMainForm::TMainForm(TKioskState& pvState, TKioskServices& pvServices)
    : FState(pvState), FServices(pvServices),
      FKiosk(std::make_unique<TKiosk>(pvState, pvServices, static_cast<TKioskView&>(*this))) {
    setObjectName(QStringLiteral("MainForm"));
    auto* lvCentral = new QWidget(this);
    auto* lvColumns = new QVBoxLayout(lvCentral);
    lvColumns->setContentsMargins(Scaled(8), Scaled(4), Scaled(8), Scaled(4));
    // Adds itself to the central widget's layout, so that layout has to exist already.
    BuildHeading(lvCentral);

    auto* lvMiddle = new QHBoxLayout();
    // Has to come before BuildMemberPanel: it makes the list and FListLines, and the message
    // dialogs built there use both. The stretches of 5, 4 and 3 share the width, so about 1200
    // free pixels split into 500, 400 and 300.
    lvMiddle->addWidget(BuildMemberColumn(), 5);
    lvMiddle->addWidget(BuildMemberPanel(), 4);
    BuildNewsColumn(lvMiddle);
    lvColumns->addLayout(lvMiddle, 1);
    BuildTotalsBar(lvCentral);
    lvColumns->addWidget(BuildBottomBar());
    setCentralWidget(lvCentral);

    // The full-window panel of a typed search; hidden until one starts.
    KeySearchPanel1 = new QWidget(lvCentral);
    KeySearchPanel1->setObjectName(QStringLiteral("KeySearchPanel1"));
    KeySearchPanel1->hide();
    BuildCovers(lvCentral);
    // The filter sees events for the whole application, not just this window, until the destructor
    // removes it.
    qApp->installEventFilter(this);

    BuildMenus();
    ClockTimer = new QTimer(this);
    ClockTimer->setObjectName(QStringLiteral("ClockTimer"));
    ClockTimer->setInterval(1000);
    // Each tick has to be asked for again, so slow work in one tick cannot make others pile up
    // behind it.
    ClockTimer->setSingleShot(true);
    connect(ClockTimer, &QTimer::timeout, this, [this] { ClockTimerTimer(); });
    // Needs the status panel, which BuildBottomBar has made by now.
    SetScanStatus(QStringLiteral("Ready"), clWhite);
}

// FState outlives the window, and its callbacks hold a pointer to this form. They are cleared
// first, while the widgets still exist, so that a late notice or sound cannot reach a form that is
// half gone. The kiosk and the child widgets are destroyed after this body.
TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    FState.RecentSounds.OnChanged = nullptr;
    FState.Notices.Show = nullptr;
    SetCountdownChangedHandler(nullptr);
}

void TMainForm::BuildMusicList() {
    MusicPanel->BuildMusicList();
}

void TMainForm::ShowNotices(const QStringList& pvShown) {
    // The hint is added even to an empty list, but then the panel is hidden and it is not seen.
    NoticePanel->setText(pvShown.join(QLatin1Char('\n')) + QStringLiteral("\n(click to put away)"));
    NoticePanel->setVisible(!pvShown.isEmpty());
}

void TMainForm::FormShow() {
    // A window can be shown more than once, for example after being hidden; the work below belongs
    // to the first time.
    if (FShownOnce) {
        return;
    }
    FShownOnce = true;
    LoggingSystemLogMessage(QStringLiteral("gxFormScreenShow"), QStringLiteral("shown"));
    DisplayTotals();
    // Once the window is up and the event loop runs. Without a register the
    // import is offered first, and the setup follows it: two questions at
    // once would leave the setup under the offer, which holds the keyboard.
    if ((FState.uvFirstRunEver || FState.uvFirstSetupWanted) &&
        QFileInfo::exists(FState.Register.DataFilePath())) {
        // A delay of 0 queues the setup behind the events already waiting, so FormShow returns
        // before the question opens.
        QTimer::singleShot(0, this, [this] { ShowFirstRunSetup(); });
    }
}

void TMainForm::EnterKioskMode() {
    // Set before the window goes full screen, so that changeEvent guards the state from the first
    // change on.
    FKioskMode = true;
    // The whole screen, whatever size a windowed run left in the settings:
    // without a window manager nobody else would make it full screen.
    UpdatePosFromIni = false;
    // Start-up set both flags to true when it applied the stored size; left so, they could let
    // that size replace the full screen.
    UpdateSizeFromIni = false;
    NoCentred = true;
    showFullScreen();
    // Sizes the window by hand as well, since there may be no window manager to carry out the
    // request.
    if (const QScreen* lvScreen = QGuiApplication::primaryScreen()) {
        setGeometry(lvScreen->geometry());
    }
    LoggingSystemLogMessage(QStringLiteral("Startup"), QStringLiteral("Kiosk mode: full screen"));
}

void TMainForm::changeEvent(QEvent* pvEvent) {
    // A kiosk's window goes back to full screen whatever else asked.
    if (FKioskMode && pvEvent->type() == QEvent::WindowStateChange &&
        !(windowState() & Qt::WindowFullScreen)) {
        // Put off until the event loop runs again, so that the state is not changed from inside
        // the event that reports a change.
        QTimer::singleShot(0, this, [this] {
            // Checked again because the program may have begun to end in between, and a closing
            // window should not be brought back.
            if (FKioskMode && !FEnding) {
                showFullScreen();
            }
        });
        return;
    }
    TgxFormScreen::changeEvent(pvEvent);
}

void TMainForm::ShowFirstRunSetup() {
    if (FEnding) {
        return; // the import of a new installation is restarting the kiosk
    }
    // The setup opens once this message has been answered.
    PopupOk(QStringLiteral("First run ... click \"OK\" to set system settings"), nullptr,
            FState.Settings.uvSoundAwaitingReply);
    SystemSetup(false);
}

// Pushes the loaded settings into widgets that the constructor left empty or hidden, so it must
// run after the load.
void TMainForm::ShowSettings(const QString& pvInformationLine) {
    const TSettings& lvSettings = FState.Settings;
    SetRecentSoundRows(lvSettings.uvRecentSoundsNumber);
    // The first-aid button follows its own setting; the access button needs an access file name.
    SetSortButtonsVisible(lvSettings.uvUseFirstAid, !lvSettings.uvAccessFilename.isEmpty());
    SetSearchLabelVisible(lvSettings.uvUseProgressiveSearch);
    ApplyColours();
    QString lvShedImage = lvSettings.uvShedImage;
    // The name is tried as written first, then inside the home folder: with the home "/data/",
    // "shed.png" becomes "/data/shed.png". An empty setting leads to the home folder itself, which
    // is not a file, so it is logged as missing too.
    if (!QFileInfo(lvShedImage).isFile()) {
        lvShedImage = FState.uvHomeDir + lvSettings.uvShedImage;
    }
    if (QFileInfo(lvShedImage).isFile()) {
        SetShedImage(lvShedImage);
    } else {
        LoggingSystemLogMessage(QStringLiteral("Startup"),
                                QStringLiteral("=== ERROR Missing file: ") + lvShedImage);
    }
    SetInformationLine(pvInformationLine);
    SetTitle(lvSettings.uvShedName);
}

// Opens the kiosk for use once a register file exists. The register is loaded first, because the
// warning, the sorted list and the access file depend on it, and the clock starts only after the
// list is ready.
void TMainForm::OpenDoor() {
    FKiosk->LoadRegister();
    ShowRegisterWarning();
    SortMemberListClick(SORT_FIRST_NAME);
    BuildMusicList();
    StartClock();
    StartupTasksOnceShown();
    ReturnFocus();
    setWindowTitle(FState.Settings.uvShedName + QString(14, QLatin1Char(' ')) +
                   GetProgramBuildString(false, false));
    FKiosk->WriteAccessFile();
}

void TMainForm::OfferFirstImport(bool pvFirstRun) {
    // Once the window is up: the offer is made over the door, and the restart
    // the import ends with can end this program.
    QTimer::singleShot(0, this, [this, pvFirstRun] {
        PopupOk(QStringLiteral("No member data file found - click \"Ok\" to import"), nullptr,
                QString());
        // The setup below waits until the import has returned. ShowFirstRunSetup then does nothing
        // if the import has begun to end the program.
        SyncClick();
        // FormShow leaves the setup out when there is no register file, so the first run asks for
        // it here, and just once.
        if (pvFirstRun) {
            ShowFirstRunSetup();
        }
    });
}

void TMainForm::BuildHeading(QWidget* pvParent) {
    auto* lvHeading = new QWidget(pvParent);
    lvHeading->setObjectName(QStringLiteral("HeadingPanel"));
    auto* lvRow = new QHBoxLayout(lvHeading);
    lvRow->setContentsMargins(0, 0, 0, 0);
    ShedImage = new QLabel(lvHeading);
    ShedImage->setObjectName(QStringLiteral("ShedImage"));
    ShedImage->setFixedSize(Scaled(75), Scaled(75));
    // The picture is stretched to the square, so one that is not square looks distorted.
    ShedImage->setScaledContents(true);
    lvRow->addWidget(ShedImage);

    // The second title sits a little lower and to the right, as a shadow.
    auto* lvTitles = new QWidget(lvHeading);
    lvTitles->setMinimumHeight(Scaled(60));
    // Made before TitleLabel1 because later siblings are drawn on top: the shadow has to lie under
    // the title.
    TitleLabel2 = NewLabel(QString(), lvTitles, QStringLiteral("TitleLabel2"));
    TitleLabel1 = NewLabel(QString(), lvTitles, QStringLiteral("TitleLabel1"));
    for (TgxLabel* lvTitle : {TitleLabel1, TitleLabel2}) {
        lvTitle->setTextFormat(Qt::PlainText); // the shed's name as written
        QFont lvFont = lvTitle->font();
        lvFont.setPointSize(26);
        lvFont.setBold(true);
        lvTitle->setFont(lvFont);
    }
    SetWidgetTextColour(TitleLabel2, QColor(64, 64, 64));
    TitleLabel1->move(Scaled(10), Scaled(4));
    // Three units right of and below the title. Neither label is in a layout, so these positions
    // hold.
    TitleLabel2->move(Scaled(13), Scaled(7));
    lvRow->addWidget(lvTitles, 1);
    TimeLabel = NewLabel(QString(), lvHeading, QStringLiteral("TimeLabel"));
    TimeLabel->SetFontIncrease(4);
    lvRow->addWidget(TimeLabel);
    pvParent->layout()->addWidget(lvHeading);

    auto* lvTopBar = new QHBoxLayout();
    // The day's officers: a picture and a red caption on white each.
    auto lvOfficer = [&](const QString& pvName, const QPixmap& pvPicture, int pvWidth,
                         QLabel*& pvImage) {
        // The picture's pointer goes back through a reference to the caller's member, and the
        // label is the return value, so one call fills both fields.
        pvImage = new QLabel(pvParent);
        pvImage->setObjectName(pvName + QStringLiteral("Image"));
        pvImage->setPixmap(pvPicture);
        pvImage->setScaledContents(true);
        pvImage->setFixedSize(Scaled(40), Scaled(40));
        TgxLabel* lvLabel = NewLabel(QString(), pvParent, pvName + QStringLiteral("Label"));
        lvLabel->setTextFormat(Qt::PlainText); // the officer's name as written
        lvLabel->setFixedSize(Scaled(pvWidth), Scaled(50));
        QFont lvFont(QStringLiteral("Tahoma"));
        lvFont.setPixelSize(Scaled(21));
        lvLabel->setFont(lvFont);
        // A deep red: the brighter one reads at only 4:1 on the white.
        SetWidgetColours(lvLabel, NamedColour(clWhite), QColor(0xC0, 0, 0));
        lvTopBar->addWidget(pvImage);
        lvTopBar->addWidget(lvLabel);
        return lvLabel;
    };
    CoordinatorLabel =
        lvOfficer(QStringLiteral("Coordinator"), CoordinatorPicture(), 378, CoordinatorImage);
    lvTopBar->addSpacing(Scaled(20));
    FirstAidLabel = lvOfficer(QStringLiteral("FirstAid"), FirstAidPicture(), 363, FirstAidImage);
    EvacuationButton = new TgxButton(QStringLiteral("&Evacuation"), pvParent);
    EvacuationButton->setObjectName(QStringLiteral("EvacuationButton"));
    // Keeps the focus where it was, so that a Space or Enter typed at the door cannot press this
    // button.
    EvacuationButton->setFocusPolicy(Qt::NoFocus);
    connect(EvacuationButton, &QPushButton::clicked, this, [this] { EvacuationButtonClick(); });
    lvTopBar->addStretch(1);
    lvTopBar->addWidget(EvacuationButton);
    // The cast is not checked: whoever calls this must give the parent a vertical box layout.
    static_cast<QVBoxLayout*>(pvParent->layout())->addLayout(lvTopBar);
}

void TMainForm::BuildNewsColumn(QBoxLayout* pvRow) {
    auto* lvColumn = new QVBoxLayout();
    // What the kiosk noticed on its own: shown without stopping the door's
    // work, until a click puts it away. It takes its room from the news, whose
    // height gives way, so the window still fits the smallest kiosk screen.
    NoticePanel = NewPanel(QString(), this, QStringLiteral("NoticePanel"));
    NoticePanel->setWordWrap(true);
    NoticePanel->setTextFormat(Qt::PlainText);
    NoticePanel->setStyleSheet(
        QStringLiteral("background: yellow; color: black; border: 3px solid red; padding: 2px"));
    // Puts away the stored notices rather than just hiding the panel, which would show them again
    // at the next change.
    NoticePanel->OnClick = [this] { FState.Notices.DismissAll(); };
    NoticePanel->hide();
    lvColumn->addWidget(NoticePanel);
    // Set only after the panel exists, because ShowNotices writes to it.
    FState.Notices.Show = [this](const QStringList& pvShown) { ShowNotices(pvShown); };
    NewsPanel = Outlined(new QFrame(this));
    NewsPanel->setObjectName(QStringLiteral("NewsPanel"));
    NewsPanel->setMinimumWidth(Scaled(200));
    auto* lvNews = new QVBoxLayout(NewsPanel);
    lvNews->setContentsMargins(Scaled(2), Scaled(2), Scaled(2), Scaled(2));
    NewsHeaderPanel =
        NewPanel(QStringLiteral("NEWS"), NewsPanel, QStringLiteral("NewsHeaderPanel"));
    NewsHeaderPanel->setAlignment(Qt::AlignCenter);
    NewsHeaderPanel->OnClick = [this] { NewsHeaderPanelClick(); };
    SetWidgetColours(NewsHeaderPanel, NamedColour(clYellow), NamedColour(clBlack));
    // A layout inside the header lays the overflow warning over the panel at the left, while
    // "NEWS" stays centred as the panel's own text.
    auto* lvHeader = new QHBoxLayout(NewsHeaderPanel);
    lvHeader->setContentsMargins(Scaled(4), 0, Scaled(4), 0);
    NewsOverflowedLabel = new QLabel(QStringLiteral("News display overflowed!"), NewsHeaderPanel);
    NewsOverflowedLabel->setObjectName(QStringLiteral("NewsOverflowedLabel"));
    SetWidgetColours(NewsOverflowedLabel, NamedColour(clYellow), NamedColour(clRed));
    NewsOverflowedLabel->hide();
    lvHeader->addWidget(NewsOverflowedLabel);
    lvHeader->addStretch(1);
    lvNews->addWidget(NewsHeaderPanel);
    NewsRichEdit = new QTextEdit(NewsPanel);
    NewsRichEdit->setObjectName(QStringLiteral("NewsRichEdit"));
    NewsRichEdit->setReadOnly(true);
    // Reading or scrolling the news does not take the keyboard away from the door.
    NewsRichEdit->setFocusPolicy(Qt::NoFocus);
    NewsRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Plain news reads white on the dark board; the markup colours the rest.
    SetWidgetTextColour(NewsRichEdit, NamedColour(clWhite));
    lvNews->addWidget(NewsRichEdit, 1);
    // The news is the stretching item of the column, so it gives up height when a notice appears
    // above it.
    lvColumn->addWidget(NewsPanel, 1);
    BuildRollbackPanel(lvColumn);
    HolidaysComboBox = new QComboBox(this);
    HolidaysComboBox->setObjectName(QStringLiteral("HolidaysComboBox"));
    HolidaysComboBox->setFocusPolicy(Qt::NoFocus);
    // The combo box does not take ownership of a delegate; making it the parent gets the delegate
    // deleted with it.
    HolidaysComboBox->setItemDelegate(new THolidayItemDelegate(HolidaysComboBox, FState));
    // Uses the delegate's own background, so space the lines do not cover has the same grey.
    HolidaysComboBox->view()->setStyleSheet(
        QStringLiteral("border: 2px solid white; background: %1")
            .arg(HOLIDAY_LIST_BACKGROUND.name()));
    // The heading carries no member number, which the delegate reads as member 0.
    HolidaysComboBox->addItem(HOLIDAYS_HEADING);
    // This signal comes from a user's choice and not from code that sets the index, so refilling
    // the list does not act like a click.
    connect(HolidaysComboBox, &QComboBox::activated, this, [this] { HolidaysComboBoxClick(); });
    lvColumn->addWidget(HolidaysComboBox);
    pvRow->addLayout(lvColumn, 3);
}

QWidget* TMainForm::BuildMemberColumn() {
    auto* lvColumn = new QWidget(this);
    auto* lvLayout = new QVBoxLayout(lvColumn);
    lvLayout->setContentsMargins(0, 0, 0, 0);
    auto* lvButtons = new QHBoxLayout();
    for (int lvOption = SORT_FIRST_NAME; lvOption <= SORT_ACCESS; ++lvOption) {
        // The constants are walked as a run of whole numbers. A new sort order has to extend that
        // run and add a caption in the same place.
        auto* lvButton = new TgxButton(SORT_CAPTIONS.at(lvOption - 1), lvColumn);
        lvButton->setObjectName(QStringLiteral("SortButton") + QString::number(lvOption));
        lvButton->setFocusPolicy(Qt::NoFocus);
        lvButton->setMinimumWidth(Scaled(60));
        lvButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The number is captured by value, so each button keeps its own; a reference would point
        // at the loop variable after it has gone.
        connect(lvButton, &QPushButton::clicked, this,
                [this, lvOption] { SortMemberListClick(lvOption); });
        lvButtons->addWidget(lvButton);
        SortButtons.append(lvButton);
    }
    HideUnfinancialCheckBox = new QCheckBox(QStringLiteral("Hide Unfinancial"), lvColumn);
    HideUnfinancialCheckBox->setObjectName(QStringLiteral("HideUnfinancialCheckBox"));
    // Ticked before the click is connected, and that signal comes from clicks alone, so the
    // default does not start a refill of the list.
    HideUnfinancialCheckBox->setChecked(true);
    HideUnfinancialCheckBox->setFocusPolicy(Qt::NoFocus);
    SetCheckBoxOnWhite(HideUnfinancialCheckBox);
    connect(HideUnfinancialCheckBox, &QCheckBox::clicked, this,
            [this] { HideUnfinancialCheckBoxClick(); });
    lvButtons->addStretch(1);
    lvLayout->addLayout(lvButtons);

    auto* lvSearchRow = new QHBoxLayout();
    SearchLabel = NewLabel(SEARCH_LABEL_CAPTION, lvColumn, QStringLiteral("SearchLabel"));
    SearchLabel->hide();
    lvSearchRow->addWidget(SearchLabel, 1);
    lvSearchRow->addWidget(HideUnfinancialCheckBox);
    lvLayout->addLayout(lvSearchRow);
    MembersListBox = new TgxListBox(lvColumn);
    MembersListBox->setObjectName(QStringLiteral("MembersListBox"));
    // Wraps the list by reference, so what it reports follows the list as lines are added or
    // removed.
    FListLines = std::make_unique<TListWidgetLines>(*MembersListBox);
    DrawMemberLines(MembersListBox, FState.Settings);
    connect(MembersListBox, &QListWidget::itemClicked, this, [this] {
        // An enlarged photo is made small again before the panel changes to the clicked member.
        ShrinkMemberImage();
        DisplayMember(-1);
    });
    lvLayout->addWidget(MembersListBox, 1);

    return lvColumn;
}

void TMainForm::BuildTotalsBar(QWidget* pvParent) {
    auto* lvTotals = new QHBoxLayout();
    lvTotals->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        // Object names count from 1 while the list counts from 0: TotalsLabels[0] is
        // "TotalsLabel1" and the last is "TotalsLabel8".
        TgxLabel* lvLabel =
            NewLabel(QString(), pvParent, QStringLiteral("TotalsLabel%1").arg(i + 1));
        TotalsLabels.append(lvLabel);
        lvTotals->addWidget(lvLabel);
    }
    lvTotals->addStretch(1);
    // As in BuildHeading, the parent's layout has to be a vertical box, for the cast does not
    // check it.
    auto* lvLayout = static_cast<QVBoxLayout*>(pvParent->layout());
    lvLayout->addLayout(lvTotals);
    InformationLabel = NewLabel(QString(), pvParent, QStringLiteral("InformationLabel"));
    lvLayout->addWidget(InformationLabel);
    // Lasting red lines, shown while what they say holds.
    auto lvWarningLine = [&](const QString& pvText, const QString& pvName) {
        TgxLabel* lvLine = NewLabel(pvText, pvParent, pvName);
        // Wrapping lets a long warning grow in height instead of widening the window.
        lvLine->setWordWrap(true);
        SetWidgetColours(lvLine, NamedColour(clRed), NamedColour(clWhite));
        lvLine->hide();
        lvLayout->addWidget(lvLine);
        return lvLine;
    };
    RegisterWarningLabel =
        lvWarningLine(REGISTER_NOT_SAVED, QStringLiteral("RegisterWarningLabel"));
    LogWarningLabel = lvWarningLine(QString(), QStringLiteral("LogWarningLabel"));
}

// Connects the member panel's callbacks to this form and makes the message dialogs. It needs the
// kiosk, the member list and FListLines, so BuildMemberColumn has to run first.
QWidget* TMainForm::BuildMemberPanel() {
    MemberPanel = Outlined(new TMemberPanel(this));
    MemberPanel->setObjectName(QStringLiteral("MemberPanel"));
    // Two pointers to one widget: hiding or moving it through either changes both.
    MemberInfoPanel = MemberPanel;
    MemberPhotoImage = MemberPanel->MemberPhotoImage;
    MemberPanel->OnLogIn = [this] { LogInButtonClick(); };
    MemberPanel->OnLogOut = [this] { LogOutButtonClick(); };
    MemberPanel->OnFix = [this] { DidNotLogOutButtonClick(); };
    MemberPanel->OnHistory = [this] { LogHistoryButtonClick(); };
    MemberPanel->OnPhotoClick = [this] { MemberPhotoImageClick(); };
    MemberPanel->OnSoundLabel = [this](const QString& pvCaption) { SoundLabelClick(pvCaption); };
    MemberPanel->OnTeaSetup = [this] { SetupPrePaidTeaLabelClick(); };
    MemberPanel->OnTeaExtend = [this] { ExtendPrePaidTeaLabelClick(); };
    MemberPanel->OnSetupHolidays = [this] { SetupHolidaysLabelClick(); };
    MemberPanel->OnRoleClick = [this](QCheckBox* pvBox) { CoordinatorCheckBoxClick(pvBox); };
    // The message dialogs, each for the member shown, then the panel again.
    FMessages = std::make_unique<TMessageDialogs>(*FKiosk, FState.Settings, *FListLines, [this] {
        QStringList lvNames;
        for (int lvLine = 0; lvLine < MembersListBox->count(); ++lvLine) {
            lvNames.append(MembersListBox->item(lvLine)->text().section(MEMBER_LIST_FIELD, 0, 0));
        }
        return lvNames;
    });
    auto lvMessages = [this](void (TMessageDialogs::*pvShow)(int)) {
        const int lvMember = SelectedMember();
        // With no member chosen the click does nothing, and a search under way is left alone.
        if (lvMember < 1) {
            return;
        }
        // The member's number is read before this, so clearing the search cannot change whom the
        // dialog is for.
        ClearProgressiveSearch();
        (FMessages.get()->*pvShow)(lvMember);
        DisplayMember(-1);
    };
    // The helper is copied into each callback, since the local one ends with this method; what it
    // captures is the form pointer.
    MemberPanel->OnLeaveMessage = [lvMessages] { lvMessages(&TMessageDialogs::LeaveMessage); };
    MemberPanel->OnMessagesTo = [lvMessages] { lvMessages(&TMessageDialogs::ShowMessagesTo); };
    MemberPanel->OnMessagesFrom = [lvMessages] { lvMessages(&TMessageDialogs::ShowMessagesFrom); };
    // Shown with its first member: an empty door shows no half-drawn panel,
    // and keeps its place for it.
    QSizePolicy lvKeepPlace = MemberPanel->sizePolicy();
    // A hidden widget normally gives its space to its neighbours, and the columns would jump when
    // the first member is shown.
    lvKeepPlace.setRetainSizeWhenHidden(true);
    MemberPanel->setSizePolicy(lvKeepPlace);
    MemberPanel->hide();
    return MemberPanel;
}

QWidget* TMainForm::BuildBottomBar() {
    auto* lvBar = new QWidget(this);
    auto* lvRow = new QHBoxLayout(lvBar);
    lvRow->setContentsMargins(0, 0, 0, 0);
    ShutdownPanel = NewPanel(QStringLiteral("Shutdown"), lvBar, QStringLiteral("ShutdownPanel"));
    ShutdownPanel->setMinimumWidth(Scaled(110));
    ShutdownPanel->setStyleSheet(QStringLiteral("background: yellow; color: black"));
    ShutdownPanel->OnClick = [this] { ShutdownPanelClick(); };
    lvRow->addWidget(ShutdownPanel);
    UserInputPanel = NewPanel(QString(), lvBar, QStringLiteral("UserInputPanel"));
    UserInputPanel->setMinimumWidth(Scaled(110));
    UserInputPanel->OnClick = [this] { UserInputPanelClick(); };
    SetWidgetColours(UserInputPanel, NamedColour(clSilver), NamedColour(clBlack));
    lvRow->addWidget(UserInputPanel);
    lvRow->addWidget(
        NewLabel(QStringLiteral("Recent Speech"), lvBar, QStringLiteral("RecentSpeechLabel")));
    RecentSoundComboBox = new QComboBox(lvBar);
    RecentSoundComboBox->setObjectName(QStringLiteral("RecentSoundComboBox"));
    RecentSoundComboBox->setMinimumWidth(Scaled(350));
    RecentSoundComboBox->setFocusPolicy(Qt::NoFocus);
    lvRow->addWidget(RecentSoundComboBox);
    // The speech history calls this on each change, so the combo box must exist first. The
    // destructor takes the callback away.
    FState.RecentSounds.OnChanged = [this] { ShowRecentSounds(); };
    // ShowRecentSounds sets the index from code, which does not raise this signal, so a new line
    // is not taken for a user's choice.
    connect(RecentSoundComboBox, &QComboBox::activated, this,
            [this] { RecentSoundComboBoxClick(); });
    MusicPanel = new TMusicPanel(FKiosk->Music(), FState.Settings, lvBar);
    // Using the music controls ends a typed search and gives the keyboard back to the door.
    MusicPanel->OnDone = [this] {
        ClearProgressiveSearch();
        ReturnFocus();
    };
    lvRow->addWidget(MusicPanel);
    lvRow->addStretch(1);
    ScanStatusPanel = NewPanel(QString(), lvBar, QStringLiteral("ScanStatusPanel"));
    ScanStatusPanel->setMinimumWidth(Scaled(220));
    // A long status ("Cannot process bar code, user input in progress") takes
    // two lines rather than being cut.
    ScanStatusPanel->setWordWrap(true);
    // Room for two lines of text and 4 pixels more: a line spacing of 17 gives 38. It replaces the
    // minimum that NewPanel set.
    ScanStatusPanel->setMinimumHeight(ScanStatusPanel->fontMetrics().lineSpacing() * 2 + 4);
    lvRow->addWidget(ScanStatusPanel);
    return lvBar;
}

void TMainForm::BuildMenus() {
    QMenu* lvFile = menuBar()->addMenu(QStringLiteral("&File"));
    // Leaves through close(), so the menu takes the same path as closing the window by other
    // means.
    lvFile->addAction(QStringLiteral("E&xit"), this, [this] { close(); });
    QMenu* lvTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    lvTools->addAction(QStringLiteral("Set Voice"), this, [this] { SetVoiceClick(); })
        ->setObjectName(QStringLiteral("SetVoiceMenu"));
    lvTools
        ->addAction(QStringLiteral("Validate in/out"), this, [this] { ValidateInOutMenuClick(); })
        ->setObjectName(QStringLiteral("ValidateInOutMenu"));
    lvTools->addAction(QStringLiteral("Set Unfinancial"), this, [this] { SetUnfinancialClick(); })
        ->setObjectName(QStringLiteral("SetUnfinancialMenu"));
    lvTools->addAction(QStringLiteral("Check Dup Codes"), this, [this] { CheckDupCodesClick(); })
        ->setObjectName(QStringLiteral("CheckDupCodesMenu"));
    QMenu* lvGod = lvTools->addMenu(QStringLiteral("GOD Commands"));
    // The same handler serves "Add New Member" in the menu bar; the argument is false here for
    // editing and true there for adding.
    LowLevelEditMenu = lvGod->addAction(QStringLiteral("Low Level Edit"), this,
                                        [this] { LowLevelEditClick(false); });
    LowLevelEditMenu->setObjectName(QStringLiteral("LowLevelEditMenu"));
    lvGod->addAction(QStringLiteral("System Setup"), this, [this] { SystemSetupClick(); })
        ->setObjectName(QStringLiteral("SystemSetupMenu"));
    // Both start disabled; only leaving the rollback view enables "Rollback".
    RollbackMenu = lvGod->addAction(QStringLiteral("Rollback"), this, [this] { RollbackClick(); });
    RollbackMenu->setObjectName(QStringLiteral("RollbackMenu"));
    RollbackMenu->setEnabled(false);
    ArchiveMenu = lvGod->addAction(QStringLiteral("Archive"), this, [this] { ArchiveClick(); });
    ArchiveMenu->setObjectName(QStringLiteral("ArchiveMenu"));
    ArchiveMenu->setEnabled(false);
    lvTools->addAction(QStringLiteral("Sync CSV"), this, [this] { SyncClick(); })
        ->setObjectName(QStringLiteral("SyncCSVMenu"));
    ImportNewsMenu =
        lvTools->addAction(QStringLiteral("Import News"), this, [this] { ImportClick(); });
    ImportNewsMenu->setObjectName(QStringLiteral("ImportNewsMenu"));
    QMenu* lvPhotos = menuBar()->addMenu(QStringLiteral("Member Photos"));
    lvPhotos
        ->addAction(QStringLiteral("Allocate Photo"), this, [this] { AllocateMemberPhotoClick(); })
        ->setObjectName(QStringLiteral("AllocatePhotoMenu"));
    lvPhotos->addAction(QStringLiteral("Export Photo"), this, [this] { ExportPhotoButtonClick(); })
        ->setObjectName(QStringLiteral("ExportPhotoMenu"));
    menuBar()
        ->addAction(QStringLiteral("Add New Member"), this, [this] { LowLevelEditClick(true); })
        ->setObjectName(QStringLiteral("AddNewMemberMenu"));
    menuBar()
        ->addAction(QStringLiteral("Print Reports"), this, [this] { PrintClick(); })
        ->setObjectName(QStringLiteral("PrintMenu"));
}

// Rebuilds the whole drop-down from the speech history whenever that changes. The selection is set
// last, because clearing and filling the box move its index; a value of -1 leaves nothing
// selected.
void TMainForm::ShowRecentSounds() {
    const TRecentSpeech& lvRecent = FState.RecentSounds;
    // An open drop-down is closed before its lines change under it.
    RecentSoundComboBox->hidePopup();
    RecentSoundComboBox->clear();
    RecentSoundComboBox->addItems(lvRecent.Lines);
    RecentSoundComboBox->setCurrentIndex(lvRecent.Selected);
}

void TMainForm::SetRecentSoundRows(int pvRows) {
    // Limits how many lines the open drop-down shows before it scrolls, not how many it holds. A
    // setting of 0 or less is raised to 1, so the list can still be opened and read.
    RecentSoundComboBox->setMaxVisibleItems(qMax(1, pvRows));
}
