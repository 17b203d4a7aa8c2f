// The game window's size and place: the zoom, full screen and where the window first shows.
#include "game/mainform.h"

#include "controls/zoomview.h"
#include "game/settings.h"
#include "windows/finishform.h"
#include "windows/msgform.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    // Centred on the screen the first time only; afterwards it stays where the player put it.
    PlaceFirstTime();
    // A window manager frames the window only once it is mapped, and says so by no event of
    // Qt's: it is looked for a little while, and the window placed again, frame included.
    if (!FrameMargins().isNull())
        return;
    auto* timer = new QTimer(this);
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, [this, timer, tries = 0]() mutable {
        const bool framed = !FrameMargins().isNull();
        if (framed && !FFullScreen)
            PlaceFirstTime();
        if (framed || ++tries >= 100)
            timer->deleteLater();
    });
    timer->start();
}

void TMainForm::PlaceFirstTime()
{
    // A kept zoom too large for this screen is shown smaller for this run only.
    if (!FFullScreen && FZoom > FittingZoom()) {
        FZoom = FittingZoom();
        ApplyZoom();
    }
    const QRect area = AvailableArea();
    if (area.isEmpty() || FFullScreen)
        return;
    const QRect frame = frameGeometry().marginsAdded(frameGeometry() == geometry() ? FrameMargins() : QMargins());
    move(area.left() + std::max(0, (area.width() - frame.width()) / 2),
         area.top() + std::max(0, (area.height() - frame.height()) / 2));
}

QRect TMainForm::AvailableArea() const
{
    if (OnAvailableArea)
        return OnAvailableArea();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

QMargins TMainForm::FrameMargins() const
{
    // Known once the window manager has framed the window; until then the last one known.
    if (const QWindow* w = windowHandle(); w && isVisible() && !FFullScreen) {
        const QMargins m = w->frameMargins();
        if (!m.isNull())
            FLastFrameMargins = m;
    }
    return FLastFrameMargins;
}

QSize TMainForm::WindowSizeAt(int zoom) const
{
    const bool menu = !FUi.MainMenu1->isHidden();
    const QSize client(ClientWidth, StripHeight + FieldHeight + (menu ? 0 : FMenuHeight));
    // As the zoom view sizes itself: each game pixel the nearest whole number of device pixels,
    // the view as small as holds them.
    const qreal ratio = devicePixelRatioF();
    const int device = std::max(1, int(std::lround(zoom * ratio)));
    const auto side = [&](int n) { return int(std::ceil(n * device / ratio - 1e-6)); };
    const QSize shown = QSize(side(client.width()), side(client.height()));
    return QSize(shown.width(), (menu ? MenuHeight(shown.width()) : 0) + shown.height());
}

int TMainForm::FittingZoom() const
{
    const QRect area = AvailableArea();
    if (area.isEmpty())
        return TGameSettings::MaxZoom;
    const QMargins m = FrameMargins();
    const auto fits = [&](int zoom) {
        const QSize window = WindowSizeAt(zoom) + QSize(m.left() + m.right(), m.top() + m.bottom());
        return window.width() <= area.width() && window.height() <= area.height();
    };
    int zoom = TGameSettings::MaxZoom;
    while (zoom > 1 && !fits(zoom))
        --zoom;
    return zoom;
}

int TMainForm::AutoZoom(const QSize& available, const QSize& window)
{
    if (window.isEmpty() || available.height() < 3 * window.height())
        return 1;
    // Two thirds of the screen's height at most, and the whole width.
    int zoom = std::min(TGameSettings::MaxZoom, 2 * available.height() / (3 * window.height()));
    while (zoom > 2 && zoom * window.width() > available.width())
        --zoom;
    return zoom * window.width() <= available.width() ? std::max(zoom, 2) : 1;
}

int TMainForm::MenuHeight(int width) const
{
    return FUi.MainMenu1->hasHeightForWidth() ? FUi.MainMenu1->heightForWidth(width)
                                              : FUi.MainMenu1->sizeHint().height();
}

int TMainForm::ShownFactor() const
{
    return centralWidget() == FZoomView ? FZoomView->Factor() : 1;
}

void TMainForm::ZoomIn()
{
    // Never past the largest window that fits whole in the screen's available area.
    if (FZoom < FittingZoom())
        SetZoom(FZoom + 1);
}

void TMainForm::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, TGameSettings::MaxZoom);
    if (zoom == FZoom && FGame && FGame->Settings.Zoom == zoom)
        return;
    FZoom = zoom;
    if (FGame)
        FGame->Settings.Zoom = zoom;
    const QPoint centre = frameGeometry().center();
    ApplyZoom();
    // On screen the window grows and shrinks about its middle, and stays on the screen.
    if (isVisible() && !FFullScreen) {
        QRect frame = frameGeometry();
        frame.moveCenter(centre);
        if (const QRect area = AvailableArea(); !area.isEmpty()) {
            frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
            frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
        }
        move(frame.topLeft());
    }
    // The choice outlives the run; a settings file that cannot be written was reported.
    if (FGame)
        SaveSettingsFile();
}

void TMainForm::SetFullScreen(bool on)
{
    if (on == FFullScreen)
        return;
    FFullScreen = on;
    if (on) {
        FNormalPending = false;
        FNormalPlace = geometry();
        ApplyZoom();
        showFullScreen();
    } else {
        showNormal();
        // A Wayland compositor gives the window its frame back only once it has left full
        // screen; sized before that, the window shows the old picture wherever it does not
        // repaint. There it takes its size when the compositor says it is no longer full.
        if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
            FNormalPending = true;
            QTimer::singleShot(1000, this, [this] {
                if (FNormalPending)
                    LeaveFullScreenNow();
            });
        } else {
            LeaveFullScreenNow();
        }
    }
}

void TMainForm::RestoreNormalPlace()
{
    // Back exactly where it was: window managers put it elsewhere by themselves (at the
    // screen's corner with the title bar off it, or on another monitor). The client area's own
    // place is given, so the frame comes back around it as it was.
    QRect place(FNormalPlace.topLeft(), size());
    if (place.size() != FNormalPlace.size())
        if (const QRect area = AvailableArea(); !area.isEmpty()) {
            place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
            place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
        }
    setGeometry(place);
}

void TMainForm::ApplyZoom()
{
    // The reward panel takes the menu bar's place too.
    const bool menu = !FUi.MainMenu1->isHidden();
    const QSize client(ClientWidth, StripHeight + FieldHeight + (menu ? 0 : FMenuHeight));
    // On a scaled screen too the picture is the game's own, each pixel a square of device pixels.
    const bool zoomed = FFullScreen || FZoom > 1 || devicePixelRatioF() != 1.0;
    if (zoomed && centralWidget() != FZoomView) {
        QWidget* own = takeCentralWidget();
        // Back under this window for a moment, so that it takes this window's font along.
        own->setParent(this);
        own->resize(client);
        FZoomView->SetContent(own);
        setCentralWidget(FZoomView);
        FZoomView->show();
    } else if (!zoomed && centralWidget() != FClient) {
        QWidget* view = takeCentralWidget();
        view->setParent(this);
        view->hide();
        QWidget* own = FZoomView->Release();
        own->setParent(this);
        setCentralWidget(own);
        own->show();
    }
    if (zoomed)
        FClient->resize(client);
    FZoomView->SetFit(FFullScreen);
    if (!FFullScreen)
        FZoomView->SetFactor(FZoom);
    if (FFullScreen) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        const QSize shown = zoomed ? FZoomView->sizeHint() : client;
        setFixedSize(shown.width(), (menu ? MenuHeight(shown.width()) : 0) + shown.height());
    }
    ZoomCalledWindows();
}

void TMainForm::ZoomCalledWindows()
{
    // A window not made yet takes the factor when it is made.
    if (TMsgForm* msg = FMsgForm.IfMade())
        msg->SetZoom(ShownFactor());
    if (TFinishForm* finish = FFinishForm.IfMade())
        finish->SetZoom(ShownFactor());
}

void TMainForm::LeaveFullScreenNow()
{
    if (FFullScreen)
        return;
    FNormalPending = false;
    ApplyZoom();
    RestoreNormalPlace();
}
