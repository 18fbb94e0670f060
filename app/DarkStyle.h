#pragma once

class QApplication;

// The kiosk's dark look: the Fusion style with a dark palette.
void ApplyDarkStyle(QApplication& pvApplication);
