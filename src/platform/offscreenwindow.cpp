#include "platform/offscreenwindow.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QPaintEvent>

namespace platform {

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
    // Qt paints what is owed here now: the paints are looked at, for this window's controls only
    // and only meanwhile, and none is carried out.
    FSyncing = true;
    qApp->installEventFilter(this);
    const bool done = QWidget::event(event);
    qApp->removeEventFilter(this);
    FSyncing = false;
    return done;
}

bool TOffscreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!FSyncing || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w == this)
        return true;
    if (w->window() != this)
        return false;
    if (OnRepaint)
        OnRepaint(static_cast<QPaintEvent*>(event)->region().translated(w->mapTo(this, QPoint(0, 0))));
    return true;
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
