/*
 * Passes error texts to one process-wide handler, or to standard error while that handler is
 * empty, and turns errno values into text.
 */
#include "support/ErrorBox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// A static inside the function exists from the first call on, so a handler can be installed even
// during static initialisation.
ErrorBoxHandler& CurrentHandler() {
    static ErrorBoxHandler lvHandler;
    return lvHandler;
}
} // namespace

void ShowErrorBox(const QString& pvText) {
    if (CurrentHandler()) {
        CurrentHandler()(pvText);
        return;
    }
    std::fprintf(stderr, "%s\n", pvText.toLocal8Bit().constData());
}

void SetErrorBoxHandler(ErrorBoxHandler pvHandler) {
    CurrentHandler() = std::move(pvHandler);
}

QString SystemErrorText(int pvErrorNumber) {
    char lvBuffer[256] = {};
    // GNU strerror_r returns the text, which may or may not live in lvBuffer.
    const char* lvText = strerror_r(pvErrorNumber, lvBuffer, sizeof lvBuffer);
    return QString::fromLocal8Bit(lvText);
}

QString LastSystemErrorText() {
    // errno is read before any text is built, since later calls may change it.
    return SystemErrorText(errno);
}
