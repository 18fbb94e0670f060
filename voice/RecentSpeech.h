#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What was said lately, newest first, kept to a length; the main window's
// "Recent Speech" list shows it.
struct TRecentSpeech {
    QStringList Lines;
    int Selected = -1;
    std::function<void()> OnChanged;

    void Add(const QString& pvText, int pvLimit) {
        Lines.prepend(pvText);
        while (Lines.size() > pvLimit && !Lines.isEmpty()) {
            Lines.removeLast();
        }
        Selected = Lines.isEmpty() ? -1 : 0;
        if (OnChanged) {
            OnChanged();
        }
    }
};
