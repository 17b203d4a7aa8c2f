// The main of the benchmarks that measure the real X path: they run on the X display named by
// DISPLAY and, without one, report every benchmark skipped.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

inline bool HaveX()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// Returns true (and marks the run skipped) when there is no X display.
inline bool SkipWithoutX(benchmark::State& state)
{
    if (HaveX())
        return false;
    state.SkipWithError("skipped: no X display (DISPLAY is not set)");
    return true;
}

inline int RunXBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", HaveX() ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
