// A window kept off the screen while another widget shows its controls: Qt paints nothing into
// it, reporting instead what its controls asked to repaint, and the pointer the other widget
// passes on enters and leaves its controls as the real one would. Qt has no documented way for
// either, so both stay here, small.
#pragma once

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

namespace platform {

class TOffscreenWindow : public QWidget {
public:
    TOffscreenWindow();
    ~TOffscreenWindow() override;

    // What a control of this window asked to repaint, in the window's coordinates, each time Qt
    // would have painted it; a control moved counts at both places, as Qt may move its pixels
    // instead. A grab or render of the controls paints as usual.
    std::function<void(const QRegion& region)> OnRepaint;

    // The pointer is now over `control` (a control of this window, or none: off it), at `at` in
    // the window's coordinates: the controls left get Leave, innermost first, those entered get
    // Enter, outermost first, and underMouse() answers accordingly. The window itself is never
    // under the pointer, which is elsewhere on the screen.
    void SetPointerOver(QWidget* control, const QPointF& at, const QPointF& global);
    QWidget* PointerOver() const { return FOver; }

protected:
    bool event(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* control);
    void Report(const QRegion& region);

    QPointer<QWidget> FOver;
    bool FSyncing = false;
};

}  // namespace platform
