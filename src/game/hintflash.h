// The hint's highlight: a frame around a switch box that blinks three times on the game clock.
#pragma once

#include <QWidget>
#include <memory>

class IGameClock;
class TGameTimer;

class THintFlash : public QWidget {
    Q_OBJECT
public:
    static constexpr int Blinks = 3;
    static constexpr int Interval = 250;  // ms the frame is on, then off
    static constexpr int Width = 2;       // of the frame, outside the box
    static const QColor Color;

    // A child of the switch column; the blinking runs on clock.
    THintFlash(QWidget* column, IGameClock& clock);
    ~THintFlash() override;

    // Frames box (in the column's coordinates), starting the blinks again.
    void Flash(const QRect& box);
    void Stop();
    // The tick: on, off, on, off, on, off.
    void FlashTimerTimer();

    TGameTimer& FlashTimer() { return *FTimer; }
    // True while the blinks are not over.
    bool Flashing() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TGameTimer> FTimer;
    int FPhase = 0;
};
