// For every built-in level: a full Rebuild (background, build, draw, region, gates, screen) against
// one animation tick (flow redraw copied to the screen through the pipe region), both painted.
#include "benchmain.h"
#include "pairs.h"
#include "gates/logelement.h"
#include "pipes/pipeline.h"
#include "scheme/levels.h"
#include "scheme/schememodel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>
#include <memory>

namespace {

// The panel as the game shows it: 341 x 383, its background colour, a view per gate, current on.
struct TLevelPanel {
    TLogSchemeModel* model;
    std::unique_ptr<TgwPipeline> panel;
    explicit TLevelPanel(int level)
    {
        auto m = std::make_unique<TLogSchemeModel>();
        model = m.get();
        panel = std::make_unique<TgwPipeline>(std::move(m));
        panel->resize(341, 383);
        panel->SetBkColor(QColor(213, 210, 205));
        model->SetScheme(levels::LevelLines(level));
        for (int i = 0; i < model->LogElementCount(); ++i)
            (new TgwLogElement(model->LogElement(i), panel.get()))->show();
        for (size_t k = 0; k < model->Sources().size(); k += 2)
            model->SetInputs(int(k), true);
        panel->show();
        QCoreApplication::processEvents();
    }
};

void BM_LevelRebuild(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    for (auto _ : state) {
        p.model->Rebuild();
        QCoreApplication::processEvents();
    }
}

void BM_LevelTick(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    for (auto _ : state) {
        p.model->Tick();
        QCoreApplication::processEvents();
    }
    state.counters["copyRects"] = p.panel->FlowCopyRegion().rectCount();
}

// A steady tick beside a full rebuild of the same level, in turn: two panels, so every tick is
// one of play and not the first after a rebuild.
void BM_TickOverRebuild(benchmark::State& state)
{
    TLevelPanel ticking(int(state.range(0))), rebuilt(int(state.range(0)));
    for (int i = 0; i < 3; ++i) {
        ticking.model->Tick();
        QCoreApplication::processEvents();
    }
    bench::RunInterleaved(
        state,
        [&] {
            ticking.model->Tick();
            QCoreApplication::processEvents();
        },
        [&] {
            rebuilt.model->Rebuild();
            QCoreApplication::processEvents();
        });
}

// The least any repaint of the panel costs here: an update of one pixel of a pipe, painted. A
// tick is this plus its own work, so it bounds how small a tick can be beside a rebuild.
void BM_LevelRepaintFloor(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    p.model->Tick();
    QCoreApplication::processEvents();
    const QRegion pipes = p.panel->FlowCopyRegion();
    if (pipes.isEmpty()) {
        state.SkipWithError("no pipe carries current");
        return;
    }
    const QRect pixel(pipes.begin()->center(), QSize(1, 1));
    for (auto _ : state) {
        p.panel->update(pixel);
        QCoreApplication::processEvents();
    }
}

// The drawing pass of a tick alone, without the copy to the screen.
void BM_LevelFlowDraw(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    for (auto _ : state)
        p.panel->DrawNetwork(false);
}

void BM_LevelFlowRegion(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.panel->FlowUpdateRegion());
    state.counters["rects"] = p.panel->FlowUpdateRegion().rectCount();
    state.counters["pipeRects"] = p.panel->PipeRegion().rectCount();
}

// The copy of a tick to the screen alone.
void BM_LevelFlowPaint(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    for (auto _ : state)
        p.panel->repaint(p.panel->FlowUpdateRegion());
}

void BM_LevelFullPaint(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    for (auto _ : state)
        p.panel->repaint();
}

// The animation at the fastest speed, run by its own timer: the share of one core it keeps busy.
void BM_AnimationAt100ms(benchmark::State& state)
{
    TLevelPanel p(int(state.range(0)));
    p.model->SetPeriod(100);
    p.model->SetAnimate(true);
    double busy = 0;
    for (auto _ : state) {
        const std::clock_t c0 = std::clock();
        QElapsedTimer wall;
        wall.start();
        int ticks = 0;
        QTimer counter;  // watches the phase without waking more often than the animation does
        int last = p.model->Phase();
        QObject::connect(&counter, &QTimer::timeout, [&] {
            if (p.model->Phase() != last) {
                last = p.model->Phase();
                ++ticks;
            }
        });
        counter.start(100);
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        busy = double(std::clock() - c0) / CLOCKS_PER_SEC / (wall.elapsed() / 1000.0);
        state.counters["ticks"] = ticks;
    }
    state.counters["core%"] = busy * 100;
    p.model->SetAnimate(false);
}

}  // namespace

BENCHMARK(BM_AnimationAt100ms)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFlowPaint)->DenseRange(1, 10, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFullPaint)->DenseRange(1, 10, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFlowRegion)->DenseRange(1, 10, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFlowDraw)->DenseRange(1, 10, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelRebuild)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelTick)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickOverRebuild)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelRepaintFloor)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
