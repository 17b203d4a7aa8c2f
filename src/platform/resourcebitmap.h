// The program's built-in pictures by resource name ("RBACK", "R1B", ...).
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// The picture ":/bitmaps/<name>". While a known picture is not yet in the resources, a plain
// coloured stand-in of its size keeps the program running; an unknown name raises EVentilonError.
QImage LoadResourceBitmap(const QString& resourceName);

// LoadResourceBitmap of each name, in order, decoded side by side on a few threads; an unknown
// name raises EVentilonError here, once every thread is done.
QList<QImage> LoadResourceBitmaps(const QStringList& resourceNames);

// The size a known picture has, or an empty size for a name the program does not use.
QSize KnownBitmapSize(const QString& resourceName);
// Every picture name the program uses.
QStringList KnownBitmapNames();

}  // namespace platform
