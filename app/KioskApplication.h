#pragma once

#include <QApplication>

// The application object: an exception that escapes an event handler is
// reported to the log and the kiosk carries on with the next event, and the
// keyboard is kept on a dialog that waits for an answer.
class TKioskApplication : public QApplication {
public:
    TKioskApplication(int& pvArgc, char** pvArgv);
    bool notify(QObject* pvReceiver, QEvent* pvEvent) override;
};
