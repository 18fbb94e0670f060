// The evacuation roll on paper, in a PDF, an HTML page or a CSV file.
#include "reports/EvacuationRoll.h"

#include "attendance/Attendance.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Officers.h"
#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/DateTime.h"
#include "support/OutsidePicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {
// A thumbnail on the page, in pixels at 96 per inch: three lines or so.
constexpr int THUMBNAIL = 48;
// Photographs are read no larger than this: a roll of forty must not wait
// on forty full-size camera pictures.
constexpr int PHOTO_READ = 192;

// Answers a null image for an empty path. The reason for a failed read is dropped: a bad
// photograph must not stop the roll, and the member is still listed.
QImage ReadThumbnail(const QString& pvPath) {
    if (pvPath.isEmpty()) {
        return QImage();
    }
    QString lvWhy;
    return ReadOutsidePicture(pvPath, QSize(PHOTO_READ, PHOTO_READ), lvWhy);
}

// Members are numbered from 1, so 0 or a number past the register gives an empty name, which the
// title block shows as nobody set.
QString OfficerName(const TMemberRegister& pvRegister, int pvMember) {
    return pvMember >= 1 && pvMember <= pvRegister.MemberCount() ? pvRegister.FullName(pvMember)
                                                                 : QString();
}

// The photograph inside its frame, its proportions kept; an empty frame
// when there is none.
void DrawThumbnail(QPainter& pvPainter, const QRectF& pvArea, const QImage& pvPhoto) {
    if (!pvPhoto.isNull()) {
        // A photograph of 192 by 96 in a frame of 48 by 48 becomes 48 by 24 and, placed by its
        // centre, leaves 12 free above and below.
        const QSizeF lvFitted = QSizeF(pvPhoto.size()).scaled(pvArea.size(), Qt::KeepAspectRatio);
        const QRectF lvPlace(pvArea.center() - QPointF(lvFitted.width(), lvFitted.height()) / 2,
                             lvFitted);
        pvPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        pvPainter.drawImage(lvPlace, pvPhoto);
    }
    // Drawn after the photograph so that the frame lies on top of its edges. The line is 1 wide at
    // 48 and grows with the area, so it keeps its weight on a finer device.
    pvPainter.setPen(QPen(Qt::gray, qMax(1.0, pvArea.width() / 48)));
    // With a brush left over from earlier drawing, the rectangle would be filled and hide the
    // photograph.
    pvPainter.setBrush(Qt::NoBrush);
    pvPainter.drawRect(pvArea);
}

// The picture is embedded in the page as base64, so the HTML file needs no picture files beside
// it. No photograph gives no markup at all.
QString ThumbnailHtml(const QImage& pvPhoto) {
    if (pvPhoto.isNull()) {
        return QString();
    }
    QByteArray lvJpeg;
    QBuffer lvBuffer(&lvJpeg);
    lvBuffer.open(QIODevice::WriteOnly);
    // Stored at twice the shown size, to stay sharp on dense screens. Only the width is fixed in
    // the page: a 3 by 4 portrait is stored as 72 by 96 and shows 48 wide and 64 high.
    pvPhoto.scaled(2 * THUMBNAIL, 2 * THUMBNAIL, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(&lvBuffer, "JPEG", 85);
    return QStringLiteral("<IMG ALT=\"\" WIDTH=\"%1\" SRC=\"data:image/jpeg;base64,")
               .arg(THUMBNAIL) +
           QString::fromLatin1(lvJpeg.toBase64()) + QStringLiteral("\">");
}

// Built from the roll alone, without the register, so each page's heading shows the same time and
// officers.
void PrintTitleBlock(TPrintSystem& ps, const TEvacuationRoll& pvRoll, const QString& pvHeading) {
    auto At = [&ps](int pvColumn, const QString& pvText, QChar pvFont = PRINT_SYSTEM_KEEP_FONT) {
        ps.Print(pvColumn, pvFont, pvText);
    };
    At(PRINT_SYSTEM_CENTRE_ALIGN, pvHeading, PRINT_SYSTEM_HEADING_FONT);
    At(PRINT_SYSTEM_NEW_LINE, QString(), PRINT_SYSTEM_DEFAULT_FONT);
    At(PRINT_SYSTEM_NEW_LINE, QString());
    At(1, QStringLiteral("Registered to ") + pvRoll.ShedName, PRINT_SYSTEM_SMALL_FONT);
    At(PRINT_SYSTEM_NEW_LINE, QString(), PRINT_SYSTEM_DEFAULT_FONT);
    At(1,
       QStringLiteral("Printed: ") +
           FormatStoredTime(QStringLiteral("hh:nn:ss ddd dd mmm yyyy"), pvRoll.Printed),
       PRINT_SYSTEM_HIGHLIGHT_FONT);
    At(PRINT_SYSTEM_NEW_LINE, QString(), PRINT_SYSTEM_DEFAULT_FONT);
    // Not knowing is tested first: an empty name means that nobody holds the role only when the
    // roll was made with the officers at hand.
    auto Officer = [&](const QString& pvName) {
        return !pvRoll.OfficersKnown ? QStringLiteral("not known (kept by the kiosk only)")
               : pvName.isEmpty()    ? QStringLiteral("nobody set")
                                     : pvName;
    };
    At(1, QStringLiteral("Coordinator: ") + Officer(pvRoll.Coordinator));
    At(PRINT_SYSTEM_NEW_LINE, QString());
    At(1, QStringLiteral("First aid: ") + Officer(pvRoll.FirstAid));
    At(PRINT_SYSTEM_NEW_LINE, QString());
    At(PRINT_SYSTEM_NEW_LINE, QString());
    // Columns 8, 45 and 55 are those StartEvacuationRoll prints each member at; change them in
    // both places. The photograph at column 1 has no title.
    At(8, QStringLiteral("Name"), PRINT_SYSTEM_HIGHLIGHT_FONT);
    At(45, QStringLiteral("In at"));
    At(55, QStringLiteral("How"));
    // Ends the highlighted titles, so what follows on the page starts in the default font.
    At(PRINT_SYSTEM_NEW_LINE, QString(), PRINT_SYSTEM_DEFAULT_FONT);
}
} // namespace

// Takes a snapshot: names, times and pictures are gathered here, and printing later needs neither
// the register nor the photo files.
TEvacuationRoll EvacuationRollOf(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                                 const QString& pvHomeDir, const TOfficers* pvOfficers,
                                 TDateTime pvNow) {
    TEvacuationRoll lvRoll;
    lvRoll.ShedName = pvSettings.uvShedName;
    lvRoll.Printed = pvNow;
    if (pvOfficers) {
        lvRoll.OfficersKnown = true;
        lvRoll.Coordinator = OfficerName(pvRegister, pvOfficers->Coordinator);
        lvRoll.FirstAid = OfficerName(pvRegister, pvOfficers->FirstAid);
    }
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        // Both tests are needed: someone who forgot to log out on an earlier day is still logged
        // in, but is not counted as being in the building.
        if (!pvRegister.IsMemberLoggedIn(m) || !pvRegister.IsLastLogOnToday(m)) {
            continue;
        }
        TRollMember lvMember;
        lvMember.Member = m;
        lvMember.Name = pvRegister.FullName(m);
        // Searched from the end for the latest time that is set. If slots 1 and 2 hold times and
        // slot 3 holds 0, slot 2 is taken, with the method from the same slot. If none is set, In
        // stays 0 and Method empty.
        for (int i = pvRegister.uvMembersTimes.GetLength(m); i >= 1; --i) {
            if (pvRegister.uvMembersTimes.GetValue(m, i) > 0) {
                lvMember.In = pvRegister.uvMembersTimes.GetValue(m, i);
                lvMember.Method =
                    GetMethodText(QString(pvRegister.uvMembersLogMethod.GetValue(m, i)));
                break;
            }
        }
        lvMember.Photo = ReadThumbnail(
            MemberPhotoPath(pvHomeDir, pvSettings, pvRegister.uvMembersImages.GetValue(m)));
        lvRoll.Members.append(lvMember);
    }
    return lvRoll;
}

// Prints the rows and the total but leaves the output open, so the result is complete only once
// the caller has closed it.
std::unique_ptr<TPrintSystem> StartEvacuationRoll(const TEvacuationRoll& pvRoll,
                                                  const QString& pvDestination,
                                                  const TSettings& pvSettings,
                                                  const QString& pvDiskFilename,
                                                  const TPrintSystemSettings& pvPrint) {
    TPrintRequest lvRequest;
    lvRequest.Heading = EVACUATION_ROLL_HEADING;
    lvRequest.Destination = pvDestination;
    lvRequest.DiskFilename = pvDiskFilename;
    lvRequest.FooterText = ReportFooter(pvRoll.Printed);
    lvRequest.Settings = pvPrint;
    // Changes the request's own settings, not pvPrint, and has to come before Create, which is
    // handed the request.
    SetReportFonts(lvRequest.Settings, pvSettings, pvSettings.uvPrinterDefaultFontSize);
    // Holds the roll by reference, as the engine may call it for any new page while the rows below
    // are printed. It is taken out again before returning.
    lvRequest.Settings.PrintSystemHeadingProc =
        [&pvRoll](const QString&, int, const QString& pvHeading, TPrintSystem& ps) {
            PrintTitleBlock(ps, pvRoll, pvHeading);
        };
    std::unique_ptr<TPrintSystem> lvSystem = TPrintSystem::Create(lvRequest);
    if (!lvSystem) {
        return nullptr;
    }
    TPrintSystem& ps = *lvSystem;
    for (const TRollMember& lvMember : pvRoll.Members) {
        TPrintPicture lvThumbnail;
        // Both functions below keep their own copy of the image, so they stay usable after the
        // loop has moved on. QImage shares its pixels, so the copies cost little.
        const QImage lvPhoto = lvMember.Photo;
        lvThumbnail.Draw = [lvPhoto](QPainter& pvPainter, const QRectF& pvArea) {
            DrawThumbnail(pvPainter, pvArea, lvPhoto);
        };
        lvThumbnail.Size = QSizeF(THUMBNAIL, THUMBNAIL);
        // The same photograph in two forms: Draw paints it, Html gives it as markup.
        lvThumbnail.Html = [lvPhoto] { return ThumbnailHtml(lvPhoto); };
        ps.PrintPicture(1, lvThumbnail);
        // Sets the default font once for the row; the cells after it keep that font.
        ps.Print(8, PRINT_SYSTEM_DEFAULT_FONT, lvMember.Name);
        ps.Print(45, PRINT_SYSTEM_KEEP_FONT,
                 FormatStoredTime(QStringLiteral("hh:nn"), lvMember.In));
        ps.Print(55, PRINT_SYSTEM_KEEP_FONT, lvMember.Method);
        ps.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_KEEP_FONT, QString());
    }
    ps.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_KEEP_FONT, QString());
    // Counts the rows just printed, so the person calling the roll can check the total against the
    // list.
    ps.Print(1, PRINT_SYSTEM_HIGHLIGHT_FONT,
             QStringLiteral("In the building: ") + QString::number(pvRoll.Members.size()));
    // The heading routine knows the roll only while it is being written.
    ps.SetHeadingProc(nullptr);
    return lvSystem;
}
