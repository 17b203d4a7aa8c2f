// The program's built-in pictures by resource name ("RBACK", "R1B", ...).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// The picture ":/bitmaps/<name>". While a known picture is not yet in the resources, a plain
// coloured stand-in of its size keeps the program running; an unknown name raises EVentilonError.
QImage LoadResourceBitmap(const QString& resourceName);

// The size a known picture has, or an empty size for a name the program does not use.
QSize KnownBitmapSize(const QString& resourceName);
// Every picture name the program uses.
QStringList KnownBitmapNames();

}  // namespace platform
