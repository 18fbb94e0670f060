#include "app/MemberPanel.h"

#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "support/WindowsInfo.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {
int S(int pvDesignSize) {
    return AdjustforWindowsScaling(pvDesignSize);
}

const QString MISSED_LOG_OUT =
    QStringLiteral("You did not log out on your previous day ... you need to log out before you "
                   "can log in - click \"Fix\" below to correct the missed log out, then restart "
                   "your log in.");

} // namespace

QPixmap TMemberPanel::BlankMemberPicture() {
    QPixmap lvPicture(150, 190);
    lvPicture.fill(QColor(60, 60, 60));
    QPainter lvPainter(&lvPicture);
    lvPainter.setRenderHint(QPainter::Antialiasing);
    lvPainter.setPen(Qt::NoPen);
    lvPainter.setBrush(QColor(140, 140, 140));
    lvPainter.drawEllipse(45, 30, 60, 75);
    lvPainter.drawRoundedRect(20, 120, 110, 90, 40, 40);
    return lvPicture;
}

TMemberPanel::TMemberPanel(QWidget* pvParent) : QFrame(pvParent) {
    setObjectName(QStringLiteral("MemberInfoPanel"));
    setMinimumSize(S(410), S(380));
    auto lvLabel = [this](const QString& pvName, int pvTop) {
        auto* lvNew = new TgxLabel(this);
        lvNew->setObjectName(pvName);
        lvNew->move(S(14), S(pvTop));
        lvNew->resize(S(pvTop < 216 ? 262 : 384), S(20));
        return lvNew;
    };
    TopEdge = new TgxPanel(this);
    TopEdge->setGeometry(0, 0, S(410), S(22));
    BottomEdge = new TgxPanel(this);
    BottomEdge->setGeometry(0, S(358), S(410), S(22));
    LeftEdge = new QWidget(this);
    LeftEdge->setGeometry(0, S(22), S(6), S(336));
    RightEdge = new QWidget(this);
    RightEdge->setGeometry(S(404), S(22), S(6), S(336));
    for (TgxPanel* lvEdge : {TopEdge, BottomEdge}) {
        lvEdge->setCursor(Qt::ArrowCursor);
    }

    NameLabel = new TgxPanel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setGeometry(S(12), S(28), S(264), S(30));
    NameLabel->setCursor(Qt::ArrowCursor);
    QFont lvBold = NameLabel->font();
    lvBold.setBold(true);
    NameLabel->setFont(lvBold);
    LastActionLabel = lvLabel(QStringLiteral("LastActionLabel"), 64);
    LastMethodLabel = lvLabel(QStringLiteral("LastMethodLabel"), 84);
    CodesLabel = lvLabel(QStringLiteral("CodesLabel"), 104);
    TeaDaysLabel = lvLabel(QStringLiteral("TeaDaysLabel"), 134);
    HolidaysLabel = lvLabel(QStringLiteral("HolidaysLabel"), 154);
    WelcomeLabel2 = lvLabel(QStringLiteral("WelcomeLabel2"), 184);
    GoodbyeLabel2 = lvLabel(QStringLiteral("GoodbyeLabel2"), 204);
    VoiceLabel2 = lvLabel(QStringLiteral("VoiceLabel2"), 224);
    AccessLabel = lvLabel(QStringLiteral("AccessLabel"), 254);
    AccessLabel->setAutoFillBackground(true);
    LogHistoryLabel = lvLabel(QStringLiteral("LogHistoryLabel"), 280);
    LogHistoryLabel->setText(QStringLiteral("Log in/out History"));
    QFont lvLink = LogHistoryLabel->font();
    lvLink.setUnderline(true);
    LogHistoryLabel->setFont(lvLink);
    LogHistoryLabel->setCursor(Qt::PointingHandCursor);
    for (TgxLabel* lvClickable : {WelcomeLabel2, GoodbyeLabel2, VoiceLabel2, LogHistoryLabel}) {
        lvClickable->installEventFilter(this);
    }

    LogInButton = new TgxButton(QStringLiteral("Log in"), this);
    LogInButton->setObjectName(QStringLiteral("LogInButton"));
    LogInButton->setGeometry(S(14), S(312), S(110), S(34));
    LogOutButton = new TgxButton(QStringLiteral("Log out"), this);
    LogOutButton->setObjectName(QStringLiteral("LogOutButton"));
    LogOutButton->setGeometry(S(134), S(312), S(110), S(34));
    for (TgxButton* lvButton : {LogInButton, LogOutButton}) {
        lvButton->setFocusPolicy(Qt::NoFocus);
    }
    connect(LogInButton, &QPushButton::clicked, this, [this] { OnLogIn ? OnLogIn() : void(); });
    connect(LogOutButton, &QPushButton::clicked, this, [this] { OnLogOut ? OnLogOut() : void(); });

    MemberPhotoImage = new QLabel(this);
    MemberPhotoImage->setObjectName(QStringLiteral("MemberPhotoImage"));
    MemberPhotoImage->setScaledContents(true);
    MemberPhotoImage->setGeometry(S(284), S(28), S(114), S(146));
    MemberPhotoImage->installEventFilter(this);
    FPhotoPlace = MemberPhotoImage->geometry();

    DidNotLogOutPanel = new TgxPanel(this);
    DidNotLogOutPanel->setObjectName(QStringLiteral("DidNotLogOutPanel"));
    DidNotLogOutPanel->setGeometry(S(6), S(130), S(398), S(228));
    DidNotLogOutPanel->setWordWrap(true);
    DidNotLogOutPanel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    DidNotLogOutPanel->setContentsMargins(S(10), S(10), S(10), S(10));
    DidNotLogOutPanel->setText(MISSED_LOG_OUT);
    DidNotLogOutPanel->setCursor(Qt::ArrowCursor);
    SetWidgetColours(DidNotLogOutPanel, QColor(255, 255, 160), Qt::black);
    FixButton = new TgxButton(QStringLiteral("Fix"), DidNotLogOutPanel);
    FixButton->setObjectName(QStringLiteral("FixButton"));
    FixButton->setGeometry(S(149), S(150), S(100), S(34));
    FixButton->setFocusPolicy(Qt::NoFocus);
    connect(FixButton, &QPushButton::clicked, this, [this] { OnFix ? OnFix() : void(); });
    DidNotLogOutPanel->hide();

    // Texts wrap rather than being cut off; Reflow makes room for them.
    for (QLabel* lvText : std::initializer_list<QLabel*>{
             NameLabel, LastActionLabel, LastMethodLabel, CodesLabel, TeaDaysLabel, HolidaysLabel,
             WelcomeLabel2, GoodbyeLabel2, VoiceLabel2, AccessLabel}) {
        lvText->setWordWrap(true);
    }
    FRows = {{NameLabel, 28, 30},      {LastActionLabel, 64, 20},  {LastMethodLabel, 84, 20},
             {CodesLabel, 104, 20},    {TeaDaysLabel, 134, 20},    {HolidaysLabel, 154, 20},
             {WelcomeLabel2, 184, 20}, {GoodbyeLabel2, 204, 20},   {VoiceLabel2, 224, 20},
             {AccessLabel, 254, 20},   {LogHistoryLabel, 280, 20}, {LogInButton, 312, 34},
             {LogOutButton, 312, 34}};
}

void TMemberPanel::Show(const TMemberView& pvView) {
    show();
    for (QWidget* lvChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        lvChild->setEnabled(true);
    }
    NameLabel->setText(pvView.Name);
    SetWidgetColours(NameLabel, TColorToQColor(pvView.NameBoxColour), Qt::black);
    LastActionLabel->setText(pvView.LastAction);
    LastMethodLabel->setText(pvView.LastMethod);
    CodesLabel->setText(pvView.Codes);
    TeaDaysLabel->setVisible(pvView.TeaVisible);
    TeaDaysLabel->setText(pvView.TeaDays);
    const QColor lvEdge = TColorToQColor(pvView.EdgeColour);
    for (QWidget* lvSide : {static_cast<QWidget*>(TopEdge), LeftEdge, RightEdge}) {
        SetWidgetColours(lvSide, lvEdge, Qt::black);
    }
    TopEdge->setText(pvView.TopCaption);
    SetWidgetColours(BottomEdge,
                     pvView.BottomColour ? TColorToQColor(*pvView.BottomColour)
                                         : palette().color(QPalette::Button),
                     pvView.BottomColour ? Qt::black : palette().color(QPalette::ButtonText));
    BottomEdge->setText(pvView.BottomCaption);
    DidNotLogOutPanel->setVisible(pvView.MissedLogOut);
    if (pvView.MissedLogOut) {
        DidNotLogOutPanel->raise();
    }
    LogInButton->setEnabled(pvView.LogInEnabled);
    LogOutButton->setEnabled(pvView.LogOutEnabled);
    HolidaysLabel->setText(pvView.HolidayLine);
    WelcomeLabel2->setText(pvView.Welcome);
    GoodbyeLabel2->setText(pvView.Goodbye);
    VoiceLabel2->setText(pvView.VoiceName);
    if (pvView.PhotoPath.isEmpty()) {
        ShrinkPhoto();
        MemberPhotoImage->setPixmap(BlankMemberPicture());
    } else {
        MemberPhotoImage->setPixmap(QPixmap(pvView.PhotoPath));
    }
    AccessLabel->setVisible(pvView.AccessVisible || pvView.AccessText.isEmpty());
    AccessLabel->setText(pvView.AccessText);
    if (pvView.AccessColour) {
        SetWidgetColours(AccessLabel, TColorToQColor(*pvView.AccessColour),
                         TColorToQColor(pvView.AccessTextColour));
    }
    SetEnabledAfterStatus(pvView);
    Reflow();
}

void TMemberPanel::Reflow() {
    // Each row at its designed place, moved down by what the rows above it
    // needed beyond their designed height to show their text whole.
    int lvExtra = 0;
    int lvRowTop = -1;
    int lvRowExtra = 0;
    for (const TPanelRow& lvRow : FRows) {
        if (lvRow.Top != lvRowTop) {
            lvExtra += lvRowExtra;
            lvRowExtra = 0;
            lvRowTop = lvRow.Top;
        }
        QWidget* lvWidget = lvRow.Widget;
        int lvHeight = S(lvRow.Height);
        if (auto* lvLabel = qobject_cast<QLabel*>(lvWidget); lvLabel && lvLabel->wordWrap()) {
            lvHeight = qMax(lvHeight, lvLabel->heightForWidth(lvLabel->width()));
        }
        lvWidget->setGeometry(lvWidget->x(), S(lvRow.Top) + lvExtra, lvWidget->width(), lvHeight);
        lvRowExtra = qMax(lvRowExtra, lvHeight - S(lvRow.Height));
    }
    lvExtra += lvRowExtra;
    BottomEdge->move(0, S(358) + lvExtra);
    LeftEdge->resize(LeftEdge->width(), S(336) + lvExtra);
    RightEdge->resize(RightEdge->width(), S(336) + lvExtra);
    DidNotLogOutPanel->resize(DidNotLogOutPanel->width(), S(228) + lvExtra);
    setMinimumHeight(S(380) + lvExtra);
}

void TMemberPanel::SetEnabledAfterStatus(const TMemberView& pvView) {
    FPhotoClicksOff = false;
    if (!pvView.Disabled) {
        return;
    }
    for (QWidget* lvChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        lvChild->setEnabled(false);
    }
    // A disabled picture would be drawn greyed: the photograph stays as it
    // is and only its click is refused.
    MemberPhotoImage->setEnabled(true);
    FPhotoClicksOff = true;
    if (pvView.VisitorKeeps) {
        for (QWidget* lvKept :
             std::initializer_list<QWidget*>{LastActionLabel, CodesLabel, LogHistoryLabel,
                                             WelcomeLabel2, GoodbyeLabel2, VoiceLabel2}) {
            lvKept->setEnabled(true);
        }
        LogInButton->setEnabled(pvView.LogInEnabled);
        LogOutButton->setEnabled(pvView.LogOutEnabled);
    }
    if (pvView.UnfinancialKeepsName) {
        NameLabel->setEnabled(true);
    }
}

void TMemberPanel::GrowPhoto() {
    MemberPhotoImage->setGeometry(S(8), S(8), width() - S(16), height() - S(16));
    MemberPhotoImage->raise();
}

void TMemberPanel::ShrinkPhoto() {
    MemberPhotoImage->setGeometry(FPhotoPlace);
}

bool TMemberPanel::PhotoGrown() const {
    return MemberPhotoImage->geometry() != FPhotoPlace;
}

bool TMemberPanel::eventFilter(QObject* pvWatched, QEvent* pvEvent) {
    if (pvEvent->type() != QEvent::MouseButtonRelease) {
        return QFrame::eventFilter(pvWatched, pvEvent);
    }
    if (pvWatched == MemberPhotoImage) {
        if (OnPhotoClick && !FPhotoClicksOff) {
            OnPhotoClick();
        }
    } else if (pvWatched == LogHistoryLabel) {
        if (OnHistory) {
            OnHistory();
        }
    } else if (auto* lvLabel = qobject_cast<QLabel*>(pvWatched); lvLabel && OnSoundLabel) {
        OnSoundLabel(lvLabel->text());
    }
    return true;
}
