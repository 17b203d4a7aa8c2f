// ventilon-check on a scheme file (the whole run: reading, the game's panel, loading, the report)
// against the game loading the same file into its window, as the designer's test command does,
// interleaved in the same run. The scheme of many gates ends in the error of too many terminals
// after every gate is placed, in both.
#include "benchmain.h"
#include "checktool.h"
#include "game/gametimer.h"
#include "game/mainform.h"
#include "pairs.h"
#include "platform/codec.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

void BM_CheckAgainstGame(benchmark::State& state)
{
    const int gates = int(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("many.ls"));
    QStringList lines;
    for (int i = 0; i < gates; ++i)
        lines << QStringLiteral("s 0 45 a%1").arg(i) << QStringLiteral("r 30") << QStringLiteral("@ g%1 not").arg(i)
              << QStringLiteral("r 10") << QStringLiteral("t t%1").arg(i);
    if (!platform::WriteTextFile(file, platform::JoinLinesCrLf(lines))) {
        state.SkipWithError("cannot write the scheme file");
        return;
    }
    TManualClock clock;
    TMainForm form(&clock, false);
    form.show();
    QCoreApplication::processEvents();
    const QStringList args{QStringLiteral("ventilon-check"), file};
    bench::RunInterleaved(
        state,
        [&] {
            checktool::Run(args);
            QCoreApplication::processEvents();
        },
        [&] {
            QString text;
            platform::ReadTextFile(file, text);
            try {
                form.LoadScheme(platform::SplitLines(text), false);
            } catch (const EVentilonError&) {
            }
            QCoreApplication::processEvents();
        });
    state.counters["gates"] = gates;
}

}  // namespace

BENCHMARK(BM_CheckAgainstGame)->Arg(20000)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
