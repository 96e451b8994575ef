// Timing of the ladder sweeps of a 10th-order band-pass ladder over 513
// points, against a reference in the same run: the same ladder walked on
// plain doubles by the textbook chain-matrix (ABCD) recursion, which gives
// the transfer, its phase and the input impedance in one walk.  At the end
// the run prints each sweep's time as a multiple of the reference walk's
// (run with --benchmark_repetitions=N on a busy machine: the fastest
// repetition of each is taken).
#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "model/ladder.h"
#include "model/sweep.h"
#include "ui/userseams.h"

#include "bandpass.h"

namespace {

using namespace filter;
using namespace filter::bench;

double omegaAt(int i) {
    const double f1 = 5e6, f2 = 15e6;
    return 2 * kPi * f1 * std::pow(f2 / f1, i / double(kPoints - 1));
}

// --- the reference walk ---

// One reactive element of the ladder: a coil (with its loss w L / Q in
// series) or a capacitor, in the series or the shunt arm.
struct Element {
    bool series;
    double l, q, c;
};

struct ReferenceLadder {
    double source = 0, load = 0;
    std::vector<Element> elements;
};

// The elements of the slot in order; the short and open placeholders of an
// ideal ladder change nothing and are left out.
ReferenceLadder referenceOf(const CircuitModel& m) {
    ReferenceLadder r;
    const int n = m.count(0);
    r.source = m.dipole(0, 1).dipoleR;
    r.load = m.dipole(0, n).dipoleR;
    for (int p = 2; p < n; ++p) {
        const DipoleRecord& d = m.dipole(0, p);
        switch (d.dipoleTypeCode) {
        case dtSeriesL: r.elements.push_back({true, d.dipoleL, d.dipoleQ, 0}); break;
        case dtSeriesC: r.elements.push_back({true, 0, 0, d.dipoleC}); break;
        case dtShuntL: r.elements.push_back({false, d.dipoleL, d.dipoleQ, 0}); break;
        case dtShuntC: r.elements.push_back({false, 0, 0, d.dipoleC}); break;
        case dtSeriesShort:
        case dtShuntOpen: break;
        default: throw std::runtime_error("element the reference walk does not know");
        }
    }
    return r;
}

struct ReferencePoint {
    double transfer, phase, inR, inX;
};

// The chain matrix [A B; C D] of the network between source and load,
// element by element: a series Z multiplies by [1 Z; 0 1], a shunt Y by
// [1 0; Y 1].  Then V2/E = RL / ((A + Rs C) RL + B + Rs D) and
// Zin = (A RL + B) / (C RL + D).  Complex numbers as pairs of doubles.
ReferencePoint referenceWalk(const ReferenceLadder& lad, double w) {
    double ar = 1, ai = 0, br = 0, bi = 0, cr = 0, ci = 0, dr = 1, di = 0;
    for (const Element& e : lad.elements) {
        double xr = 0, xi = 0;  // the element's impedance
        if (e.l > 0) {
            xi = w * e.l;
            xr = e.q > 0 ? xi / e.q : 0;
        } else {
            xi = -1 / (w * e.c);
        }
        if (e.series) {
            br += ar * xr - ai * xi;
            bi += ar * xi + ai * xr;
            dr += cr * xr - ci * xi;
            di += cr * xi + ci * xr;
        } else {
            const double m = xr * xr + xi * xi;
            const double yr = xr / m, yi = -xi / m;
            ar += br * yr - bi * yi;
            ai += br * yi + bi * yr;
            cr += dr * yr - di * yi;
            ci += dr * yi + di * yr;
        }
    }
    const double rs = lad.source, rl = lad.load;
    const double denR = (ar + rs * cr) * rl + br + rs * dr;
    const double denI = (ai + rs * ci) * rl + bi + rs * di;
    const double numR = ar * rl + br, numI = ai * rl + bi;
    const double zdR = cr * rl + dr, zdI = ci * rl + di;
    const double zm = zdR * zdR + zdI * zdI;
    return {rl / std::sqrt(denR * denR + denI * denI), std::atan2(-denI, denR),
            (numR * zdR + numI * zdI) / zm, (numI * zdR - numR * zdI) / zm};
}

// --- the timed runs ---

void referenceWalk513(benchmark::State& state) {
    CircuitModel m;
    m.currentFilter = 0;
    buildBandPass(m);
    const ReferenceLadder lad = referenceOf(m);
    double sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            const ReferencePoint p = referenceWalk(lad, omegaAt(i));
            sink += p.transfer + p.phase + p.inR;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["ns_per_point"] = benchmark::Counter(
        double(state.iterations()) * kPoints, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The largest relative difference between the program's sweeps and the
// reference walk over the run's points: a check that both walk the same
// ladder (the program keeps small leaks across its lossless parts, so they
// do not agree to the last digit).
double differenceFromReference(CircuitModel& m, MessageBoxSeam& box, const ReferenceLadder& lad) {
    double worst = 0;
    for (int i = 0; i < kPoints; ++i) {
        const double w = omegaAt(i);
        const ReferencePoint p = referenceWalk(lad, w);
        m.omega = w;
        sweepTransfer(m, box, 0);
        // Below -200 dB the program's transfer stops at its floor of 1e-12.
        if (p.transfer > 1e-10)
            worst = std::max(worst, std::abs(m.analysis.transfer - p.transfer) / p.transfer);
        sweepInput(m, box, 0);
        worst = std::max(worst, std::hypot(m.analysis.accR - p.inR, m.analysis.accX - p.inX) /
                                    std::hypot(p.inR, p.inX));
    }
    if (!(worst < 1e-2)) {
        std::fprintf(stderr, "largest difference %g\n", worst);
        throw std::runtime_error("the sweeps and the reference walk disagree");
    }
    return worst;
}

template <void (*Sweep)(CircuitModel&, MessageBoxSeam&, int)>
void runSweep(benchmark::State& state) {
    CircuitModel m;
    m.currentFilter = 0;
    buildBandPass(m);
    NoBox box;
    const double difference = differenceFromReference(m, box, referenceOf(m));
    double sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            m.omega = omegaAt(i);
            Sweep(m, box, 0);
            sink += m.analysis.accR;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["positions"] = m.spec[0].dipoleCount.toDouble();
    state.counters["off_reference"] = difference;
    state.counters["ns_per_point"] = benchmark::Counter(
        double(state.iterations()) * kPoints, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The evaluator as its direct callers use it: compiled once, both walks per
// point.
void evaluator513(benchmark::State& state) {
    CircuitModel m;
    m.currentFilter = 0;
    buildBandPass(m);
    const CompiledLadder ladder = compileLadder(m, 0);
    double sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            const LadderResponse r = evaluateLadder(ladder, omegaAt(i));
            if (!r.ok) throw std::runtime_error("evaluator failed on the benchmark ladder");
            sink += r.transfer + r.inputZ.real();
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["ns_per_point"] = benchmark::Counter(
        double(state.iterations()) * kPoints, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(referenceWalk513)->Name("reference_walk_513")->Unit(benchmark::kMicrosecond);
BENCHMARK(runSweep<sweepTransfer>)->Name("transfer_sweep_513")->Unit(benchmark::kMicrosecond);
BENCHMARK(runSweep<sweepInput>)->Name("input_sweep_513")->Unit(benchmark::kMicrosecond);
BENCHMARK(evaluator513)->Name("evaluator_both_walks_513")->Unit(benchmark::kMicrosecond);

// The console report, and at its end each run's CPU time per iteration as
// a multiple of the reference walk's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the fastest run of each counts: on a busy machine
        // it is the one least disturbed.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const double t = r.cpu_accumulated_time / double(r.iterations);
            auto [it, fresh] = cpu_.try_emplace(r.run_name.function_name, t);
            if (!fresh) it->second = std::min(it->second, t);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ref = cpu_.find("reference_walk_513");
        if (ref == cpu_.end() || ref->second <= 0) return;
        for (const auto& [name, t] : cpu_)
            if (name != ref->first)
                std::printf("%-28s %6.2f x reference walk\n", name.c_str(), t / ref->second);
    }

private:
    std::map<std::string, double> cpu_;
};

// The sweeps and the reference walk taken in turns, 513 points each, many
// times over; the fastest turn of each, so that a busy machine disturbs the
// ratio as little as it can.
void interleaved(int rounds) {
    CircuitModel m;
    m.currentFilter = 0;
    buildBandPass(m);
    const ReferenceLadder lad = referenceOf(m);
    NoBox box;
    double best[3] = {1e300, 1e300, 1e300}, sink = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int which = 0; which < 3; ++which) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kPoints; ++i) {
                const double w = omegaAt(i);
                if (which == 0) {
                    sink += referenceWalk(lad, w).transfer;
                } else {
                    m.omega = w;
                    if (which == 1) sweepTransfer(m, box, 0);
                    else sweepInput(m, box, 0);
                    sink += m.analysis.accR;
                }
            }
            const std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - start;
            best[which] = std::min(best[which], t.count());
        }
    }
    benchmark::DoNotOptimize(sink);
    std::printf("taken in turns, fastest of %d: reference walk %.1f us, transfer sweep %.1f us (%.2f x), "
                "input sweep %.1f us (%.2f x)\n",
                rounds, best[0], best[1], best[1] / best[0], best[2], best[2] / best[0]);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    interleaved(200);
    return 0;
}
