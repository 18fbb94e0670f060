/*
 * Takes over the popup handler for its lifetime and sorts texts by kind: errors go to Errors,
 * other kinds to Infos, and the third argument is dropped.
 */
#pragma once

#include "support/PopupRoutines.h"

#include <QStringList>

// Records the popups shown while it lives.
class PopupRecorder {
public:
    PopupRecorder() {
        SetPopupHandler([this](TPopupKind pvKind, const QString& pvText, const QString&) {
            (pvKind == TPopupKind::Error ? Errors : Infos).append(pvText);
        });
    }
    ~PopupRecorder() { SetPopupHandler({}); }
    PopupRecorder(const PopupRecorder&) = delete;
    PopupRecorder& operator=(const PopupRecorder&) = delete;

    QStringList Errors;
    QStringList Infos;
};
