// Goal benchmarks: the project and its baseline timed in turn in the same process, reported as
// the counters bench.sh reads (baseline and project in microseconds, their ratio and its spread).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1) + 0.5)];
}

template <class F>
double SecondsOf(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration runs both, the order swapped every time so neither always runs warm. A goal is
// judged on the pairs: ratio is the median of the ratios of single pairs, ratio_lo and ratio_hi
// their quartiles; ratio_of_medians is the median project time over the median baseline time.
template <class Project, class Baseline>
void RunInterleaved(benchmark::State& state, Project&& project, Baseline&& baseline)
{
    std::vector<double> projectTimes, baselineTimes, ratios;
    bool projectFirst = false;
    for (auto _ : state) {
        double p = 0, b = 0;
        if (projectFirst) {
            p = SecondsOf(project);
            b = SecondsOf(baseline);
        } else {
            b = SecondsOf(baseline);
            p = SecondsOf(project);
        }
        projectFirst = !projectFirst;
        projectTimes.push_back(p);
        baselineTimes.push_back(b);
        if (b > 0)
            ratios.push_back(p / b);
    }
    const double p = Quantile(projectTimes, 0.5), b = Quantile(baselineTimes, 0.5);
    state.counters["project"] = p * 1e6;
    state.counters["baseline"] = b * 1e6;
    state.counters["ratio"] = Quantile(ratios, 0.5);
    state.counters["ratio_of_medians"] = b > 0 ? p / b : 0;
    state.counters["ratio_lo"] = Quantile(ratios, 0.25);
    state.counters["ratio_hi"] = Quantile(ratios, 0.75);
}

}  // namespace bench
