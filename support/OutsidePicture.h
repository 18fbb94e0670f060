#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

// Pictures from outside (the news folder, members' photos, a stick) are read
// with care: a small file can hold a picture of hundreds of megapixels that
// takes the door minutes to decode. The format is the one the name says (a
// ".JPG" is read as a JPEG only), and the size is read from the header
// before anything is decoded.
inline constexpr qint64 PICTURE_PIXEL_LIMIT = 40'000'000;

// Why the picture at pvPath cannot be read, named for a person (not a
// photo's format, not what its name says, too many pixels); empty when it can.
QString OutsidePictureRefusal(const QString& pvPath);

// The picture, decoded no larger than pvFit (its proportions kept) where the
// format allows it; a null image with the reason when it is refused or
// cannot be read.
QImage ReadOutsidePicture(const QString& pvPath, const QSize& pvFit, QString& pvError);

// ReadOutsidePicture away from the main thread, so that the window goes on
// reading cards while a large picture is decoded. pvDone is called on the
// main thread once the picture is read, unless pvReceiver has gone by then.
void ReadOutsidePictureLater(QObject* pvReceiver, const QString& pvPath, const QSize& pvFit,
                             std::function<void(const QImage&, const QString& pvWhy)> pvDone);
