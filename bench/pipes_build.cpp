// Building pipe maps of growing size: the build must grow linearly with the number of lines.
#include "pipes/pipenetwork.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// A map of about `lines` lines: chains of pipes with named joints and branches, 100 terminals at most.
QStringList MakeMap(int lines)
{
    QStringList map;
    int chain = 0, terminals = 0;
    while (map.size() < lines) {
        const int y = (chain % 90) * 10 + 5;
        map << QString("s 0 %1 src%2").arg(y).arg(chain);
        for (int k = 0; k < 8 && map.size() < lines; ++k) {
            map << "r 12" << QString("j j%1_%2").arg(chain).arg(k) << "d 3"
                << "u 3";
            map << QString("g j%1_%2").arg(chain).arg(k) << "h";
        }
        map << "r 20";
        if (terminals < 100) {
            map << QString("t out%1").arg(chain);
            ++terminals;
        }
        ++chain;
    }
    return map;
}

void BM_PipesBuild(benchmark::State& state)
{
    TPipeNetwork net;
    net.SetMapList(MakeMap(int(state.range(0))));
    for (auto _ : state) {
        net.Build();
        benchmark::DoNotOptimize(net.Elements().data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = double(net.MapList().size());
}

}  // namespace

BENCHMARK(BM_PipesBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
