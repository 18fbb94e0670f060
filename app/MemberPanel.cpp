/*
 * Shows one member on a panel of fixed design and passes clicks on to whoever set its callbacks.
 * The constructor creates the widgets and writes their designed places into FRows; Show fills them
 * from a TMemberView, then restricts what is enabled, sets the badges from the ticked boxes and
 * ends in Reflow, which computes the real places from FRows. Buttons and boxes answer through
 * signals, while links, sound labels and the photograph answer through eventFilter. The photograph
 * lies outside the rows, and FPhotoPlace tells both Reflow and PhotoGrown where it belongs.
 */
#include "app/MemberPanel.h"

#include "app/PanelPictures.h"
#include "library/WidgetColours.h"
#include "library/gxCheckBox.h"
#include "library/gxControls.h"
#include "support/NamedColours.h"
#include "support/OutsidePicture.h"
#include "support/WindowsInfo.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextBoundaryFinder>

namespace {
// A word wider than its box gets a break point (a zero-width space) after
// each letter, so that it wraps onto the next line rather than being cut.
QString BreakableInWidth(const QString& pvText, const QFontMetrics& pvMetrics, int pvWidth) {
    // Two spaces in a row give an empty word, which always fits and is kept, so joining gives the
    // same spaces back.
    QStringList lvWords = pvText.split(QLatin1Char(' '));
    for (QString& lvWord : lvWords) {
        if (pvMetrics.horizontalAdvance(lvWord) > pvWidth) {
            // Between letters as a reader sees them: an accent stays on its letter.
            QString lvBreakable;
            QTextBoundaryFinder lvLetters(QTextBoundaryFinder::Grapheme, lvWord);
            qsizetype lvFrom = 0;
            // toNextBoundary answers -1 after the last letter, which ends the loop. For "Ann" the
            // boundaries are 1, 2 and 3, and each piece from lvFrom to lvTo gets its break point,
            // the last one too.
            for (qsizetype lvTo = lvLetters.toNextBoundary(); lvTo > 0;
                 lvTo = lvLetters.toNextBoundary()) {
                lvBreakable += lvWord.mid(lvFrom, lvTo - lvFrom) + QChar(0x200B);
                lvFrom = lvTo;
            }
            lvWord = lvBreakable;
        }
    }
    return lvWords.join(QLatin1Char(' '));
}

int S(int pvDesignSize) {
    return AdjustforWindowsScaling(pvDesignSize);
}

// The designed panel: its height, and the top of its bottom edge.
constexpr int PANEL_HEIGHT = 496;
constexpr int BOTTOM_EDGE_TOP = 474;
// The highest place for the notice of a missed log out; Reflow moves it lower when CodesLabel ends
// further down.
constexpr int MISSED_PANEL_TOP = 130;

const QString MISSED_LOG_OUT =
    QStringLiteral("You did not log out on your previous day ... you need to log out before you "
                   "can log in - click \"Fix\" below to correct the missed log out, then restart "
                   "your log in.");

// A badge, a photograph or the envelope: drawn at its designed size.
bool IsPicture(const QWidget* pvWidget) {
    // Goes by the pixmap, so a picture must have its pixmap before Reflow runs; a label without
    // one is laid out as text.
    const auto* lvLabel = qobject_cast<const QLabel*>(pvWidget);
    return lvLabel && !lvLabel->pixmap().isNull();
}

} // namespace

TMemberPanel::TMemberPanel(QWidget* pvParent) : QFrame(pvParent) {
    setObjectName(QStringLiteral("MemberInfoPanel"));
    setMinimumSize(S(410), S(PANEL_HEIGHT));
    // The top is left at 0 because the row's place comes from FRows when Reflow runs; a label
    // without an entry there would stay at the panel's top.
    auto lvLabel = [this](const QString& pvName, int pvLeft, int pvWidth) {
        auto* lvNew = new TgxLabel(this);
        lvNew->setObjectName(pvName);
        // Names, greetings and messages are shown as they were typed.
        lvNew->setTextFormat(Qt::PlainText);
        lvNew->move(S(pvLeft), 0);
        lvNew->resize(S(pvWidth), S(20));
        return lvNew;
    };
    auto lvLink = [&](const QString& pvName, const QString& pvCaption, int pvLeft, int pvWidth) {
        TgxLabel* lvNew = lvLabel(pvName, pvLeft, pvWidth);
        lvNew->setText(pvCaption);
        QFont lvUnderlined = lvNew->font();
        lvUnderlined.setUnderline(true);
        lvNew->setFont(lvUnderlined);
        lvNew->setCursor(Qt::PointingHandCursor);
        // The click arrives in eventFilter, which looks the label up in FLinks. A link needs its
        // entry there as well, or its click would be taken for one on a sound label.
        lvNew->installEventFilter(this);
        return lvNew;
    };
    TopEdge = new TgxPanel(this);
    TopEdge->setGeometry(0, 0, S(410), S(22));
    BottomEdge = new TgxPanel(this);
    BottomEdge->setGeometry(0, S(BOTTOM_EDGE_TOP), S(410), S(22));
    BottomEdge->setWordWrap(true);
    BottomEdge->setAlignment(Qt::AlignCenter);
    LeftEdge = new QWidget(this);
    LeftEdge->setGeometry(0, S(22), S(6), S(BOTTOM_EDGE_TOP - 22));
    RightEdge = new QWidget(this);
    RightEdge->setGeometry(S(404), S(22), S(6), S(BOTTOM_EDGE_TOP - 22));
    for (TgxPanel* lvEdge : {TopEdge, BottomEdge}) {
        lvEdge->setCursor(Qt::ArrowCursor);
    }

    NameLabel = new TgxPanel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setTextFormat(Qt::PlainText);
    NameLabel->setGeometry(S(12), S(28), S(264), S(30));
    NameLabel->setCursor(Qt::ArrowCursor);
    QFont lvBold = NameLabel->font();
    lvBold.setBold(true);
    NameLabel->setFont(lvBold);
    LastActionLabel = lvLabel(QStringLiteral("LastActionLabel"), 14, 262);
    LastMethodLabel = lvLabel(QStringLiteral("LastMethodLabel"), 14, 262);
    CodesLabel = lvLabel(QStringLiteral("CodesLabel"), 14, 262);
    TeaDaysLabel = lvLabel(QStringLiteral("TeaDaysLabel"), 14, 262);
    TeaSetupLabel = lvLink(QStringLiteral("SetupPrePaidTeaLabel"),
                           QStringLiteral("Setup pre-paid tea money"), 14, 262);
    TeaExtendLabel = lvLink(QStringLiteral("ExtendPrePaidTeaLabel"),
                            QStringLiteral("Extend pre-paid tea money now"), 14, 200);
    TeaRenewLabel = lvLabel(QStringLiteral("TeaRenewLabel"), 220, 178);
    TeaRenewLabel->setText(QStringLiteral("(renew it before it runs out)"));
    HolidaysLabel = lvLabel(QStringLiteral("HolidaysLabel"), 14, 270);
    SetupHolidaysLabel =
        lvLink(QStringLiteral("SetupHolidaysLabel"), QStringLiteral("Setup Holidays"), 290, 108);
    WelcomeLabel2 = lvLabel(QStringLiteral("WelcomeLabel2"), 14, 384);
    GoodbyeLabel2 = lvLabel(QStringLiteral("GoodbyeLabel2"), 14, 384);
    VoiceLabel2 = lvLabel(QStringLiteral("VoiceLabel2"), 14, 384);

    CoordinatorCheckBox = new TgxCheckBox(this);
    CoordinatorCheckBox->setObjectName(QStringLiteral("CoordinatorCheckBox"));
    CoordinatorCheckBox->setText(QStringLiteral("I am Day Coordinator today"));
    FirstAidCheckBox = new TgxCheckBox(this);
    FirstAidCheckBox->setObjectName(QStringLiteral("FirstAidCheckBox"));
    FirstAidCheckBox->setText(QStringLiteral("I am First Aid Officer today"));
    for (QCheckBox* lvBox : {CoordinatorCheckBox, FirstAidCheckBox}) {
        lvBox->setGeometry(S(14), 0, S(220), S(24));
        lvBox->setFocusPolicy(Qt::NoFocus);
        SetCheckBoxOnWhite(lvBox);
        // The signal comes after the box has changed, so the callback finds the new state in
        // isChecked.
        connect(lvBox, &QCheckBox::clicked, this, [this, lvBox] {
            if (OnRoleClick) {
                OnRoleClick(lvBox);
            }
        });
    }
    auto lvPicture = [this](const QString& pvName, const QPixmap& pvPixmap, int pvLeft,
                            int pvSize) {
        auto* lvImage = new QLabel(this);
        lvImage->setObjectName(pvName);
        lvImage->setScaledContents(true);
        lvImage->setPixmap(pvPixmap);
        lvImage->setGeometry(S(pvLeft), 0, S(pvSize), S(pvSize));
        lvImage->hide();
        return lvImage;
    };
    IamCoordinatorImage =
        lvPicture(QStringLiteral("IamCoordinatorImage"), CoordinatorPicture(), 238, 24);
    IamFirstAidImage = lvPicture(QStringLiteral("IamFirstAidImage"), FirstAidPicture(), 238, 24);
    SmallFirstAidImage =
        lvPicture(QStringLiteral("SmallFirstAidImage"), FirstAidPicture(), 270, 20);
    NewMessageImage = lvPicture(QStringLiteral("NewMessageImage"), EnvelopePicture(), 340, 40);

    MessagesLabel = lvLabel(QStringLiteral("MessagesLabel"), 14, 70);
    MessagesLabel->setText(QStringLiteral("Messages"));
    LeaveMessageLabel =
        lvLink(QStringLiteral("LeaveMessageLabel"), QStringLiteral("Leave message"), 86, 98);
    ShowMessagesToLabel =
        lvLink(QStringLiteral("ShowMessagesToLabel"), QStringLiteral("Messages To Me"), 188, 104);
    ShowMessagesFromLabel = lvLink(QStringLiteral("ShowMessagesFromLabel"),
                                   QStringLiteral("Messages From Me"), 296, 108);

    AccessLabel = lvLabel(QStringLiteral("AccessLabel"), 14, 384);
    AccessLabel->setAutoFillBackground(true);
    LogHistoryLabel =
        lvLink(QStringLiteral("LogHistoryLabel"), QStringLiteral("Log in/out History"), 14, 384);
    for (TgxLabel* lvClickable : {WelcomeLabel2, GoodbyeLabel2, VoiceLabel2}) {
        // These have no entry in FLinks, which is how eventFilter knows to hand on their text
        // instead of following a link.
        lvClickable->installEventFilter(this);
    }

    LogInButton = new TgxButton(QStringLiteral("Log in"), this);
    LogInButton->setObjectName(QStringLiteral("LogInButton"));
    LogInButton->setGeometry(S(14), 0, S(110), S(34));
    LogOutButton = new TgxButton(QStringLiteral("Log out"), this);
    LogOutButton->setObjectName(QStringLiteral("LogOutButton"));
    LogOutButton->setGeometry(S(134), 0, S(110), S(34));
    for (TgxButton* lvButton : {LogInButton, LogOutButton}) {
        lvButton->setFocusPolicy(Qt::NoFocus);
    }
    // The callback is tested at each click, so it may be set after construction or left empty.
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
    DidNotLogOutPanel->setGeometry(S(6), S(MISSED_PANEL_TOP), S(398),
                                   S(BOTTOM_EDGE_TOP - MISSED_PANEL_TOP));
    DidNotLogOutPanel->setWordWrap(true);
    DidNotLogOutPanel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    DidNotLogOutPanel->setContentsMargins(S(10), S(10), S(10), S(10));
    DidNotLogOutPanel->setText(MISSED_LOG_OUT);
    DidNotLogOutPanel->setCursor(Qt::ArrowCursor);
    SetWidgetColours(DidNotLogOutPanel, QColor(255, 255, 160), Qt::black);
    FixButton = new TgxButton(QStringLiteral("Fix"), DidNotLogOutPanel);
    FixButton->setObjectName(QStringLiteral("FixButton"));
    // Centred in the notice: 149 + 100 + 149 = 398.
    FixButton->setGeometry(S(149), S(150), S(100), S(34));
    FixButton->setFocusPolicy(Qt::NoFocus);
    connect(FixButton, &QPushButton::clicked, this, [this] { OnFix ? OnFix() : void(); });
    DidNotLogOutPanel->hide();

    // Each link maps to the address of its callback, not to a copy, so a callback set later is the
    // one called.
    FLinks = {{LogHistoryLabel, &OnHistory},           {TeaSetupLabel, &OnTeaSetup},
              {TeaExtendLabel, &OnTeaExtend},          {SetupHolidaysLabel, &OnSetupHolidays},
              {LeaveMessageLabel, &OnLeaveMessage},    {ShowMessagesToLabel, &OnMessagesTo},
              {ShowMessagesFromLabel, &OnMessagesFrom}};

    // Texts wrap rather than being cut off; Reflow makes room for them.
    for (QLabel* lvText : std::initializer_list<QLabel*>{
             NameLabel, LastActionLabel, LastMethodLabel, CodesLabel, TeaDaysLabel, HolidaysLabel,
             WelcomeLabel2, GoodbyeLabel2, VoiceLabel2, AccessLabel}) {
        // The flag also steers Reflow: these labels keep their designed width and grow downwards,
        // while the other texts grow to the right.
        lvText->setWordWrap(true);
    }
    // Reflow takes neighbouring entries with the same top as one row and works downwards, so the
    // entries must stay ordered by top and, within a row, from left to right.
    FRows = {{NameLabel, 12, 28, 264, 30},
             {LastActionLabel, 14, 64, 262, 20},
             {LastMethodLabel, 14, 84, 262, 20},
             {CodesLabel, 14, 104, 262, 20},
             {TeaDaysLabel, 14, 134, 262, 20},
             {TeaSetupLabel, 14, 154, 180, 20},
             {TeaExtendLabel, 14, 174, 200, 20},
             {TeaRenewLabel, 220, 174, 178, 20},
             {HolidaysLabel, 14, 198, 270, 20},
             {SetupHolidaysLabel, 290, 198, 108, 20},
             {WelcomeLabel2, 14, 222, 384, 20},
             {GoodbyeLabel2, 14, 242, 384, 20},
             {VoiceLabel2, 14, 262, 384, 20},
             {CoordinatorCheckBox, 14, 290, 220, 24},
             {IamCoordinatorImage, 238, 290, 24, 24},
             {SmallFirstAidImage, 270, 290, 20, 20},
             {NewMessageImage, 340, 290, 40, 40},
             {FirstAidCheckBox, 14, 316, 220, 24},
             {IamFirstAidImage, 238, 316, 24, 24},
             {MessagesLabel, 14, 344, 70, 20},
             {LeaveMessageLabel, 86, 344, 98, 20},
             {ShowMessagesToLabel, 188, 344, 104, 20},
             {ShowMessagesFromLabel, 296, 344, 108, 20},
             {AccessLabel, 14, 370, 384, 20},
             {LogHistoryLabel, 14, 396, 384, 20},
             {LogInButton, 14, 428, 110, 34},
             {LogOutButton, 134, 428, 110, 34}};
    // At its places before any member is shown (a new home has none).
    Reflow();
}

// The order counts. Everything is enabled first, since the member shown before may have left
// widgets disabled; then the view's values are set, then SetEnabledAfterStatus takes away what the
// status forbids. The layout comes last because it needs the final texts and the final choice of
// what is shown.
void TMemberPanel::Show(const TMemberView& pvView) {
    show();
    for (QWidget* lvChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        lvChild->setEnabled(true);
    }
    // The breaks are worked out for the width inside the box: with a margin of 2, a box 264 wide
    // leaves 264 - 4 - 4 = 256.
    NameLabel->setText(BreakableInWidth(pvView.Name, NameLabel->fontMetrics(),
                                        NameLabel->width() - 2 * NameLabel->margin() - 4));
    SetWidgetColours(NameLabel, TColorToQColor(pvView.NameBoxColour), Qt::black);
    LastActionLabel->setText(pvView.LastAction);
    LastMethodLabel->setText(pvView.LastMethod);
    CodesLabel->setText(pvView.Codes);
    TeaDaysLabel->setVisible(pvView.TeaVisible);
    TeaDaysLabel->setText(pvView.TeaDays);
    TeaSetupLabel->setVisible(pvView.TeaSetupVisible);
    // Without this flag the label's colours and font stay as they are. With it the font starts
    // again from that of TeaDaysLabel, and the underline is added to a copy that is then set back.
    if (pvView.TeaSetupLinkLook) {
        SetWidgetColours(TeaSetupLabel, NamedColour(clWhite), NamedColour(clBlue));
        TeaSetupLabel->setFont(TeaDaysLabel->font());
        QFont lvUnderlined = TeaSetupLabel->font();
        lvUnderlined.setUnderline(true);
        TeaSetupLabel->setFont(lvUnderlined);
    }
    TeaExtendLabel->setVisible(pvView.TeaVisible);
    // eventFilter looks at this state before it calls OnTeaExtend.
    TeaExtendLabel->setEnabled(pvView.TeaExtendEnabled);
    // A link that cannot be followed does not look like one.
    QFont lvExtendFont = TeaExtendLabel->font();
    lvExtendFont.setUnderline(pvView.TeaExtendEnabled);
    TeaExtendLabel->setFont(lvExtendFont);
    TeaExtendLabel->setCursor(pvView.TeaExtendEnabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    TeaRenewLabel->setVisible(pvView.TeaRenewVisible);
    const QColor lvEdge = TColorToQColor(pvView.EdgeColour);
    for (QWidget* lvSide : {static_cast<QWidget*>(TopEdge), LeftEdge, RightEdge}) {
        SetWidgetColours(lvSide, lvEdge, Qt::black);
    }
    TopEdge->setText(pvView.TopCaption);
    // Without a colour of its own the edge takes the panel's button colours, so that one from the
    // member shown before does not linger.
    SetWidgetColours(BottomEdge,
                     pvView.BottomColour ? TColorToQColor(*pvView.BottomColour)
                                         : palette().color(QPalette::Button),
                     pvView.BottomColour ? Qt::black : palette().color(QPalette::ButtonText));
    BottomEdge->setText(pvView.BottomCaption);
    DidNotLogOutPanel->setVisible(pvView.MissedLogOut);
    if (pvView.MissedLogOut) {
        // Above the rows it covers, and above a photograph that was grown, and so raised, earlier.
        DidNotLogOutPanel->raise();
    }
    LogInButton->setEnabled(pvView.LogInEnabled);
    LogOutButton->setEnabled(pvView.LogOutEnabled);
    HolidaysLabel->setText(pvView.HolidayLine);
    WelcomeLabel2->setText(pvView.Welcome);
    GoodbyeLabel2->setText(pvView.Goodbye);
    VoiceLabel2->setText(pvView.VoiceName);
    // Each member shown asks anew; an answer for a member shown before is
    // dropped.
    const int lvRequest = ++FPhotoRequests;
    // Holds the place until the photograph arrives, and stays if there is none or it comes back
    // null.
    MemberPhotoImage->setPixmap(BlankMemberPicture());
    if (pvView.PhotoPath.isEmpty()) {
        // The blank picture is shown small. With a path the size is left alone, so a grown
        // photograph stays grown for the next member.
        ShrinkPhoto();
    } else {
        // Read away from the door, for the size it has when grown to the
        // whole panel.
        ReadOutsidePictureLater(this, pvView.PhotoPath, size(),
                                [this, lvRequest](const QImage& pvPhoto, const QString&) {
                                    // If this member had request 7 and another has been shown
                                    // since, FPhotoRequests is 8 and the answer no longer matches.
                                    if (lvRequest == FPhotoRequests && !pvPhoto.isNull()) {
                                        MemberPhotoImage->setPixmap(QPixmap::fromImage(pvPhoto));
                                    }
                                });
    }
    // Must come before ShowRoleBadges, which reads the ticks back from the boxes.
    TickRoles(pvView.CoordinatorTicked, pvView.FirstAidTicked);
    CoordinatorCheckBox->setEnabled(pvView.CoordinatorEnabled);
    FirstAidCheckBox->setVisible(pvView.FirstAidVisible);
    FirstAidCheckBox->setEnabled(pvView.FirstAidEnabled);
    SmallFirstAidImage->setVisible(pvView.FirstAidBadge);
    for (QWidget* lvMessages : std::initializer_list<QWidget*>{
             MessagesLabel, LeaveMessageLabel, ShowMessagesToLabel, ShowMessagesFromLabel}) {
        lvMessages->setVisible(pvView.MessagesVisible);
    }
    NewMessageImage->setVisible(pvView.MessageWaiting);
    // Hidden only when there is a text and AccessVisible is false; with an empty text the label
    // stays as an empty strip.
    AccessLabel->setVisible(pvView.AccessVisible || pvView.AccessText.isEmpty());
    AccessLabel->setText(pvView.AccessText);
    if (pvView.AccessColour) {
        SetWidgetColours(AccessLabel, TColorToQColor(*pvView.AccessColour),
                         TColorToQColor(pvView.AccessTextColour));
    }
    // After the setEnabled calls above, which would otherwise switch widgets of a disabled member
    // on again.
    SetEnabledAfterStatus(pvView);
    ShowRoleBadges();
}

// Leaves the badges alone: ShowRoleBadges has to run afterwards for them to match the ticks.
void TMemberPanel::TickRoles(bool pvCoordinator, bool pvFirstAid) {
    // Ticked here, the boxes must not act as if clicked.
    const QSignalBlocker lvCoordinator(CoordinatorCheckBox);
    const QSignalBlocker lvFirstAid(FirstAidCheckBox);
    CoordinatorCheckBox->setChecked(pvCoordinator);
    FirstAidCheckBox->setChecked(pvFirstAid);
}

void TMemberPanel::ShowRoleBadges() {
    // A badge follows the tick, not whether its box is shown or enabled.
    IamCoordinatorImage->setVisible(CoordinatorCheckBox->isChecked());
    IamFirstAidImage->setVisible(FirstAidCheckBox->isChecked());
    // Placed after their boxes' texts, which are as wide as the font makes them.
    Reflow();
}

// Starts from the designed places on each call, so shifts do not add up when it runs again. It
// must run after a change to a text, a font or what is shown, or the rows keep places measured for
// the old content.
void TMemberPanel::Reflow() {
    // Row by row, at the designed places, each row moved down by what the
    // rows above needed beyond their designed height. Within a row a text is
    // never cut: a label takes the width of its text, later ones in the row
    // move right, and what no longer fits goes on a line of its own.
    int lvExtra = 0;
    for (qsizetype lvFirst = 0; lvFirst < FRows.size();) {
        const int lvTop = FRows[lvFirst].Top;
        qsizetype lvEnd = lvFirst;
        int lvDesignHeight = 0;
        while (lvEnd < FRows.size() && FRows[lvEnd].Top == lvTop) {
            // A picture may reach into the row below (the envelope does);
            // the row's height is its texts' and buttons'.
            if (!IsPicture(FRows[lvEnd].Widget)) {
                // Hidden texts count as well, so a row whose texts are all hidden keeps its
                // designed room and the rows below do not move up.
                lvDesignHeight = qMax(lvDesignHeight, FRows[lvEnd].Height);
            }
            ++lvEnd;
        }
        int lvLineTop = S(lvTop) + lvExtra;
        // Beside the photograph a line must end left of it. Unscaled, the photograph's bottom is
        // 28 + 146 - 1 = 173 and its left 284, so the row at 154 may reach 280 and the row at 174
        // may reach 404. The limit is chosen once for the row, from where its first line starts.
        const int lvRight = lvLineTop < FPhotoPlace.bottom() ? FPhotoPlace.left() - S(4) : S(404);
        int lvLineHeight = 0;
        int lvCursor = -1; // right edge of the last shown widget on the line
        for (qsizetype i = lvFirst; i < lvEnd; ++i) {
            const TPanelRow& lvRow = FRows[i];
            QWidget* lvWidget = lvRow.Widget;
            auto* lvLabel = qobject_cast<QLabel*>(lvWidget);
            const bool lvWraps = lvLabel && lvLabel->wordWrap();
            const bool lvPicture = IsPicture(lvWidget);
            int lvWidth = S(lvRow.Width);
            if (!lvWraps && !lvPicture) {
                lvWidth = qMax(lvWidth, lvWidget->sizeHint().width());
            }
            int lvLeft = S(lvRow.Left);
            // isHidden tells whether the widget itself was hidden; isVisible would be false for
            // all of them while the panel is not yet shown. A hidden widget still gets a place but
            // does not push those after it.
            if (lvCursor >= 0 && !lvWidget->isHidden()) {
                lvLeft = qMax(lvLeft, lvCursor + S(8));
                // Unscaled and at the designed widths, MessagesLabel ends at 84, so the next label
                // starts at max(86, 92) = 92 and ends at 190, and the third runs from 198 to 302.
                // The fourth would run from 310 to 418, past 404, so it starts a new line at 14.
                if (lvLeft + lvWidth > lvRight) {
                    lvLineTop += lvLineHeight + S(2);
                    lvLineHeight = 0;
                    lvLeft = S(14);
                }
            }
            int lvHeight = S(lvRow.Height);
            if (lvWraps) {
                // The height of a wrapped text depends on its width, so the width has to be
                // settled before this.
                lvHeight = qMax(lvHeight, lvLabel->heightForWidth(lvWidth));
            } else if (!lvPicture) {
                lvHeight = qMax(lvHeight, lvWidget->sizeHint().height());
            }
            lvWidget->setGeometry(lvLeft, lvLineTop, lvWidth, lvHeight);
            if (!lvWidget->isHidden()) {
                lvCursor = lvLeft + lvWidth;
                lvLineHeight = qMax(lvLineHeight, lvHeight);
            }
        }
        const int lvBottom = lvLineTop + qMax(lvLineHeight, S(lvDesignHeight));
        // Only growth beyond the designed row is added. When the fourth message link takes a line
        // of its own and the lines are 20 high, that line starts at 344 + 20 + 2 = 366 and ends at
        // 386. The design ended at 364, so lvExtra grows by 22 and the row at 370 goes to 392.
        lvExtra += qMax(0, lvBottom - (S(lvTop) + lvExtra + S(lvDesignHeight)));
        lvFirst = lvEnd;
    }
    // The bottom edge's holiday text wraps rather than being cut.
    BottomEdge->setGeometry(0, S(BOTTOM_EDGE_TOP) + lvExtra, BottomEdge->width(),
                            qMax(S(22), BottomEdge->heightForWidth(BottomEdge->width())));
    // The sides reach down to where the bottom edge now begins: 22 + 452 + lvExtra is 474 +
    // lvExtra.
    LeftEdge->resize(LeftEdge->width(), S(BOTTOM_EDGE_TOP - 22) + lvExtra);
    RightEdge->resize(RightEdge->width(), S(BOTTOM_EDGE_TOP - 22) + lvExtra);
    // Below who the member is and what they did last, however those wrapped.
    const int lvMissedTop = qMax(S(MISSED_PANEL_TOP), CodesLabel->geometry().bottom() + S(4));
    DidNotLogOutPanel->setGeometry(DidNotLogOutPanel->x(), lvMissedTop, DidNotLogOutPanel->width(),
                                   S(BOTTOM_EDGE_TOP) + lvExtra - lvMissedTop);
    // Grows by the shift of the rows and by what the bottom edge needs beyond its designed 22.
    // With lvExtra 20 and a bottom edge 44 high this is 496 + 20 + 44 - 22 = 538, exactly where
    // that edge ends: 474 + 20 + 44.
    setMinimumHeight(S(PANEL_HEIGHT) + lvExtra + BottomEdge->height() - S(22));
}

// Relies on Show having enabled everything first: for a member who is not disabled it only lets
// clicks on the photograph through again.
void TMemberPanel::SetEnabledAfterStatus(const TMemberView& pvView) {
    FPhotoClicksOff = false;
    if (!pvView.Disabled) {
        return;
    }
    // Direct children are enough, since disabling a widget also disables what lies inside it.
    for (QWidget* lvChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        lvChild->setEnabled(false);
    }
    // A disabled picture would be drawn greyed: the photograph stays as it
    // is and only its click is refused.
    MemberPhotoImage->setEnabled(true);
    FPhotoClicksOff = true;
    if (pvView.VisitorKeeps) {
        // Everything but the photograph is off by now, so this list decides what a visitor keeps.
        // LogHistoryLabel has to be in it for its link to work, as eventFilter refuses a disabled
        // link.
        for (QWidget* lvKept :
             std::initializer_list<QWidget*>{LastActionLabel, CodesLabel, LogHistoryLabel,
                                             WelcomeLabel2, GoodbyeLabel2, VoiceLabel2}) {
            lvKept->setEnabled(true);
        }
        // The buttons go back to what the view allows, which may still be off.
        LogInButton->setEnabled(pvView.LogInEnabled);
        LogOutButton->setEnabled(pvView.LogOutEnabled);
    }
    if (pvView.UnfinancialKeepsName) {
        NameLabel->setEnabled(true);
    }
}

void TMemberPanel::GrowPhoto() {
    // Unscaled, a panel of 410 by 496 gives a picture of 394 by 480, 8 from each edge. It is
    // raised because it now lies over the rows.
    MemberPhotoImage->setGeometry(S(8), S(8), width() - S(16), height() - S(16));
    MemberPhotoImage->raise();
}

void TMemberPanel::ShrinkPhoto() {
    MemberPhotoImage->setGeometry(FPhotoPlace);
}

bool TMemberPanel::PhotoGrown() const {
    // There is no separate flag: a geometry other than FPhotoPlace counts as grown, so moving the
    // photograph for another reason would make this answer true.
    return MemberPhotoImage->geometry() != FPhotoPlace;
}

// Acts on the release of whichever mouse button, and answers true so that the release goes no
// further, even when no callback is set. Other events take their usual way.
bool TMemberPanel::eventFilter(QObject* pvWatched, QEvent* pvEvent) {
    if (pvEvent->type() != QEvent::MouseButtonRelease) {
        return QFrame::eventFilter(pvWatched, pvEvent);
    }
    if (pvWatched == MemberPhotoImage) {
        if (OnPhotoClick && !FPhotoClicksOff) {
            OnPhotoClick();
        }
    } else if (const auto lvLink = FLinks.find(pvWatched); lvLink != FLinks.end()) {
        // The filter sees the release before the label does, so a disabled link has to be refused
        // here. The map holds an address, hence the second dereference to reach the callback
        // itself, which may be empty.
        if (*lvLink.value() && static_cast<QWidget*>(pvWatched)->isEnabled()) {
            (*lvLink.value())();
        }
    } else if (auto* lvLabel = qobject_cast<QLabel*>(pvWatched); lvLabel && OnSoundLabel) {
        // Watched labels without an entry in FLinks end here; the receiver is given the text
        // shown, not which label it was.
        OnSoundLabel(lvLabel->text());
    }
    return true;
}
