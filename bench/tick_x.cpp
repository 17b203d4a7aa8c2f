// One animation tick of each level's panel painted to a real X display, against the floor of
// that path: an update of one pixel of the same window, interleaved in the same run.
#include "gamepanel.h"
#include "pairs.h"
#include "scheme/levels.h"
#include "pipes/pipeline.h"
#include "platform/windowcopy.h"
#include "scheme/schememodel.h"
#include "xmain.h"

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <thread>

namespace {

// Counts the paint events a control gets.
class TPaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// Copies at once as asked for while it lives, then on again.
struct TCopies {
    explicit TCopies(bool on) { platform::SetWindowCopies(on); }
    ~TCopies() { platform::SetWindowCopies(true); }
};

// The game's panel with current in every other pipe, one tick into play.
void StartPlay(TGamePanel& game, int level)
{
    gamepolygon::SetScheme(*game.model, levels::LevelLines(level));
    for (size_t k = 0; k < game.model->Sources().size(); k += 2)
        game.model->SetInputs(int(k), true);
    game.model->Tick();
    QCoreApplication::processEvents();
}

void TickAgainstFloor(benchmark::State& state, bool copies)
{
    if (bench::SkipWithoutX(state))
        return;
    const TCopies copying(copies);
    TGamePanel game;
    StartPlay(game, int(state.range(0)));
    // The floor's pixel lies on a pipe that every tick copies: a window repainted where it was
    // last copied to waits for the X server to finish reading that copy, as each tick does in
    // play. A pixel the tick never touches would skip that wait whenever a tick came between.
    auto* pipes = static_cast<TgwPipeline*>(game.panel);
    const QRegion moving = pipes->FlowCopyRegion();
    if (moving.isEmpty()) {
        state.SkipWithError("no pipe carries current");
        return;
    }
    const QRect floorPixel(moving.begin()->center(), QSize(1, 1));
    bench::RunInterleaved(
        state,
        [&] {
            game.model->Tick();
            QCoreApplication::processEvents();
        },
        [&] {
            game.panel->update(floorPixel);
            QCoreApplication::processEvents();
        });
    const QRegion copied = pipes->FlowPaintRegion();
    state.counters["copyRects"] = copied.rectCount();
    qint64 area = 0;
    for (const QRect& r : copied)
        area += qint64(r.width()) * r.height();
    state.counters["copyPixels"] = double(area);
}

void BM_TickX(benchmark::State& state)
{
    TickAgainstFloor(state, true);
}

// The same with copies at once turned off: every tick is painted.
void BM_TickXPainted(benchmark::State& state)
{
    TickAgainstFloor(state, false);
}

// One tick of each level's panel copied to the window at once, against the same tick painted
// (copies turned off), interleaved on the same window. `spaced` leaves the X server a
// millisecond after each, untimed, to finish showing it, as the animation's period does in
// play; otherwise each tick also waits for the server to finish showing the one before.
void CopyAgainstPaint(benchmark::State& state, bool spaced)
{
    if (bench::SkipWithoutX(state))
        return;
    const TCopies copying(true);
    TGamePanel game;
    StartPlay(game, int(state.range(0)));
    TPaintCount count;
    game.panel->installEventFilter(&count);
    int copyPaints = 0, paintPaints = 0;
    const auto tick = [&](bool copies, int& paints) {
        platform::SetWindowCopies(copies);
        count.paints = 0;
        game.model->Tick();
        QCoreApplication::processEvents();
        paints += count.paints;
    };
    const auto pause = [&] {
        if (spaced) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QCoreApplication::processEvents();
        }
    };
    // Both paths settle first: the covering is worked out once a copy repeats.
    for (int i = 0; i < 4; ++i)
        tick(i % 2 == 0, copyPaints);
    copyPaints = paintPaints = 0;
    bench::RunInterleaved(
        state, [&] { tick(true, copyPaints); }, [&] { tick(false, paintPaints); }, pause);
    game.panel->removeEventFilter(&count);
    // Paints per tick on each path: 0 and 1 when the copy at once was taken.
    const double n = double(state.iterations());
    state.counters["copyPaints"] = n > 0 ? copyPaints / n : 0;
    state.counters["paintPaints"] = n > 0 ? paintPaints / n : 0;
}

void BM_TickXCopyAtOnce(benchmark::State& state)
{
    CopyAgainstPaint(state, false);
}

void BM_TickXCopyAtOnceSpaced(benchmark::State& state)
{
    CopyAgainstPaint(state, true);
}

}  // namespace

BENCHMARK(BM_TickX)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickXPainted)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickXCopyAtOnce)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickXCopyAtOnceSpaced)->DenseRange(1, 10)->Iterations(2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::RunXBenchmarks(argc, argv);
}
