#pragma once

#include <QImage>

// The workshop's shed, drawn square at any size: the demo's logo and the
// program's icon.
QImage DrawLogo(int pvSize);
