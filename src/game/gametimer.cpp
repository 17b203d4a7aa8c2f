#include "game/gametimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

void TGameTimer::SetInterval(int ms)
{
    if (ms == FInterval)
        return;
    FInterval = ms;
    if (FEnabled)
        Arm();
}

void TGameTimer::SetEnabled(bool on)
{
    if (on == FEnabled)
        return;
    FEnabled = on;
    if (on)
        Arm();
    else
        Disarm();
}

void TGameTimer::Fire()
{
    if (FEnabled && OnTimer)
        OnTimer();
}

namespace {

class TQtGameTimer : public TGameTimer {
public:
    TQtGameTimer()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Fire(); });
    }

protected:
    void Arm() override
    {
        if (Interval() > 0)
            FTimer.start(Interval());
        else
            FTimer.stop();
    }
    void Disarm() override { FTimer.stop(); }

private:
    QTimer FTimer;
};

}  // namespace

std::unique_ptr<TGameTimer> TQtGameClock::NewTimer()
{
    return std::make_unique<TQtGameTimer>();
}

void TQtGameClock::WaitUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

class TManualClock::TTimer : public TGameTimer {
public:
    explicit TTimer(TManualClock* clock) : FClock(clock) { FClock->FTimers.push_back(this); }
    ~TTimer() override
    {
        if (FClock) {
            auto& v = FClock->FTimers;
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
        }
    }
    bool Armed() const { return FArmed; }
    qint64 Due() const { return FDue; }
    qint64 Sequence() const { return FSequence; }
    void Tick()
    {
        FDue += Interval();
        FSequence = ++FClock->FSequence;
        Fire();
    }
    TManualClock* FClock;

protected:
    void Arm() override
    {
        FArmed = Interval() > 0;
        FDue = FClock->FNow + Interval();
        FSequence = ++FClock->FSequence;
    }
    void Disarm() override { FArmed = false; }

private:
    bool FArmed = false;
    qint64 FDue = 0;
    qint64 FSequence = 0;
};

TManualClock::~TManualClock()
{
    for (TTimer* t : FTimers)
        t->FClock = nullptr;
}

std::unique_ptr<TGameTimer> TManualClock::NewTimer()
{
    return std::make_unique<TTimer>(this);
}

TManualClock::TTimer* TManualClock::NextDue() const
{
    TTimer* best = nullptr;
    for (TTimer* t : FTimers) {
        if (!t->Armed() || !t->Enabled())
            continue;
        if (!best || t->Due() < best->Due() || (t->Due() == best->Due() && t->Sequence() < best->Sequence()))
            best = t;
    }
    return best;
}

void TManualClock::Advance(qint64 ms)
{
    const qint64 target = FNow + ms;
    for (;;) {
        TTimer* t = NextDue();
        if (!t || t->Due() > target)
            break;
        FNow = t->Due();
        t->Tick();
    }
    FNow = target;
}

bool TManualClock::Step()
{
    TTimer* t = NextDue();
    if (!t)
        return false;
    FNow = std::max(FNow, t->Due());
    t->Tick();
    return true;
}

void TManualClock::WaitUntil(const std::function<bool()>& done)
{
    while (!done())
        if (!Step())
            return;  // nothing left that could make done() true
}

bool TManualClock::RunUntil(const std::function<bool()>& done, qint64 maxMs)
{
    const qint64 end = FNow + maxMs;
    while (!done()) {
        TTimer* t = NextDue();
        if (!t || t->Due() > end)
            return false;
        FNow = t->Due();
        t->Tick();
    }
    return true;
}

int TManualClock::Running() const
{
    return int(std::count_if(FTimers.begin(), FTimers.end(), [](TTimer* t) { return t->Armed() && t->Enabled(); }));
}
