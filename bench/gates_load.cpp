// Loading a scheme of many gates into the game's panel (controls for the gates inside it, the
// last scheme's gates torn down first), against loading as many plain pipe lines, interleaved in
// the same run.
// A chain of gates ends in more terminals than a scheme may have, so the gate scheme's load ends
// in that error after every gate is placed; the error is the expected outcome here.
#include "benchmain.h"
#include "gamepanel.h"
#include "pairs.h"
#include "platform/errors.h"

#include <QStringList>

namespace {

QStringList GateScheme(int gates)
{
    QStringList s{QStringLiteral("s 0 10 s")};
    for (int i = 0; i < gates; ++i)
        s << QStringLiteral("@ g%1 not").arg(i);
    return s;
}

QStringList PipeScheme(int lines)
{
    QStringList s{QStringLiteral("s 0 10 s")};
    for (int i = 0; i < lines; ++i)
        s << QStringLiteral("r 1");
    s << QStringLiteral("t");
    return s;
}

bool Load(TGamePanel& game, const QStringList& lines)
{
    try {
        gamepolygon::SetScheme(*game.model, lines);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void BM_GatesLoad(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QStringList gates = GateScheme(n), pipes = PipeScheme(n);
    TGamePanel gatePanel, pipePanel;
    bool failed = false;
    bench::RunInterleaved(
        state,
        [&] {
            Load(gatePanel, gates);
            // What the load posted is handled before the next one, as the game's event loop does.
            QCoreApplication::processEvents();
        },
        [&] {
            failed |= !Load(pipePanel, pipes);
            QCoreApplication::processEvents();
        });
    if (failed)
        state.SkipWithError("the pipe scheme did not load");
    state.counters["gates"] = n;
}

}  // namespace

BENCHMARK(BM_GatesLoad)->Arg(5000)->Arg(50000)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
