// A hint from the start of each built-in level, and from halfway along its shortest solution,
// as the game window asks for it (the solver replaying the clicks made so far).
#include "benchmain.h"
#include "game/hint.h"
#include "game/solver.h"
#include "scheme/levels.h"

namespace {

void BM_HintFromStart(benchmark::State& state)
{
    const QStringList scheme = levels::LevelLines(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gamehint::NextClick(scheme, {}));
}
BENCHMARK(BM_HintFromStart)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_HintHalfway(benchmark::State& state)
{
    const QStringList scheme = levels::LevelLines(int(state.range(0)));
    const QStringList path = gamesolver::SolveLevel(scheme).clicks;
    const QStringList clicks = path.mid(0, path.size() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(gamehint::NextClick(scheme, clicks));
}
BENCHMARK(BM_HintHalfway)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
