#include "editor/memo.h"

#include "editor/keys.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

TgwMemo::TgwMemo(QWidget* parent) : QWidget(parent)
{
    FFont = QFont(QStringLiteral("Liberation Mono"), 10);
    FFont.setStyleHint(QFont::Monospace);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    resize(100, 40);
    FMemo.View = this;
    FMemo.SetClientSize(width(), height());
}

TgwMemo::~TgwMemo()
{
    FMemo.View = nullptr;
}

void TgwMemo::SetFont(const QFont& f)
{
    FFont = f;
    FMemo.SetCellSize(0, 0);
    MeasureFont();
    UpdateLayout();
}

void TgwMemo::SetGutterWidth(int w)
{
    if (w == FMemo.GutterWidth())
        return;
    FMemo.SetGutterWidth(w);
    UpdateLayout();
}

void TgwMemo::SetScrollBars(TScrollStyle s)
{
    if (s == FMemo.ScrollBars())
        return;
    FMemo.SetScrollBars(s);
    UpdateLayout();
}

void TgwMemo::UpdateLayout()
{
    FMemo.SetClientSize(width(), height());
    UpdateScrollBars();
    FMemo.EnsureCaretVisible();
    update();
}

// ---------------------------------------------------------------- IMemoView

void TgwMemo::MeasureFont()
{
    const QFontMetrics fm(FFont);
    FMemo.SetCellSize(fm.horizontalAdvance(QLatin1Char('W')), fm.height() + 1);
}

QRect TgwMemo::LinesRect(int first, int last)
{
    const QRect t = FMemo.TextRect();
    const int lh = FMemo.LineHeight();
    if (lh <= 0)
        return t;
    const int top = FMemo.TopLine();
    int y1 = t.top() + (first - top) * lh;
    // To the end: the rows below the last line too, since lines may have gone.
    int y2 = (last < first || last >= FMemo.LineCount() - 1) ? t.bottom() + 1 : t.top() + (last - top + 1) * lh;
    y1 = std::max(y1, t.top());
    y2 = std::min(y2, t.bottom() + 1);
    if (y2 <= y1)
        return QRect();
    const int left = FMemo.GutterWidth() > 2 ? 0 : t.left();
    return QRect(QPoint(left, y1), QPoint(t.right(), y2 - 1));
}

void TgwMemo::RepaintLines(int first, int last)
{
    const QRect r = LinesRect(first, last);
    if (!r.isEmpty())
        update(r);
}

void TgwMemo::RepaintText()
{
    update(FMemo.TextRect());
}

void TgwMemo::RepaintAll()
{
    update();
}

void TgwMemo::UpdateScrollBars()
{
}

void TgwMemo::ShowCaret(bool show)
{
    const bool shown = show && hasFocus();
    if (shown == FCaretShown && !shown)
        return;
    FCaretShown = shown;
    const int lh = FMemo.LineHeight();
    const QRect cell = FMemo.CellRect(FMemo.CaretX() - FMemo.LeftCol(), FMemo.CaretY() - FMemo.TopLine());
    update(QRect(cell.left() - 1, cell.top(), 4, lh));
    update(FCaretRect);
}

// ---------------------------------------------------------------- painting

void TgwMemo::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Paint(p, e->rect());
}

void TgwMemo::Paint(QPainter& p, const QRect& clip)
{
    Q_UNUSED(clip);
    if (FMemo.Lines().UpdateCount() > 0)
        return;
    if (FMemo.LineHeight() <= 0 || FMemo.CharWidth() <= 0)
        MeasureFont();
    const int w = width(), h = height();
    // Sunken frame, two pixels on each side.
    p.fillRect(QRect(0, 0, w, 1), QColor(128, 128, 128));
    p.fillRect(QRect(0, 0, 1, h), QColor(128, 128, 128));
    p.fillRect(QRect(1, 1, w - 2, 1), Qt::black);
    p.fillRect(QRect(1, 1, 1, h - 2), Qt::black);
    p.fillRect(QRect(1, h - 2, w - 2, 1), QColor(208, 208, 208));
    p.fillRect(QRect(w - 2, 1, 1, h - 2), QColor(208, 208, 208));
    p.fillRect(QRect(0, h - 1, w, 1), Qt::white);
    p.fillRect(QRect(w - 1, 0, 1, h), Qt::white);
    p.fillRect(QRect(2, 2, w - 4, h - 4), QColor(192, 192, 192));

    const QRect t = FMemo.TextRect();
    p.fillRect(QRect(2, 2, t.left() - 2, t.height() + 1), Qt::white);
    if (t.width() <= 0 || t.height() <= 0)
        return;
    p.save();
    p.setClipRect(t);
    p.setFont(FFont);
    const QFontMetrics fm(FFont);
    const int cw = FMemo.CharWidth(), lh = FMemo.LineHeight();
    int x1, y1, x2, y2;
    FMemo.OrderedSelection(x1, y1, x2, y2);
    const bool selected = !FMemo.SelectionEmpty();
    const int rows = t.height() / lh + 1;
    for (int r = 0; r < rows; ++r) {
        const int line = FMemo.TopLine() + r;
        const QRect row(t.left(), t.top() + r * lh, t.width(), lh);
        p.fillRect(row, Qt::white);
        if (line >= FMemo.LineCount())
            continue;
        const QString& s = FMemo.Line(line);
        int sa = -1, sb = -1;
        if (selected && line >= y1 && line <= y2) {
            sa = line == y1 ? x1 : 0;
            sb = std::min<int>(line == y2 ? x2 : int(s.size()), int(s.size()));
        }
        const int left = FMemo.LeftCol();
        for (int c = left; c < s.size() && (c - left) * cw < t.width(); ++c) {
            const QRect cell(row.left() + (c - left) * cw, row.top(), cw, lh);
            const bool sel = c >= sa && c < sb;
            if (sel)
                p.fillRect(cell, QColor(0, 0, 128));
            p.setPen(sel ? Qt::white : Qt::black);
            p.drawText(cell.left(), cell.top() + fm.ascent(), QString(s.at(c)));
        }
    }
    if (FCaretShown) {
        const QRect cell = FMemo.CellRect(FMemo.CaretX() - FMemo.LeftCol(), FMemo.CaretY() - FMemo.TopLine());
        FCaretRect = QRect(cell.left(), cell.top() + 1, 2, std::max(1, lh - 2));
        p.fillRect(FCaretRect, Qt::black);
    }
    p.restore();
}

void TgwMemo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    UpdateLayout();
}

// ---------------------------------------------------------------- keyboard

bool TgwMemo::event(QEvent* e)
{
    // Keys the editor acts on are not taken by shortcuts of the window around it.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsMemoKey(k->key(), k->modifiers(), k->text())) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

bool TgwMemo::focusNextPrevChild(bool)
{
    // Tab is typed, not used to leave the editor.
    return false;
}

void TgwMemo::keyPressEvent(QKeyEvent* e)
{
    if (FMemo.KeyDown(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    const QString chars = KeyChars(e->key(), e->modifiers(), e->text());
    if (chars.isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    for (QChar c : chars)
        FMemo.KeyPress(c.unicode());
    e->accept();
}

// ---------------------------------------------------------------- mouse

bool TgwMemo::ScrollBarsMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    return false;
}

bool TgwMemo::ScrollBarsMouseMove(Qt::KeyboardModifiers, int, int)
{
    return false;
}

bool TgwMemo::ScrollBarsMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    return false;
}

void TgwMemo::mousePressEvent(QMouseEvent* e)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (FMemo.TakeSkipNextMouseDown())
        return;
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pt = e->position().toPoint();
    if (ScrollBarsMouseDown(e->button(), e->modifiers(), pt.x(), pt.y()))
        return;
    FMemo.MouseDownText(pt.x(), pt.y(), e->modifiers());
}

void TgwMemo::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    setCursor(FMemo.TextRect().contains(pt) ? Qt::IBeamCursor : Qt::ArrowCursor);
    if (ScrollBarsMouseMove(e->modifiers(), pt.x(), pt.y()))
        return;
    FMemo.MouseMoveText(pt.x(), pt.y(), e->buttons() & Qt::LeftButton);
}

void TgwMemo::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (ScrollBarsMouseUp(e->button(), e->modifiers(), pt.x(), pt.y()))
        return;
    FMemo.MouseUpText(e->button(), pt.x(), pt.y());
}

void TgwMemo::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The platform's order: the double-click first, then the press it stands for.
    if (e->button() == Qt::LeftButton)
        FMemo.DblClick();
    mousePressEvent(e);
}

void TgwMemo::wheelEvent(QWheelEvent* e)
{
    e->ignore();
}

// ---------------------------------------------------------------- focus

void TgwMemo::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (FMemo.LineHeight() <= 0)
        MeasureFont();
    ShowCaret(true);
}

void TgwMemo::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    FCaretShown = false;
    update(FCaretRect);
}
