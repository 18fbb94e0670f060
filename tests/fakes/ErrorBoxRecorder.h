/*
 * Puts a handler in place on construction that appends error texts to Boxes, and sets an empty
 * handler again on destruction.
 */
#pragma once

#include "support/ErrorBox.h"

#include <QStringList>

// Records every error box shown while it lives.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder() {
        SetErrorBoxHandler([this](const QString& pvText) { Boxes.append(pvText); });
    }
    ~ErrorBoxRecorder() { SetErrorBoxHandler({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    QStringList Boxes;
};
