// Loading a level as the game does (an empty scheme first, then the level's text, then the load's
// posted events delivered, the whole panel's paint among them), against splitting the same lines
// into words, interleaved in the same run.
#include "benchmain.h"
#include "gamepanel.h"
#include "pairs.h"
#include "scheme/levels.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace {

// A long scheme of n lines that the game accepts: 20 rows of pipe chains with joints, ring
// marks and comments, each ending in a gate whose second input comes back from a joint of its
// own row, and in a mechanism (the game takes at most 20 switches and 20 mechanisms).
QStringList GeneratedScheme(int n)
{
    static const char* const kinds[] = {"and", "or", "xor", "imp", "eq", "hsum", "trig"};
    QStringList s;
    const int rows = 20;
    const int perRow = n / rows;
    for (int r = 0; r < rows && s.size() < n; ++r) {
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
    while (s.size() < n)
        s << QStringLiteral("; filler");
    return s;
}

qsizetype SplitWords(const QStringList& lines)
{
    qsizetype words = 0;
    for (const QString& l : lines)
        words += l.split(u' ', Qt::SkipEmptyParts).size();
    return words;
}

void Run(benchmark::State& state, const QStringList& lines)
{
    TGamePanel game;
    bench::RunInterleaved(
        state,
        [&] {
            gamepolygon::SetScheme(*game.model, {});
            gamepolygon::SetScheme(*game.model, lines);
            // Then the game's event loop delivers what the load posted, its paint request last:
            // the whole panel and its gate controls are painted once, as for the screen. (A
            // repaint first would paint a control shown again twice, which the game never does;
            // left queued, the posts would pile up run after run.)
            game.panel->update();
            QCoreApplication::sendPostedEvents();
        },
        [&] { benchmark::DoNotOptimize(SplitWords(lines)); });
    state.counters["lines"] = double(lines.size());
}

void BM_LevelLoad(benchmark::State& state)
{
    Run(state, levels::LevelLines(int(state.range(0))));
}
// The long scheme through the game window's own load, as the designer's test hands it over.
void BM_LevelLoadLines(benchmark::State& state)
{
    const QStringList lines = GeneratedScheme(int(state.range(0)));
    TMainForm form;
    form.show();
    QCoreApplication::processEvents();
    try {
        form.LoadScheme(lines, true);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("the game refuses the scheme: ") + e.what()).c_str());
        return;
    }
    bench::RunInterleaved(
        state,
        [&] {
            form.LoadScheme({}, true);
            form.LoadScheme(lines, true);
            QCoreApplication::sendPostedEvents();
        },
        [&] { benchmark::DoNotOptimize(SplitWords(lines)); });
    state.counters["lines"] = double(lines.size());
}

}  // namespace

BENCHMARK(BM_LevelLoad)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoadLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
