// Scroll bars that the editor draws inside its own window and feeds with its mouse events.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;
class TgwIntScrollBar;

// What a scroll bar needs from the control it lives in.
class IScrollBarHost {
public:
    virtual ~IScrollBarHost() = default;
    virtual void Scroll(TgwIntScrollBar& bar, int delta) = 0;
    virtual void ScrollPage(TgwIntScrollBar& bar, int pages) = 0;
    virtual void InvalidateRect(const QRect& r) = 0;
};

// A non-visual object that may take the mouse events of its control; each answers true when taken.
class TgwIntObject {
public:
    virtual ~TgwIntObject() = default;
    virtual bool MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) = 0;
    virtual bool MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) = 0;
    virtual bool MouseMove(Qt::KeyboardModifiers shift, int x, int y) = 0;
};

// The shared pictures of the scroll bars, made on first use and kept for the program's life.
namespace scrollpics {
const QImage& TrackPattern();  // 8 x 8, silver where x + y is odd, white elsewhere
const QImage& UpArrow();       // 7 x 8
const QImage& DownArrow();     // 7 x 8
const QImage& LeftArrow();     // 8 x 7
const QImage& RightArrow();    // 8 x 7
}  // namespace scrollpics

class TgwIntScrollBar : public TgwIntObject {
public:
    enum TKind { sbHorizontal = 0, sbVertical = 1 };
    enum TPart { spNone = 0, spFirstArrow, spSecondArrow, spPageBefore, spPageAfter, spThumb };
    enum TValue { svLeft, svTop, svWidth, svHeight, svTotal, svMax, svPosition };

    TgwIntScrollBar(int kind, IScrollBarHost* memo) : Kind(kind), Memo(memo) {}

    const int Kind;
    IScrollBarHost* const Memo;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Total = 0;
    int Max = 0;
    int Position = 0;
    int ButtonSize = 16;
    int PressedPart = spNone;
    int GrabX = 0;
    int GrabY = 0;

    void SetValue(TValue which, int value);
    bool Vertical() const { return Kind == sbVertical; }
    QRect BoundsRect() const { return QRect(Left, Top, Width, Height); }
    bool Empty() const { return Width <= 0 || Height <= 0; }

    // Rectangles as (left, top, right, bottom) with exclusive right and bottom for drawing.
    QRect FirstArrowRect() const;
    QRect SecondArrowRect() const;
    QRect TrackRect() const;
    // False when there is no thumb (Max 0, or the thumb would fill the track).
    bool ThumbRect(QRect& r) const;
    int TrackLength() const { return (Vertical() ? Height : Width) - 2 * ButtonSize; }
    int ThumbLength() const;
    QRect PageBeforeRect() const;  // empty without a thumb
    QRect PageAfterRect() const;
    QRect PartRect(int part) const;

    void Paint(QPainter& p) const;

    bool MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    bool MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    bool MouseMove(Qt::KeyboardModifiers shift, int x, int y) override;

private:
    void Repaint(const QRect& r) const;
    void PaintTrack(QPainter& p, const QRect& track) const;

    // The track pattern laid out once for the track's place; filling with a pattern brush costs
    // far more on every paint.
    mutable QImage FTrack;
    mutable QPoint FTrackAt;
};

// Rectangles given by their edges; right and bottom are exclusive when drawn and included in hit tests.
inline QRect EdgeRect(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}
inline bool HitEdges(const QRect& r, int x, int y)
{
    return x >= r.left() && x <= r.right() + 1 && y >= r.top() && y <= r.bottom() + 1;
}
