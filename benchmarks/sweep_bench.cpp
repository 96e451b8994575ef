// Timing of one 513-point transfer sweep and one 513-point input sweep of a
// 10th-order band-pass ladder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

#include "model/circuitmodel.h"
#include "model/sweep.h"
#include "ui/userseams.h"

#include "bandpass.h"

namespace {

using namespace filter;
using namespace filter::bench;

template <void (*Sweep)(CircuitModel&, MessageBoxSeam&, int)>
void runSweep(benchmark::State& state) {
    CircuitModel m;
    m.currentFilter = 0;
    buildBandPass(m);
    NoBox box;
    const double f1 = 5e6, f2 = 15e6;
    double sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            m.omega = 2 * kPi * f1 * std::pow(f2 / f1, i / double(kPoints - 1));
            Sweep(m, box, 0);
            sink += m.analysis.accR;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["positions"] = m.spec[0].dipoleCount.toDouble();
    state.counters["ns_per_point"] = benchmark::Counter(
        double(state.iterations()) * kPoints,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(runSweep<sweepTransfer>)->Name("transfer_sweep_513")->Unit(benchmark::kMicrosecond);
BENCHMARK(runSweep<sweepInput>)->Name("input_sweep_513")->Unit(benchmark::kMicrosecond);

}  // namespace
