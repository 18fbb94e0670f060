#pragma once

#include "kiosk/KioskServices.h"

// Asks for a file or a folder with the toolkit's own dialog, which stays the
// same on every desktop.
QString ChooseFileWithDialog(const TFileChoice& pvChoice);
