#pragma once

#include <QString>

#include <functional>

// The information and error popups through which the core routines speak to
// the person at the kiosk. The dialog windows install a handler that shows
// them; tests install one that records them. Without a handler the text goes
// to the log's error box.
enum class TPopupKind { Information, Error };

using TPopupHandler =
    std::function<void(TPopupKind pvKind, const QString& pvShowMessage, const QString& pvSpeech)>;

void SetPopupHandler(TPopupHandler pvHandler);

void PopupOk(const QString& pvShowMessage, const QString& pvSpeech = QString());
void PopupError(const QString& pvShowMessage, const QString& pvSpeech = QString());
