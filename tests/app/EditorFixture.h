#pragma once

#include "app/DoorFixture.h"
#include "library/gxCheckBox.h"
#include "library/gxEdit.h"

#include <QFocusEvent>
#include <QHash>
#include <QStyle>
#include <QStyleOptionFrame>

#include <functional>

// The field's text fits the room a line edit leaves for it: the inside of
// its frame as the style draws it, less its margins either side.
inline bool ShowsTextWhole(const QLineEdit* pvEdit) {
    constexpr int LINE_EDIT_MARGIN = 2;
    QStyleOptionFrame lvFrame;
    lvFrame.initFrom(pvEdit);
    lvFrame.rect = pvEdit->rect();
    lvFrame.lineWidth =
        pvEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &lvFrame, pvEdit);
    const QRect lvInside =
        pvEdit->style()->subElementRect(QStyle::SE_LineEditContents, &lvFrame, pvEdit);
    const int lvRoom = lvInside.width() - pvEdit->textMargins().left() -
                       pvEdit->textMargins().right() - 2 * LINE_EDIT_MARGIN;
    return pvEdit->fontMetrics().horizontalAdvance(pvEdit->text()) <= lvRoom;
}

// The door with the administrator's keys held, and scripted answers for the
// windows that edit: each dialog of a listed caption is handed to the next
// step for that caption (which answers it); every other dialog is answered
// from FAnswers. Everything shown is still recorded in FDialogs.
class EditorFixture : public Door {
protected:
    using TStep = std::function<int(TCustomDialogForm&)>;

    void SetUp() override {
        Door::SetUp();
        FFakes.Keys->Control = true;
        FFakes.Keys->Shift = true;
        FFakes.Keys->Insert = true;
        const auto lvRecorder = CustomDialogSettings().Responder;
        CustomDialogSettings().Responder = [this, lvRecorder](TCustomDialogForm& pvDialog) {
            QList<TStep>& lvSteps = FSteps[pvDialog.windowTitle()];
            if (lvSteps.isEmpty()) {
                return lvRecorder(pvDialog);
            }
            FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                            pvDialog.HeadingText().trimmed());
            return lvSteps.takeFirst()(pvDialog);
        };
    }

    void When(const QString& pvCaption, TStep pvStep) { FSteps[pvCaption].append(pvStep); }

    template <typename T> static T* Field(TCustomDialogForm& pvDialog, const char* pvName) {
        T* lvField = pvDialog.findChild<T*>(QString::fromLatin1(pvName));
        EXPECT_NE(lvField, nullptr) << pvName;
        return lvField;
    }

    // Types a new text into an edit and leaves it, as a person moving on does.
    static void TypeAndLeave(TgxEdit* pvEdit, const QString& pvText) {
        pvEdit->setText(pvText);
        Leave(pvEdit);
    }
    static void Leave(QWidget* pvField) {
        QFocusEvent lvOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(pvField, &lvOut);
    }

    // The register as the file holds it.
    std::unique_ptr<TMemberRegister> Saved() const {
        auto lvRegister = std::make_unique<TMemberRegister>(FSavedSettings, Home());
        lvRegister->LoadFromDisk();
        return lvRegister;
    }
    QByteArray FileBytes(const QString& pvName) const {
        QFile lvFile(Home() + pvName);
        return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
    }

    QHash<QString, QList<TStep>> FSteps;
    TSettings FSavedSettings;
};
