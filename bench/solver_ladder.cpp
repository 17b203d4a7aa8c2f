// The solver on ladders of switches, each through a NOT gate to a mechanism of its own, and on
// the ten levels; against the plain search that replays every path on a fresh level.
#include "benchmain.h"
#include "pairs.h"
#include "support/solverscenes.h"

#include "game/solver.h"
#include "platform/errors.h"
#include "scheme/levels.h"

namespace {

void Report(benchmark::State& state, const gamesolver::TSolveResult& r)
{
    state.counters["states"] = r.states;
    state.counters["clicks"] = double(r.clicks.size());
    if (r.outcome == gamesolver::TSolveOutcome::BudgetExhausted)
        state.SkipWithError("the search ran out of states");
}

void BM_SolveLadder(benchmark::State& state)
{
    const QStringList scheme = testsupport::NotLadder(int(state.range(0)));
    gamesolver::TSolveResult r;
    for (auto _ : state)
        r = gamesolver::SolveLevel(scheme);
    Report(state, r);
}

void BM_SolveLadderDeadEnd(benchmark::State& state)
{
    const QStringList scheme = testsupport::NotLadder(int(state.range(0)), true);
    gamesolver::TSolveResult r;
    for (auto _ : state)
        r = gamesolver::SolveLevel(scheme);
    Report(state, r);
    state.counters["states_per_s"] = benchmark::Counter(r.states, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SolveLimits(benchmark::State& state)
{
    const QStringList scheme = testsupport::LimitScene();
    gamesolver::TSolveResult r;
    for (auto _ : state)
        r = gamesolver::SolveLevel(scheme);
    Report(state, r);
    state.counters["states_per_s"] = benchmark::Counter(r.states, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SolveLevel(benchmark::State& state)
{
    const QStringList scheme = levels::LevelLines(int(state.range(0)));
    gamesolver::TSolveResult r;
    for (auto _ : state)
        r = gamesolver::SolveLevel(scheme);
    Report(state, r);
}

// Project: the search that restores saved states; baseline: the replaying search.
void BM_SolveVsReplay(benchmark::State& state)
{
    const QStringList scheme = testsupport::NotLadder(int(state.range(0)));
    bench::RunInterleaved(
        state, [&] { benchmark::DoNotOptimize(gamesolver::SolveLevel(scheme).clicks.size()); },
        [&] { benchmark::DoNotOptimize(testsupport::ReplayShortest(scheme)); });
}

}  // namespace

BENCHMARK(BM_SolveLadder)->Arg(8)->Arg(14)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLadderDeadEnd)->Arg(8)->Arg(10)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveVsReplay)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
