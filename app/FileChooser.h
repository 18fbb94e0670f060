#pragma once

#include "kiosk/KioskServices.h"

// Asks for a file or a folder with the toolkit's own dialog, which stays the
// same on every desktop; it renames, deletes and makes nothing.
QString ChooseFileWithDialog(const TFileChoice& pvChoice);
