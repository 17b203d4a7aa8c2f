// Drawing onto a control's part of its window at once, outside a paint event, as onto a
// window's own canvas: a Qt window otherwise changes only in the paints Qt schedules itself,
// each of which walks the window's controls and their regions again.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

class QBackingStore;
class QWidget;
class QWindow;

namespace platform {

// Whether a control lies over `control` (a later sibling of it or of a control it lies in): it
// is painted over it after it, so the window's picture there holds more than control's own
// last paint. Otherwise `shown`, when given, is where control shows inside the controls it lies
// in, in its window's coordinates.
bool OverlappedFromAbove(const QWidget& control, QRect* shown = nullptr);

// Whether copies at once are taken at all (on unless turned off): the tick benchmark turns
// them off and on to time the paint path against them in one run.
void SetWindowCopies(bool on);

class TWindowCopy {
public:
    // Paints the window still owes are done first, so its picture holds every control as it
    // last painted itself.
    explicit TWindowCopy(QWidget& control);
    ~TWindowCopy();  // shows what Begin named
    TWindowCopy(const TWindowCopy&) = delete;
    TWindowCopy& operator=(const TWindowCopy&) = delete;

    // False when the window takes no copy at once (not shown, never on the screen, scaled,
    // translucent, the control native, covered, clipped by its parents or under an effect):
    // the caller asks for a paint instead.
    explicit operator bool() const { return FStore != nullptr; }
    // From the control's coordinates to the picture's.
    QPoint Shift() const { return FShift; }
    // The window's picture, 32 bits a pixel (RGB, or ARGB kept opaque) at one pixel per pixel,
    // ready for pixels of `region` (the control's coordinates, inside its rectangle). Once only.
    QImage& Begin(const QRegion& region);

private:
    QBackingStore* FStore = nullptr;
    QWindow* FWindow = nullptr;
    QImage* FTarget = nullptr;
    QPoint FShift;
    QRect FBox;
    QRegion FShown;
};

}  // namespace platform
