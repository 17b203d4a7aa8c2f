// Shows a widget tree drawn at its own size, enlarged by a whole factor with whole pixels, so
// that its art stays crisp and every pixel of it is what it is unscaled. The tree lives in an
// off-screen window meanwhile; the pointer is passed on to the control under it at the unscaled
// place, with the enter and leave events and the implicit grab of a held button.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <optional>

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

    int Factor() const { return FFactor; }
    void SetFactor(int factor);
    // Fitting: the factor follows the view's size, the largest whole one the picture fits at.
    void SetFit(bool on);
    bool Fit() const { return FFit; }
    // The tile drawn around the picture when the view is larger than it (full screen).
    void SetBackground(const QImage& tile);
    // Where the enlarged picture lies in the view: centred.
    QRect PictureRect() const;
    // The content's own pixel under a point of the view; outside the picture, none.
    std::optional<QPoint> ToContent(const QPointF& at) const;
    // What the view shows, at the content's own size.
    QImage Picture();
    // picture with each pixel a factor-sized square of pixels.
    static QImage Enlarged(const QImage& picture, int factor);

Q_SIGNALS:
    void FactorChanged(int factor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Forward(QMouseEvent* event);
    void FitFactor();
    QWidget* WidgetAt(const QPoint& at) const;
    void SetHover(QWidget* widget, const QPoint& at, const QPointF& global);
    void MarkDirty(const QRegion& contentRegion);
    void Refresh(const QRect& contentRect);
    bool InContent(const QObject* object) const;

    QWidget* FHost = nullptr;  // the off-screen window, owned
    QPointer<QWidget> FContent;
    QPointer<QWidget> FGrab;   // the control a held button was pressed on
    QPointer<QWidget> FHover;  // the control under the pointer
    int FFactor = 1;
    bool FFit = false;
    QImage FTile;
    QImage FPicture;        // the content at its own size, kept up to date where it was painted
    QImage FScaled;         // FPicture enlarged
    QRegion FDirty;         // in content pixels: painted by the content, not yet copied here
    bool FSyncing = false;  // the off-screen window paints into its own store
};
