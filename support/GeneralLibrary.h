#pragma once

#include <QString>

// The length of the text without its trailing spaces.
int Trimlen(const QString& temps);
