#pragma once

#include "register/Settings.h"

#include <QList>
#include <QString>

// The colours System Setup offers, by row number 1 to 17.
struct TColourSetting {
    QString Caption;
    TColor TSettings::*Field;
};
const QList<TColourSetting>& ColourSettings();
// The setting of row pvRef; nothing outside 1 to 17.
TColor* ColourSettingOf(TSettings& pvSettings, int pvRef);

// What System Setup refuses to save, naming the field as the dialog does;
// empty when the settings are sound.
QString CheckSystemSettings(const TSettings& pvSettings);
