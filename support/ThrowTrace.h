#pragma once

#include <QString>

// The stack of the most recent throw on this thread, taken at the throwing
// point: by the time a handler catches the exception, the frames that threw
// it are gone. Empty when nothing has been thrown.
QString LastThrowStack();
