#include "game/hintflash.h"

#include "game/gametimer.h"
#include "platform/draw.h"

const QColor THintFlash::Color(255, 255, 0);

THintFlash::THintFlash(QWidget* column, IGameClock& clock) : QWidget(column), FTimer(clock.NewTimer())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    FTimer->SetInterval(Interval);
    FTimer->OnTimer = [this] { FlashTimerTimer(); };
}

THintFlash::~THintFlash() = default;

void THintFlash::Flash(const QRect& box)
{
    setGeometry(box.adjusted(-Width, -Width, Width, Width));
    FPhase = 0;
    FTimer->SetEnabled(false);
    FTimer->SetEnabled(true);
    raise();
    show();
    update();
}

void THintFlash::Stop()
{
    FTimer->SetEnabled(false);
    FPhase = 2 * Blinks;
    hide();
}

bool THintFlash::Flashing() const
{
    return FTimer->Enabled();
}

void THintFlash::FlashTimerTimer()
{
    ++FPhase;
    if (FPhase >= 2 * Blinks) {
        Stop();
        return;
    }
    setVisible(FPhase % 2 == 0);
}

void THintFlash::paintEvent(QPaintEvent*)
{
    platform::TCanvas c(this);
    const int W = width(), H = height();
    c.FillRect(0, 0, W, Width, Color);
    c.FillRect(0, H - Width, W, H, Color);
    c.FillRect(0, Width, Width, H - Width, Color);
    c.FillRect(W - Width, Width, W, H - Width, Color);
}
