// The game's timers: QTimer on the event loop in the program, a clock advanced by hand in tests.
#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

// A window-system style timer: enabling a running timer keeps its rhythm, a new interval on a
// running timer starts the countdown again, an interval of 0 or less never fires.
class TGameTimer {
public:
    virtual ~TGameTimer() = default;

    int Interval() const { return FInterval; }
    void SetInterval(int ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool on);

    int Tag = 0;
    std::function<void()> OnTimer;

protected:
    // Called when the countdown has to (re)start or stop.
    virtual void Arm() = 0;
    virtual void Disarm() = 0;
    void Fire();

private:
    int FInterval = 1000;
    bool FEnabled = false;
};

// Makes timers and runs the nested wait that keeps handling events (the crash animation).
class IGameClock {
public:
    virtual ~IGameClock() = default;
    virtual std::unique_ptr<TGameTimer> NewTimer() = 0;
    // Handles events, timer ticks included, until done() holds.
    virtual void WaitUntil(const std::function<bool()>& done) = 0;
};

// Timers on Qt's event loop.
class TQtGameClock : public IGameClock {
public:
    std::unique_ptr<TGameTimer> NewTimer() override;
    void WaitUntil(const std::function<bool()>& done) override;
};

// Time moves only when a test says so; ticks fire in the order they fall due.
class TManualClock : public IGameClock {
public:
    ~TManualClock() override;
    std::unique_ptr<TGameTimer> NewTimer() override;
    // Advances time to the next due tick (if none is due, nothing moves) until done() holds.
    void WaitUntil(const std::function<bool()>& done) override;

    qint64 Now() const { return FNow; }
    // Moves time on by ms, firing every tick that falls due on the way.
    void Advance(qint64 ms);
    // Fires the next due tick, whenever it is; false when no timer runs.
    bool Step();
    // Fires ticks in order until done() holds; false when it still fails after maxMs more.
    bool RunUntil(const std::function<bool()>& done, qint64 maxMs);
    // How many timers are running.
    int Running() const;

private:
    class TTimer;
    friend class TTimer;
    TTimer* NextDue() const;
    qint64 FNow = 0;
    qint64 FSequence = 0;
    std::vector<TTimer*> FTimers;
};
