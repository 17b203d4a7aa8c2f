#include "editor/memo.h"

#include "editor/keys.h"
#include "editor/memotext.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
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
    FMemo.View = &FView;
    FMemo.SetClientSize(width(), height());
}

TgwMemo::~TgwMemo()
{
    FMemo.View = nullptr;
}

void TgwMemo::SetFont(const QFont& f)
{
    FView.SetFont(f);  // a proportional font is refused with a silent abort
    FFont = f;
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
    FView.UpdateLayout();
}

// ---------------------------------------------------------------- painting

void TgwMemo::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Paint(p, e->rect());
}

void TgwMemo::Paint(QPainter& p, const QRect& clip)
{
    FView.Paint(p, clip);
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
        PublishSelection();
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
    PublishSelection();
}

// Text composed by an input method (dead keys, compose sequences) comes here, not as key presses.
void TgwMemo::inputMethodEvent(QInputMethodEvent* e)
{
    const QString chars = KeyChars(0, Qt::NoModifier, e->commitString());
    for (QChar c : chars)
        FMemo.KeyPress(c.unicode());
    e->accept();
}

QVariant TgwMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        return FMemo.CellRect(FMemo.CaretX() - FMemo.LeftCol(), FMemo.CaretY() - FMemo.TopLine());
    case Qt::ImFont: return Font();
    default: return QWidget::inputMethodQuery(query);
    }
}

// ---------------------------------------------------------------- mouse

bool TgwMemo::ScrollBarsMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    return FView.BarsMouseDown(button, shift, x, y);
}

bool TgwMemo::ScrollBarsMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    return FView.BarsMouseMove(shift, x, y);
}

bool TgwMemo::ScrollBarsMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    return FView.BarsMouseUp(button, shift, x, y);
}

void TgwMemo::mousePressEvent(QMouseEvent* e)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (FMemo.TakeSkipNextMouseDown())
        return;
    const QClipboard* cb = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && cb->supportsSelection()) {
        const QPoint at = e->position().toPoint();
        FMemo.PasteAt(at.x(), at.y(), cb->text(QClipboard::Selection));
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pt = e->position().toPoint();
    if (ScrollBarsMouseDown(e->button(), e->modifiers(), pt.x(), pt.y()))
        return;
    FView.GutterMouseDown(pt.x(), pt.y());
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
    PublishSelection();
}

void TgwMemo::PublishSelection()
{
    TgwCustomMemo& m = FMemo;
    if (m.SelectionEmpty()) {
        FPublished.reset();
        return;
    }
    QClipboard* cb = QGuiApplication::clipboard();
    const std::array<int, 4> ends{m.SelStartX(), m.SelStartY(), m.SelEndX(), m.SelEndY()};
    if (!cb->supportsSelection() || FPublished == ends)
        return;
    FPublished = ends;
    cb->setText(memotext::ClipboardText(m.GetSelection()), QClipboard::Selection);
}

void TgwMemo::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The platform's order: the double-click first, then the press it stands for. A double-click
    // on a scroll bar or the gutter is two presses there: the last release in the text may lie
    // far back and must not select a word.
    if (e->button() == Qt::LeftButton && FMemo.TextRect().contains(e->position().toPoint()))
        FMemo.DblClick();
    mousePressEvent(e);
    PublishSelection();
}

void TgwMemo::wheelEvent(QWheelEvent* e)
{
    FView.Wheel(e->angleDelta().y());
    e->accept();
}

// ---------------------------------------------------------------- focus

void TgwMemo::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    FView.FocusIn();
}

void TgwMemo::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    FView.FocusOut();
}
