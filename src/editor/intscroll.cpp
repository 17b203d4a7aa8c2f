#include "editor/intscroll.h"

#include "platform/draw.h"

#include <QPainter>
#include <cmath>

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

// Rounds to the nearest integer, halves to the even one.
int RoundEven(double v)
{
    return int(std::nearbyint(v));
}

QImage BlankPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kSilver);
    return img;
}

// Runs of black along rows 2..5 (vertical arrows) or columns 2..5 (horizontal ones).
QImage ArrowPicture(bool vertical, bool reversed)
{
    static const int from[4] = {3, 2, 1, 0};
    static const int to[4] = {3, 4, 5, 6};
    QImage img = vertical ? BlankPicture(7, 8) : BlankPicture(8, 7);
    for (int k = 0; k < 4; ++k) {
        const int i = reversed ? 3 - k : k;
        for (int a = from[i]; a <= to[i]; ++a) {
            if (vertical)
                img.setPixel(a, 2 + k, qRgb(0, 0, 0));
            else
                img.setPixel(2 + k, a, qRgb(0, 0, 0));
        }
    }
    return img;
}

}  // namespace

namespace scrollpics {

const QImage& TrackPattern()
{
    static const QImage img = [] {
        QImage i(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                i.setPixel(x, y, (x + y) % 2 ? kSilver.rgb() : qRgb(255, 255, 255));
        return i;
    }();
    return img;
}

const QImage& UpArrow()
{
    static const QImage img = ArrowPicture(true, false);
    return img;
}

const QImage& DownArrow()
{
    static const QImage img = ArrowPicture(true, true);
    return img;
}

const QImage& LeftArrow()
{
    static const QImage img = ArrowPicture(false, false);
    return img;
}

const QImage& RightArrow()
{
    static const QImage img = ArrowPicture(false, true);
    return img;
}

}  // namespace scrollpics

void TgwIntScrollBar::SetValue(TValue which, int value)
{
    switch (which) {
    case svLeft: Left = value; break;
    case svTop: Top = value; break;
    case svWidth: Width = value; break;
    case svHeight: Height = value; break;
    case svTotal: Total = value; break;
    case svMax: Max = value; break;
    case svPosition: Position = value; break;
    }
}

QRect TgwIntScrollBar::FirstArrowRect() const
{
    if (Vertical())
        return EdgeRect(Left + 1, Top, Left + Width, Top + ButtonSize);
    return EdgeRect(Left, Top + 1, Left + ButtonSize, Top + Height);
}

QRect TgwIntScrollBar::SecondArrowRect() const
{
    if (Vertical())
        return EdgeRect(Left + 1, Top + Height - ButtonSize, Left + Width, Top + Height);
    return EdgeRect(Left + Width - ButtonSize, Top + 1, Left + Width, Top + Height);
}

QRect TgwIntScrollBar::TrackRect() const
{
    if (Vertical())
        return EdgeRect(Left + 1, Top + ButtonSize, Left + Width, Top + Height - ButtonSize);
    return EdgeRect(Left + ButtonSize, Top + 1, Left + Width - ButtonSize, Top + Height);
}

int TgwIntScrollBar::ThumbLength() const
{
    const int t = TrackLength();
    if (Max <= 0)
        return 0;
    const double r = double(Total - Max) / Max;
    int len = 8;
    if (r > 0)
        len = std::max(8, RoundEven(r * t / (r + 1)));
    return len;
}

bool TgwIntScrollBar::ThumbRect(QRect& r) const
{
    if (Max <= 0)
        return false;
    const int t = TrackLength();
    const int len = ThumbLength();
    if (len >= t)
        return false;
    const int o = RoundEven(double(t - len) * Position / Max) + ButtonSize;
    if (Vertical())
        r = EdgeRect(Left + 1, Top + o, Left + Width, Top + o + len);
    else
        r = EdgeRect(Left + o, Top + 1, Left + o + len, Top + Height);
    return true;
}

QRect TgwIntScrollBar::PageBeforeRect() const
{
    QRect th;
    if (!ThumbRect(th))
        return QRect();
    if (Vertical())
        return EdgeRect(Left + 1, Top + ButtonSize, Left + Width, th.top() - 1);
    return EdgeRect(Left + ButtonSize, Top + 1, th.left() - 1, Top + Height);
}

QRect TgwIntScrollBar::PageAfterRect() const
{
    QRect th;
    if (!ThumbRect(th))
        return QRect();
    if (Vertical())
        return EdgeRect(Left + 1, th.bottom() + 1, Left + Width, Top + Height - ButtonSize);
    return EdgeRect(th.right() + 1, Top + 1, Left + Width - ButtonSize, Top + Height);
}

QRect TgwIntScrollBar::PartRect(int part) const
{
    switch (part) {
    case spFirstArrow: return FirstArrowRect();
    case spSecondArrow: return SecondArrowRect();
    case spPageBefore: return PageBeforeRect();
    case spPageAfter: return PageAfterRect();
    case spThumb: {
        QRect th;
        return ThumbRect(th) ? th : QRect();
    }
    default: return QRect();
    }
}

void TgwIntScrollBar::Paint(QPainter& p) const
{
    if (Empty())
        return;
    if (Vertical())
        p.fillRect(QRect(Left, Top, 1, Height), kSilver);
    else
        p.fillRect(QRect(Left, Top, Width, 1), kSilver);

    const QImage& first = Vertical() ? scrollpics::UpArrow() : scrollpics::LeftArrow();
    const QImage& second = Vertical() ? scrollpics::DownArrow() : scrollpics::RightArrow();
    for (int part : {int(spFirstArrow), int(spSecondArrow)}) {
        const QRect r = PartRect(part);
        if (r.width() <= 0 || r.height() <= 0)
            continue;
        p.fillRect(r, kSilver);
        const bool pressed = PressedPart == part;
        QPoint at = Vertical() ? QPoint(r.left() + (Width - 8) / 2, r.top() + 4)
                               : QPoint(r.left() + 4, r.top() + (Height - 8) / 2);
        if (pressed) {
            platform::Frame3D(p, r, kGrey, kGrey);
            at += Vertical() ? QPoint(1, 1) : QPoint(2, 2);
        } else {
            platform::Frame3D(p, r, Qt::white, kGrey);
        }
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawImage(at, part == spFirstArrow ? first : second);
        p.restore();
    }

    const QRect track = TrackRect();
    if (track.width() > 0 && track.height() > 0)
        PaintTrack(p, track);
    if (PressedPart == spPageBefore || PressedPart == spPageAfter) {
        const QRect r = PartRect(PressedPart);
        if (r.width() > 0 && r.height() > 0)
            p.fillRect(r, kGrey);
    }
    QRect th;
    if (ThumbRect(th)) {
        p.fillRect(th, kSilver);
        platform::Frame3D(p, th, Qt::white, kGrey);
    }
}

void TgwIntScrollBar::PaintTrack(QPainter& p, const QRect& track) const
{
    // The pattern is anchored at the control's corner, as a brush would be.
    if (FTrack.size() != track.size() || FTrackAt != track.topLeft()) {
        FTrack = QImage(track.size(), QImage::Format_RGB32);
        const QImage& pat = scrollpics::TrackPattern();
        for (int y = 0; y < track.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(FTrack.scanLine(y));
            const int py = (track.top() + y) & 7;
            for (int x = 0; x < track.width(); ++x)
                line[x] = pat.pixel((track.left() + x) & 7, py);
        }
        FTrackAt = track.topLeft();
    }
    p.drawImage(track.topLeft(), FTrack);
}

void TgwIntScrollBar::Repaint(const QRect& r) const
{
    if (Memo && r.width() > 0 && r.height() > 0)
        Memo->InvalidateRect(r);
}

bool TgwIntScrollBar::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    if (Empty())
        return false;
    QRect th;
    const bool hasThumb = ThumbRect(th);
    int part = spNone;
    if (HitEdges(FirstArrowRect(), x, y))
        part = spFirstArrow;
    else if (HitEdges(SecondArrowRect(), x, y))
        part = spSecondArrow;
    else if (hasThumb && HitEdges(PageBeforeRect(), x, y))
        part = spPageBefore;
    else if (hasThumb && HitEdges(PageAfterRect(), x, y))
        part = spPageAfter;
    else if (hasThumb && HitEdges(th, x, y)) {
        PressedPart = spThumb;
        GrabX = x - th.left();
        GrabY = y - th.top();
        return true;
    }
    if (part == spNone)
        return false;
    PressedPart = part;
    Repaint(PartRect(part));
    return true;
}

bool TgwIntScrollBar::MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (Empty())
        return false;
    if (PressedPart >= spFirstArrow && PressedPart <= spPageAfter) {
        const QRect r = PartRect(PressedPart);
        if (HitEdges(r, x, y))
            return false;
        PressedPart = spNone;
        Repaint(r);
        return true;
    }
    if (PressedPart == spThumb) {
        const int t = TrackLength();
        const int len = ThumbLength();
        // The text may have shrunk under the drag so that no thumb is left.
        if (Max <= 0 || len >= t)
            return true;
        const int offset = Vertical() ? y - GrabY - (Top + ButtonSize) : x - GrabX - (Left + ButtonSize);
        const int pos = RoundEven(double(offset) * Max / (t - len));
        if (pos != Position && Memo)
            Memo->Scroll(*this, pos - Position);
        return true;
    }
    return false;
}

bool TgwIntScrollBar::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (Empty())
        return false;
    const int part = PressedPart;
    if (part >= spFirstArrow && part <= spPageAfter) {
        const QRect r = PartRect(part);
        PressedPart = spNone;
        Repaint(r);
        if (Memo) {
            switch (part) {
            case spFirstArrow: Memo->Scroll(*this, -1); break;
            case spSecondArrow: Memo->Scroll(*this, +1); break;
            case spPageBefore: Memo->ScrollPage(*this, -1); break;
            case spPageAfter: Memo->ScrollPage(*this, +1); break;
            }
        }
        return true;
    }
    if (part == spThumb) {
        PressedPart = spNone;
        return true;
    }
    return false;
}
