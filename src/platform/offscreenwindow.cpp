#include "platform/offscreenwindow.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMoveEvent>
#include <QPaintEvent>

namespace platform {

namespace {
// On a scaled screen a paint's region, worked out in the screen's pixels and back, may leave out
// a row or column at the edge of what changed; a pixel more all round makes up for it.
QRegion Widened(const QRegion& region, const QWidget& control)
{
    if (control.devicePixelRatioF() == 1.0)
        return region;
    QRegion widened;
    for (const QRect& r : region)
        widened += r.adjusted(-1, -1, 1, 1);
    return widened & control.rect();
}
}  // namespace

TOffscreenWindow::TOffscreenWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    // A window Qt lays out and asks to paint like any other, never mapped on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
}

TOffscreenWindow::~TOffscreenWindow() = default;

bool TOffscreenWindow::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest || FSyncing)
        return QWidget::event(event);
    // Qt paints what is owed here now: the paints are looked at and none is carried out.
    FSyncing = true;
    const bool done = QWidget::event(event);
    FSyncing = false;
    return done;
}

void TOffscreenWindow::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        Watch(static_cast<QWidget*>(event->child()));
}

void TOffscreenWindow::Watch(QWidget* control)
{
    // Each control of the window, and each one added to it later, down the whole tree.
    control->installEventFilter(this);
    for (QObject* child : control->children())
        if (child->isWidgetType())
            Watch(static_cast<QWidget*>(child));
}

void TOffscreenWindow::Report(const QRegion& region)
{
    if (OnRepaint && !region.isEmpty())
        OnRepaint(region);
}

bool TOffscreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            Watch(static_cast<QWidget*>(child));
        return false;
    case QEvent::Paint:
        if (!FSyncing || w->window() != this)
            return false;
        Report(Widened(static_cast<QPaintEvent*>(event)->region(), *w).translated(w->mapTo(this, QPoint(0, 0))));
        return true;
    case QEvent::Move:
        if (w->window() == this && w->isVisible() && w->parentWidget()) {
            const QPoint parent = w->parentWidget()->mapTo(this, QPoint(0, 0));
            const QPoint before = static_cast<QMoveEvent*>(event)->oldPos();
            Report(QRegion(QRect(parent + before, w->size())) + QRect(parent + w->pos(), w->size()));
        }
        return false;
    default: return false;
    }
}

void TOffscreenWindow::SetPointerOver(QWidget* control, const QPointF& at, const QPointF& global)
{
    if (control == FOver)
        return;
    QList<QPointer<QWidget>> left, entered;
    for (QWidget* w = FOver; w && w != this; w = w->parentWidget())
        left << w;
    for (QWidget* w = control; w && w != this; w = w->parentWidget())
        entered.prepend(w);
    while (!left.isEmpty() && !entered.isEmpty() && left.last() == entered.first()) {
        left.removeLast();
        entered.removeFirst();
    }
    FOver = control;
    // A handler may delete a control or move the pointer on meanwhile; what is gone is skipped.
    for (const QPointer<QWidget>& w : left) {
        if (!w)
            continue;
        w->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
    }
    for (const QPointer<QWidget>& w : entered) {
        if (!w || w->window() != this)
            continue;
        w->setAttribute(Qt::WA_UnderMouse, true);
        const QPointF local = at - QPointF(w->mapTo(this, QPoint(0, 0)));
        QEnterEvent enter(local, local, global);
        QCoreApplication::sendEvent(w, &enter);
    }
}

}  // namespace platform
