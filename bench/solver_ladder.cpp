// The solver on ladders of switches, each through a NOT gate to a mechanism of its own, and on
// the ten levels; against the plain search that replays every path on a fresh level.
#include "benchmain.h"
#include "pairs.h"

#include "game/solver.h"
#include "platform/errors.h"
#include "scheme/levels.h"

#include <QList>
#include <QSet>

namespace {

// n rungs; with a dead platform at the bottom no way down exists and every state is looked at.
QStringList Ladder(int n, bool deadEnd = false)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("s 0 %1 s%2").arg(12 + 18 * i).arg(i + 1) << QStringLiteral("r 30")
              << QStringLiteral("@ n%1 not").arg(i + 1) << QStringLiteral("r 100")
              << QStringLiteral("t m%1").arg(i + 1);
    if (deadEnd)
        lines << QStringLiteral("s 0 370") << QStringLiteral("r 100") << QStringLiteral("t dead");
    return lines;
}

// The search as it was: breadth first, each state reached by replaying its path from the start.
int ReplaySolve(const QStringList& scheme)
{
    QStringList names;
    QSet<QByteArray> seen;
    {
        gamesolver::TGameSession start(scheme);
        for (int i = 0; i < start.Game().SwitchCount(); ++i)
            names << start.Game().Switches(i).Name;
        start.Settle();
        seen.insert(start.StateKey());
    }
    QList<QStringList> layer{QStringList()};
    while (!layer.isEmpty()) {
        QList<QStringList> next;
        for (const QStringList& path : layer) {
            for (const QString& name : names) {
                gamesolver::TGameSession s(scheme);
                try {
                    for (const QString& step : path)
                        s.Click(step);
                    s.Click(name);
                } catch (const EPipesError&) {
                    continue;
                }
                if (s.Crashes() > 0)
                    continue;
                if (s.Solved())
                    return int(path.size()) + 1;
                if (!seen.contains(s.StateKey())) {
                    seen.insert(s.StateKey());
                    next << (path + QStringList{name});
                }
            }
        }
        layer = next;
    }
    return -1;
}

void Report(benchmark::State& state, const gamesolver::TSolveResult& r)
{
    state.counters["states"] = r.states;
    state.counters["clicks"] = double(r.clicks.size());
    if (r.outcome == gamesolver::TSolveOutcome::BudgetExhausted)
        state.SkipWithError("the search ran out of states");
}

void BM_SolveLadder(benchmark::State& state)
{
    const QStringList scheme = Ladder(int(state.range(0)));
    gamesolver::TSolveResult r;
    for (auto _ : state)
        r = gamesolver::SolveLevel(scheme);
    Report(state, r);
}

void BM_SolveLadderDeadEnd(benchmark::State& state)
{
    const QStringList scheme = Ladder(int(state.range(0)), true);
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
    const QStringList scheme = Ladder(int(state.range(0)));
    bench::RunInterleaved(
        state, [&] { benchmark::DoNotOptimize(gamesolver::SolveLevel(scheme).clicks.size()); },
        [&] { benchmark::DoNotOptimize(ReplaySolve(scheme)); });
}

}  // namespace

BENCHMARK(BM_SolveLadder)->Arg(8)->Arg(14)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLadderDeadEnd)->Arg(8)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLevel)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveVsReplay)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
