#pragma once

#include <QString>

#include <functional>

// The modal error box of the units below the windows (the arrays' load errors,
// the log's failures). The popup dialogs install the real box; until one is
// installed the text goes to standard error. Tests install a handler that
// records what it is given.
using ErrorBoxHandler = std::function<void(const QString& pvText)>;

void ShowErrorBox(const QString& pvText);
// An empty handler puts the standard-error box back.
void SetErrorBoxHandler(ErrorBoxHandler pvHandler);

// The operating system's text for an error number.
QString SystemErrorText(int pvErrorNumber);
// The text for the last error of this thread (errno).
QString LastSystemErrorText();
