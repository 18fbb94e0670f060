/*
 * Passes information and error popups to one process-wide handler, or to the error box while none
 * is set.
 */
#include "support/PopupRoutines.h"

#include "support/ErrorBox.h"

namespace {
TPopupHandler& Handler() {
    static TPopupHandler lvHandler;
    return lvHandler;
}

void Show(TPopupKind pvKind, const QString& pvShowMessage, const QString& pvSpeech) {
    // Calling an empty std::function throws, so this test must come first. Setting an empty
    // handler brings the error box back.
    if (Handler()) {
        Handler()(pvKind, pvShowMessage, pvSpeech);
    } else {
        ShowErrorBox(pvShowMessage);
    }
}
} // namespace

void SetPopupHandler(TPopupHandler pvHandler) {
    Handler() = std::move(pvHandler);
}

void PopupOk(const QString& pvShowMessage, const QString& pvSpeech) {
    Show(TPopupKind::Information, pvShowMessage, pvSpeech);
}

void PopupError(const QString& pvShowMessage, const QString& pvSpeech) {
    Show(TPopupKind::Error, pvShowMessage, pvSpeech);
}
