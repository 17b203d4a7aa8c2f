// One switch change rippling through a chain of 99 inverters, each recompute nested in the last.
#include "gates/loggate.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

void BM_GatesChain99(benchmark::State& state)
{
    QStringList map{"s 0 0 sw", "r 20", "t"};
    for (int i = 1; i <= 99; ++i)
        map << QString("s %1 0").arg(i * 60) << "r 20"
            << "t";
    TPipeNetwork net;
    net.SetMapList(map);
    std::vector<std::unique_ptr<TLogGate>> gates;
    for (int i = 0; i < 99; ++i) {
        auto g = std::make_unique<TLogGate>();
        g->SetKind(leNot);
        g->SetUpdating(true);
        g->SetInPipes(&net);
        g->SetOutPipes(&net);
        g->SetInIndices(QString(QChar(u'0' + i)));
        g->SetOutIndices(QString(QChar(u'0' + i + 1)));
        g->SetUpdating(false);
        gates.push_back(std::move(g));
    }
    net.Rebuild();
    bool v = false;
    for (auto _ : state) {
        v = !v;
        net.SetInputs(0, v);
        benchmark::DoNotOptimize(net.Outputs(99));
    }
}

}  // namespace

BENCHMARK(BM_GatesChain99)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
