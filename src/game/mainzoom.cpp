// The game window's size and place: the zoom, full screen and where the window first shows.
#include "game/mainform.h"

#include "controls/zoomview.h"
#include "game/settings.h"
#include "windows/finishform.h"
#include "windows/msgform.h"

#include <QMenuBar>
#include <QScreen>

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    // Centred on the screen the first time only; afterwards it stays where the player put it.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        const QRect frame = frameGeometry();
        move(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
    }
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

void TMainForm::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, TGameSettings::MaxZoom);
    if (zoom == FZoom && FZoomChosen == zoom)
        return;
    FZoom = zoom;
    FZoomChosen = zoom;
    const QPoint centre = frameGeometry().center();
    ApplyZoom();
    // On screen the window grows and shrinks about its middle, and stays on the screen.
    if (isVisible() && !FFullScreen) {
        QRect frame = frameGeometry();
        frame.moveCenter(centre);
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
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
        ApplyZoom();
        showFullScreen();
    } else {
        showNormal();
        ApplyZoom();
    }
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
