#pragma once

#include <QPixmap>

// The small pictures of the main window, drawn rather than shipped.

// A grey head and shoulders, for members without a photograph.
QPixmap BlankMemberPicture();
// A gold badge: the day coordinator.
QPixmap CoordinatorPicture();
// A red cross on white: first aid.
QPixmap FirstAidPicture();
// An envelope: a message waits.
QPixmap EnvelopePicture();
// A loudspeaker: click to hear the text beside it.
QPixmap SpeakerPicture();
