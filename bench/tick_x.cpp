// One animation tick of each level's panel painted to a real X display, against the floor of
// that path: an update of one pixel of the same window, interleaved in the same run.
#include "gamepanel.h"
#include "pairs.h"
#include "scheme/levels.h"
#include "pipes/pipeline.h"
#include "scheme/schememodel.h"
#include "xmain.h"

#include <QCoreApplication>

namespace {

void BM_TickX(benchmark::State& state)
{
    if (bench::SkipWithoutX(state))
        return;
    TGamePanel game;
    gamepolygon::SetScheme(*game.model, levels::LevelLines(int(state.range(0))));
    // Every other switch on, so the panel has current in it as in play.
    for (size_t k = 0; k < game.model->Sources().size(); k += 2)
        game.model->SetInputs(int(k), true);
    game.model->Tick();
    QCoreApplication::processEvents();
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

}  // namespace

BENCHMARK(BM_TickX)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::RunXBenchmarks(argc, argv);
}
