// Shows a widget tree drawn at its own size, enlarged by a whole number of device pixels for each
// of its pixels, so that its art stays crisp at any zoom and screen scale. The tree lives in an
// off-screen window meanwhile; the pointer, the wheel, tooltips, the cursor shape and the keys
// are passed on to the control under the pointer at the unscaled place (with the enter and leave
// events and the implicit grab of a held button), and the accessibility tree holds its controls.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <optional>

class QHelpEvent;

namespace platform {
class TOffscreenWindow;
}

class TgwZoomView : public QWidget {
    Q_OBJECT
public:
    explicit TgwZoomView(QWidget* parent = nullptr);
    ~TgwZoomView() override;

    // Takes content into the off-screen window (with the font and palette it has where it is
    // now, so it should not be taken from its parent first) and shows it
    // from there; Release() gives it back, unparented, to be put where it came from.
    void SetContent(QWidget* content);
    QWidget* Release();
    QWidget* Content() const { return FContent; }

    // The zoom asked for, in the view's own (device-independent) pixels; while fitting, the
    // largest whole one the picture fits at.
    int Factor() const { return FFactor; }
    void SetFactor(int factor);
    // Device pixels a side for each of the content's pixels: the zoom times the screen's scale,
    // rounded to a whole number, at least 1; while fitting, the largest that fits the view.
    int DeviceFactor() const;
    // Fitting: the factor follows the view's size.
    void SetFit(bool on);
    bool Fit() const { return FFit; }
    // The tile drawn around the picture when the view is larger than it (full screen).
    void SetBackground(const QImage& tile);
    // The view's size that holds the enlarged picture.
    QSize sizeHint() const override;
    // Where the enlarged picture lies in the view, centred: in device pixels of the view drawn on
    // its own (as grab() gives it), and in the view's pixels, rounded outwards.
    QRect DevicePictureRect() const;
    QRect PictureRect() const;
    // The content's own pixel under a point of the view; outside the picture, none.
    std::optional<QPoint> ToContent(const QPointF& at) const;
    // The point of the view in the middle of a content pixel: ToContent's way back.
    QPointF FromContent(const QPoint& pixel) const;
    // What the view shows, at the content's own size and one pixel per pixel.
    QImage Picture();
    // picture with each pixel a factor-sized square of pixels.
    static QImage Enlarged(const QImage& picture, int factor);

Q_SIGNALS:
    void FactorChanged(int factor);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Forward(QMouseEvent* event);
    bool ForwardToolTip(QHelpEvent* event);
    void ForwardKey(QKeyEvent* event);
    void Layout();
    QPointF DeviceOrigin() const;
    QPoint PictureOrigin(const QPointF& viewDevice) const;
    QWidget* WidgetAt(const QPoint& at) const;
    void SetHover(QWidget* widget, const QPoint& at, const QPointF& global);
    void FollowCursor();
    QWidget* FocusControl() const;
    void MarkDirty(const QRegion& contentRegion);
    void Refresh(const QRect& contentRect);

    platform::TOffscreenWindow* FHost = nullptr;  // owned
    QPointer<QWidget> FContent;
    QPointer<QWidget> FGrab;           // the control a held button was pressed on
    QPointer<QWidget> FCursorWatched;  // the control whose cursor is shown
    int FAsked = 1;                    // the factor set, shown unless fitting
    int FFactor = 1;                   // the factor shown
    int FDeviceFactor = 1;
    qreal FRatio = 1;  // the screen's scale the device factor was chosen for
    bool FFit = false;
    QImage FTile;
    QImage FPicture;  // the content at its own size, kept up to date where it was painted
    QRegion FDirty;   // in content pixels: painted by the content, not yet copied here
};
