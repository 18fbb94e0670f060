#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the kiosk finds on its own and must tell whoever is at the door: a
// backup that failed, a stick to swap, a disk running low, speech trouble.
// Nobody at the door asked, so a notice never waits for an answer and the
// door goes on taking scans: it is logged, said once, and shown until it is
// dismissed.
class TDoorNotices {
public:
    // pvSpoken is said when the notice is not already on show.
    void Post(const QString& pvText, const QString& pvSpoken = QString());
    void DismissAll();
    // Oldest first, each after the time it came.
    const QStringList& Shown() const { return FShown; }

    std::function<void(const QString& pvSpoken)> Say;
    // Shows the notices; an empty list hides them.
    std::function<void(const QStringList& pvShown)> Show;

    // How many notices are on show at once; the oldest gives way.
    static constexpr int MOST_SHOWN = 3;

private:
    QStringList FShown;
    QStringList FTexts; // the notices on show without their times
};
