#include "editor/memoview.h"

#include "platform/draw.h"
#include "platform/errors.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

const QColor kGrey(128, 128, 128);
const QColor kLightGrey(208, 208, 208);
const QColor kSilver(192, 192, 192);

int gWheelAccumulator = 0;

// The text rectangle's edges, right and bottom exclusive.
struct TEdges {
    int L, T, R, B;
    explicit TEdges(const QRect& r) : L(r.left()), T(r.top()), R(r.right() + 1), B(r.bottom() + 1) {}
};

}  // namespace

int NormalizeWheelLines(int lines)
{
    return lines < 0 || lines > 100 ? 3 : lines;
}

int WheelLinesPerNotch()
{
    static const int lines = NormalizeWheelLines(QApplication::wheelScrollLines());
    return lines;
}

int WheelSteps(int delta)
{
    gWheelAccumulator += delta;
    int steps = 0;
    while (std::abs(gWheelAccumulator) >= 120) {
        if (gWheelAccumulator >= 0) {
            --steps;
            gWheelAccumulator -= 120;
        } else {
            ++steps;
            gWheelAccumulator += 120;
        }
    }
    return steps;
}

void ResetWheelAccumulator()
{
    gWheelAccumulator = 0;
}

TgwMemoView::TgwMemoView(TgwCustomMemo& model, QWidget& surface, IMemoViewEvents& events)
    : FModel(model), FOwner(surface), FEvents(events), FVert(TgwIntScrollBar::sbVertical, this),
      FHorz(TgwIntScrollBar::sbHorizontal, this)
{
    FStyles.Add(Qt::black, Qt::white, 0);
    QFont f(QStringLiteral("Courier New"), 10);
    f.setStyleHint(QFont::TypeWriter);
    FPainter.SetFont(f);
    FGutter.Color = QApplication::palette().color(QPalette::Button);
    FVert.Width = 16;
    FHorz.Height = 16;
    FBlinkTimer.callOnTimeout([this] { Blink(); });
}

// ---- properties

void TgwMemoView::SetBkColor(const QColor& c)
{
    if (c == FPainter.BkColor)
        return;
    FPainter.BkColor = c;
    if (FStyles.Count() > 0)
        FStyles.SetBkColor(0, c);
    FOwner.update(Model().TextRect());
}

void TgwMemoView::SetSelColor(const QColor& c)
{
    if (c == FPainter.SelColor)
        return;
    FPainter.SelColor = c;
    FOwner.update(Model().TextRect());
}

void TgwMemoView::SetSelBkColor(const QColor& c)
{
    if (c == FPainter.SelBkColor)
        return;
    FPainter.SelBkColor = c;
    FOwner.update(Model().TextRect());
}

void TgwMemoView::SetGutterColor(const QColor& c)
{
    if (c == FGutter.Color)
        return;
    FGutter.Color = c;
    RepaintGutter();
}

void TgwMemoView::SetFontColor(const QColor& c)
{
    if (c == FFontColor)
        return;
    FFontColor = c;
    if (FStyles.Count() > 0)
        FStyles.SetTextColor(0, c);
    FOwner.update(Model().TextRect());
}

void TgwMemoView::SetHiddenCaret(bool v)
{
    if (v == FHiddenCaret)
        return;
    FHiddenCaret = v;
    if (FCaretCreated && v == FCaretShown)
        ShowCaret(!v);
}

void TgwMemoView::SetFont(const QFont& f)
{
    QFont probe = FPainter.Font();
    probe.setFamily(f.family());
    if (!TMemoPainter::IsFixedPitch(probe) || !TMemoPainter::IsFixedPitch(f))
        throw EAbort(QStringLiteral("Monospace font required"));
    FPainter.SetFont(f);
    Model().SetCellSize(FPainter.CharWidth(), FPainter.LineHeight());
    if (FCaretShown) {
        ShowCaret(false);
        ShowCaret(true);
    }
    if (FStyles.Count() > 0) {
        FStyles.SetTextColor(0, FFontColor);
        FStyles.SetStyle(0, FontStylesOf(f));
    }
    FOwner.update(Model().TextRect());
}

void TgwMemoView::MeasureIfNeeded()
{
    if (Model().LineHeight() != 0 && Model().CharWidth() != 0)
        return;
    // The font in use was accepted once; measure it even if the desktop now lacks a fixed pitch.
    FPainter.SetFont(FPainter.Font());
    Model().SetCellSize(FPainter.CharWidth(), FPainter.LineHeight());
}

// ---- what the model tells

QRect TgwMemoView::LinesRect(int first, int last) const
{
    const TgwCustomMemo& m = Model();
    const QRect t = m.TextRect();
    const int lh = m.LineHeight();
    if (lh <= 0)
        return t;
    const int top = m.TopLine();
    int y1 = t.top() + (first - top) * lh;
    // To the end: the rows below the last line too, since lines may have gone.
    int y2 = (last < first || last >= m.LineCount() - 1) ? t.bottom() + 1 : t.top() + (last - top + 1) * lh;
    y1 = std::max(y1, t.top());
    y2 = std::min(y2, t.bottom() + 1);
    if (y2 <= y1)
        return QRect();
    const int left = m.GutterWidth() > 2 ? 0 : t.left();
    return QRect(QPoint(left, y1), QPoint(t.right(), y2 - 1));
}

void TgwMemoView::RepaintLines(int first, int last)
{
    const QRect r = LinesRect(first, last);
    if (!r.isEmpty())
        FOwner.update(r);
}

void TgwMemoView::RepaintText()
{
    FOwner.update(Model().TextRect());
}

void TgwMemoView::RepaintAll()
{
    FOwner.update();
}

// ---- painting

void TgwMemoView::Paint(QPainter& p, const QRect& clip)
{
    TgwCustomMemo& m = Model();
    if (m.Lines().UpdateCount() > 0)
        return;
    MeasureIfNeeded();
    struct TFlag {
        bool& f;
        explicit TFlag(bool& v) : f(v) { f = true; }
        ~TFlag() { f = false; }
    } inPaint(FInPaint);

    const int w = FOwner.width(), h = FOwner.height();
    platform::Frame3D(p, QRect(0, 0, w, h), kGrey, Qt::white);
    platform::Frame3D(p, QRect(1, 1, w - 2, h - 2), Qt::black, kLightGrey);

    const QRect text = m.TextRect();
    const TEdges e(text);
    for (int i = 1; i <= m.Margin(); ++i)
        p.fillRect(QRect(e.L - i, e.T, 1, e.B + 1 - e.T), Qt::white);

    if (m.GutterWidth() > 1) {
        FGutter.Width = m.GutterWidth();
        FGutter.Height = e.B - e.T;
        TgwGutter::TDrawLine draw;
        TgwGutter::TDrawRows rows;
        if (FEvents.HasGutterPaint())
            rows = [this](QPainter& c, int first, int count, const QRect& r) {
                FEvents.GutterPaint(c, first, count, r);
            };
        else if (FEvents.HasGutterDraw())
            draw = [this](QPainter& c, int line, const QRect& r) { FEvents.GutterDraw(c, line, r); };
        FGutter.Paint(p, m.LineHeight(), m.TopLine(), m.LineCount(), draw, rows);
    }

    UpdateScrollBars();
    FVert.Paint(p);
    FHorz.Paint(p);
    if (m.HasVertBar() && m.HasHorzBar()) {
        const int top = FVert.Top + FVert.Height;
        p.fillRect(QRect(FVert.Left, top, FVert.Width, FHorz.Top + FHorz.Height - top), kSilver);
    }

    const QRect area = clip & text;
    if (area.isEmpty() || m.LineHeight() <= 0)
        return;
    p.save();
    p.setClipRect(area);
    if (FEvents.HasGetLineAttrs()) {
        for (int i = 0; i < m.LineCount(); ++i) {
            if (m.LineAttrsValid(i))
                continue;
            QString attrs = m.LineAttrs(i);
            FEvents.GetLineAttrs(i, attrs);
            m.SetLineAttrs(i, attrs);
            m.SetLineAttrsValid(i, true);
        }
    }
    const int first = m.TopLine() + (area.top() - e.T) / m.LineHeight();
    const int last = m.TopLine() + (area.bottom() - e.T) / m.LineHeight();
    FPainter.BeginRows();
    for (int line = first; line <= last; ++line)
        PaintLine(p, line);
    FPainter.EndRows();
    DrawCaret(p, area);
    p.restore();
}

void TgwMemoView::PaintLine(QPainter& p, int line)
{
    const TgwCustomMemo& m = Model();
    const QRect text = m.TextRect();
    const int lh = m.LineHeight();
    const QPoint at(text.left(), text.top() + (line - m.TopLine()) * lh);
    TMemoPainter::TRow row;
    if (line < 0 || line >= m.LineCount()) {
        row.PastEnd = true;
    } else {
        row.Text = m.Line(line);
        row.LineStyle = m.LineStyle(line);
        if (FEvents.HasGetLineAttrs()) {
            row.Attrs = m.LineAttrs(line);
            row.UseAttrs = true;
        }
        int x1, y1, x2, y2;
        m.OrderedSelection(x1, y1, x2, y2);
        row.Sel = SelectedSpan(line, int(row.Text.size()), x1, y1, x2, y2);
    }
    FPainter.PaintRow(p, at, text.width(), row, m.LeftCol(), FStyles, FOwner.devicePixelRatioF());
}

void TgwMemoView::DrawCaret(QPainter& p, const QRect& area)
{
    if (!FCaretShown || !FBlinkOn)
        return;
    const QRect r = FCaretRect & area;
    if (r.isEmpty())
        return;
    // Inverts what lies beneath, as a system caret does.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.fillRect(r, Qt::black);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TgwMemoView::RepaintGutter()
{
    if (Model().GutterWidth() > 1)
        FOwner.update(FGutter.BoundsRect());
}

// ---- scrolling

void TgwMemoView::InvalidateRect(const QRect& r)
{
    FOwner.update(r);
}

void TgwMemoView::Scroll(TgwIntScrollBar& bar, int delta)
{
    TgwCustomMemo& m = Model();
    const bool vert = bar.Vertical();
    const int old = vert ? m.TopLine() : m.LeftCol();
    const int now = std::clamp(old + delta, 0, std::max(0, bar.Max));
    if (now == old)
        return;
    const bool wasShown = FCaretShown;
    ShowCaret(false);
    if (vert)
        m.SetTopLine(now);
    else
        m.SetLeftCol(now);
    // The bar follows at once, so that a drag measures from where the view now is.
    bar.Position = now;

    const QRect text = m.TextRect();
    const int d = (old - now) * (vert ? m.LineHeight() : m.CharWidth());
    if (FInPaint || !FOwner.isVisible() || std::abs(d) >= (vert ? text.height() : text.width())) {
        FOwner.update(text);
    } else {
        // The caret's pixels travel with the text: to where its line now stands, which is
        // repainted when the caret is shown again, or out of the view.
        FOwner.scroll(vert ? 0 : d, vert ? d : 0, text);
    }

    if (vert) {
        if (m.CaretY() < m.TopLine())
            m.SetCaretY(m.TopLine());
        else if (m.CaretY() > m.LastLine())
            m.SetCaretY(std::max(m.TopLine(), m.LastLine()));
    } else {
        if (m.CaretX() < m.LeftCol())
            m.SetCaretX(m.LeftCol());
        else if (m.CaretX() > m.LastCol())
            m.SetCaretX(std::max(m.LeftCol(), m.LastCol()));
    }
    InvalidateRect(bar.BoundsRect());
    if (vert)
        RepaintGutter();
    if (wasShown)
        ShowCaret(true);
}

void TgwMemoView::ScrollPage(TgwIntScrollBar& bar, int pages)
{
    TgwCustomMemo& m = Model();
    Scroll(bar, pages * (bar.Vertical() ? m.PageRows() : m.PageCols()));
}

void TgwMemoView::UpdateScrollBars()
{
    TgwCustomMemo& m = Model();
    MeasureIfNeeded();
    const QRect text = m.TextRect();
    const TEdges e(text);
    if (m.HasVertBar()) {
        FVert.Width = 16;
        FVert.Height = e.B - e.T + 1;
        FVert.Left = e.R;
        FVert.Top = e.T;
        const int oldMax = FVert.Max;
        const int lines = m.LineCount();
        int max = lines - m.PageRows();
        int p = m.TopLine();
        // No empty space is kept below the text: the view is pulled back up.
        if (m.TopLine() > 0 && m.LastLine() > lines - 1) {
            p = std::max(0, m.TopLine() - (m.LastLine() - lines + 1));
            max = p;
        }
        FVert.Max = std::max(0, max);
        FVert.Position = p;
        FVert.Total = lines;
        if (FVert.Max != oldMax) {
            if (p != m.TopLine()) {
                Scroll(FVert, p - m.TopLine());
                RepaintGutter();
            }
            InvalidateRect(FVert.BoundsRect());
        }
    } else {
        // An absent bar takes no room and no mouse.
        FVert.Width = FVert.Height = 0;
        FVert.Max = FVert.Position = 0;
        FVert.PressedPart = TgwIntScrollBar::spNone;
    }
    if (m.HasHorzBar()) {
        const int n = m.Lines().MaxLength();
        FHorz.Width = FOwner.width() - 4 - (m.HasVertBar() ? 16 : 0);
        FHorz.Height = 16;
        FHorz.Left = 2;
        FHorz.Top = e.B;
        const int oldMax = FHorz.Max;
        const int lastCol = m.LastCol();
        const int spare = std::max(2, lastCol - n);
        FHorz.Max = std::max(0, n + m.LeftCol() - lastCol + spare);
        FHorz.Position = m.LeftCol();
        FHorz.Total = n;
        if (FHorz.Max != oldMax) {
            if (FHorz.Max == 0) {
                m.SetLeftCol(0);
                FHorz.Position = 0;
                FOwner.update(text);
                RepaintGutter();
            }
            InvalidateRect(FHorz.BoundsRect());
        }
    } else {
        FHorz.Width = FHorz.Height = 0;
        FHorz.Max = FHorz.Position = 0;
        FHorz.PressedPart = TgwIntScrollBar::spNone;
    }
}

void TgwMemoView::UpdateLayout()
{
    TgwCustomMemo& m = Model();
    UpdateScrollBars();
    const QRect text = m.TextRect();
    FGutter.Width = m.GutterWidth();
    FGutter.Height = text.height();
    m.EnsureCaretVisible();
    FOwner.update();
}

void TgwMemoView::Wheel(int delta)
{
    const int steps = WheelSteps(delta);
    if (!Model().HasVertBar() || steps == 0)
        return;
    const int w = WheelLinesPerNotch();
    for (int i = 0; i < std::abs(steps); ++i)
        Scroll(FVert, steps < 0 ? -w : w);
}

// ---- mouse

bool TgwMemoView::BarsMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button != Qt::LeftButton)
        return false;
    return FVert.MouseDown(button, shift, x, y) || FHorz.MouseDown(button, shift, x, y);
}

bool TgwMemoView::BarsMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    return FVert.MouseMove(shift, x, y) || FHorz.MouseMove(shift, x, y);
}

bool TgwMemoView::BarsMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    return FVert.MouseUp(button, shift, x, y) || FHorz.MouseUp(button, shift, x, y);
}

bool TgwMemoView::GutterMouseDown(int x, int y)
{
    TgwCustomMemo& m = Model();
    if (!FEvents.HasGutterClick() || m.GutterWidth() <= 0)
        return false;
    MeasureIfNeeded();
    FGutter.Width = m.GutterWidth();
    FGutter.Height = m.TextRect().height();
    const int line = FGutter.LineAt(x, y, m.TextRect().top(), m.LineHeight(), m.TopLine(), m.LineCount());
    if (line < 0)
        return false;
    FEvents.GutterClick(line);
    return true;
}

// ---- caret

void TgwMemoView::ShowCaret(bool show)
{
    if (FCaretShown)
        FOwner.update(FCaretRect);
    FCaretShown = false;
    if (!show) {
        FBlinkTimer.stop();
        return;
    }
    if (!FCaretCreated || FHiddenCaret)
        return;
    TgwCustomMemo& m = Model();
    MeasureIfNeeded();
    const QRect cell = m.CellRect(m.CaretX() - m.LeftCol(), m.CaretY() - m.TopLine());
    FCaretRect = QRect(cell.left(), cell.top() + 1, 2, std::max(0, m.LineHeight() - 2));
    FCaretShown = true;
    FBlinkOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        FBlinkTimer.start(flash / 2);
    FOwner.update(FCaretRect);
}

void TgwMemoView::FocusIn()
{
    MeasureIfNeeded();
    FCaretCreated = true;
    ShowCaret(true);
}

void TgwMemoView::FocusOut()
{
    ShowCaret(false);
    FCaretCreated = false;
}

void TgwMemoView::Blink()
{
    if (!FCaretShown) {
        FBlinkTimer.stop();
        return;
    }
    FBlinkOn = !FBlinkOn;
    FOwner.update(FCaretRect);
}
