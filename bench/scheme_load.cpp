// Loading schemes as the game does (translation, both builds, first gate recompute), against only
// splitting the same lines into words, in the same run.
#include "scheme/levels.h"
#include "scheme/schemecheck.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// A 10,000-line scheme: 30 rows of long pipe chains with joints, ring marks and comments, each
// ending in a gate whose second input is routed back from a joint of its own row.
QStringList GeneratedScheme()
{
    static const char* const kinds[] = {"and", "or", "xor", "imp", "eq", "hsum", "trig"};
    QStringList s;
    const int rows = 30;
    const int perRow = 10000 / rows;
    for (int r = 0; r < rows && s.size() < 10000; ++r) {
        const int start = int(s.size());
        s << QStringLiteral("s 0 %1 s%2").arg(20 + 12 * r).arg(r);
        int k = 0;
        while (int(s.size()) - start < perRow - 9) {
            s << QStringLiteral("r 1");
            if (k % 4 == 0)
                s << QStringLiteral("j j%1_%2").arg(r).arg(k);
            if (k % 10 == 3)
                s << QStringLiteral("h");
            if (k % 25 == 7)
                s << QStringLiteral("; row %1, step %2").arg(r).arg(k);
            ++k;
        }
        s << QStringLiteral("@ g%1 %2").arg(r).arg(QLatin1String(kinds[r % 7]));
        s << QStringLiteral("r 5") << QStringLiteral("t t%1").arg(r);
        s << QStringLiteral("g j%1_4").arg(r) << QStringLiteral("d 6") << QStringLiteral("# g%1 2").arg(r);
    }
    while (s.size() < 10000)
        s << QStringLiteral("; filler");
    return s;
}

void Load(benchmark::State& state, const QStringList& lines)
{
    TLogSchemeModel model;
    schemecheck::ApplyGameSettings(model);
    for (auto _ : state) {
        const schemecheck::TLoadResult r = schemecheck::LoadLikeGame(model, lines);
        if (!r.Ok)
            state.SkipWithError(qPrintable(r.Message));
        benchmark::DoNotOptimize(model.Elements().data());
    }
    state.counters["lines"] = double(lines.size());
}

void Split(benchmark::State& state, const QStringList& lines)
{
    for (auto _ : state) {
        qsizetype words = 0;
        for (const QString& l : lines)
            words += l.split(u' ', Qt::SkipEmptyParts).size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["lines"] = double(lines.size());
}

void BM_LoadLevel(benchmark::State& state)
{
    Load(state, levels::LevelLines(int(state.range(0))));
}
void BM_SplitLevel(benchmark::State& state)
{
    Split(state, levels::LevelLines(int(state.range(0))));
}
void BM_LoadGenerated(benchmark::State& state)
{
    Load(state, GeneratedScheme());
}
void BM_SplitGenerated(benchmark::State& state)
{
    Split(state, GeneratedScheme());
}

}  // namespace

BENCHMARK(BM_LoadLevel)->DenseRange(1, 10);
BENCHMARK(BM_SplitLevel)->DenseRange(1, 10);
BENCHMARK(BM_LoadGenerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitGenerated)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
