// The pictures the drawing tests compare at any device pixel ratio: what a control paints at its
// own size, one pixel per pixel (what the game shows, enlarged), and what a window shows of it in
// device pixels.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace testsupport {

// The widget and its children painted at their own size, one pixel per pixel.
inline QImage OwnPicture(QWidget& widget)
{
    QImage picture(widget.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    widget.render(&picture);
    return picture;
}

// What the widget shows, in device pixels.
inline QImage DeviceShot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where shot, from origin on, first differs from own with each pixel a k-sized square of device
// pixels ("x,y" in own's pixels); empty when it shows own so, whole.
inline QString EnlargedMismatch(const QImage& shot, const QImage& own, int k, QPoint origin = {})
{
    if (!QRect(QPoint(), shot.size()).contains(QRect(origin, own.size() * k)))
        return QStringLiteral("size %1x%2 at %3,%4 in %5x%6")
            .arg(own.width() * k)
            .arg(own.height() * k)
            .arg(origin.x())
            .arg(origin.y())
            .arg(shot.width())
            .arg(shot.height());
    const QImage a = shot.convertToFormat(QImage::Format_RGB32), b = own.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height() * k; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(a.constScanLine(origin.y() + y)) + origin.x();
        const auto* from = reinterpret_cast<const QRgb*>(b.constScanLine(y / k));
        for (int x = 0; x < b.width() * k; ++x)
            if (row[x] != from[x / k])
                return QStringLiteral("%1,%2").arg(x / k).arg(y / k);
    }
    return {};
}

}  // namespace testsupport
