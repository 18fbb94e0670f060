#pragma once

#include <QApplication>

// The application object: an exception that escapes an event handler is
// reported to the log and the kiosk carries on with the next event.
class TKioskApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* pvReceiver, QEvent* pvEvent) override;
};
