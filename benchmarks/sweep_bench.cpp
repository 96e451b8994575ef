// Timing of the ladder sweeps over 513 points against a reference in the
// same run, on the 32-position band-pass and the 14-position Butterworth
// band-pass of bandpass.h.  The reference is a tight walk of the same ladder
// on plain doubles: one walk from the load gives the transfer, its phase and
// the input impedance together; the reactance of a lossless part is a real
// number, complex arithmetic is used only where a coil's loss needs it, and
// no division that the element values allow to be taken out of the
// frequency loop is left in it.
//
// The program's sweeps are timed as the plots run them: a LadderSweep made
// for the curve (the slot compiled once) and evaluated at each point.  The
// reference and the sweeps are timed in interleaved rounds and the fastest
// round of each is kept, so that a busy machine disturbs the ratios as
// little as it can; the ratios are printed at the end.  A QGuiApplication
// exists before anything is timed, as in the program.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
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

// The 513 angular frequencies of a sweep from 5 to 15 MHz, computed once.
const std::vector<double>& omegas() {
    static const std::vector<double> w = [] {
        std::vector<double> v(kPoints);
        const double f1 = 5e6, f2 = 15e6;
        for (int i = 0; i < kPoints; ++i)
            v[static_cast<std::size_t>(i)] = 2 * kPi * f1 * std::pow(f2 / f1, i / double(kPoints - 1));
        return v;
    }();
    return w;
}

// --- the reference walk ---

// One arm of the ladder, walked from the load with the voltage V across the
// line and the current I towards the load: a series arm adds Z I to V, a
// shunt arm adds Y V to I.  The coefficients hold the element values so
// that the walk multiplies by w or by 1/w only.
struct Arm {
    enum Kind {
        SeriesX,       // Z = j (w a - b / w)             (lossless L, C or L C)
        SeriesLossy,   // Z = w c + j (w a - b / w)        (coil of Q, c = L / Q)
        ShuntB,        // Y = j (w a - b / w)             (lossless C or L)
        ShuntLossyL,   // Y = (c - j a) / w                (coil of Q)
    } kind;
    double a = 0, b = 0, c = 0;
};

struct Reference {
    double source = 0, loadG = 0;
    std::vector<Arm> arms;  // from the load towards the source
};

Reference referenceOf(const CircuitModel& m) {
    Reference r;
    const int n = m.count(0);
    r.source = m.dipole(0, 1).dipoleR;
    r.loadG = 1 / m.dipole(0, n).dipoleR;
    for (int p = n - 1; p >= 2; --p) {
        const DipoleRecord& d = m.dipole(0, p);
        const bool lossy = d.dipoleQ > 0;
        switch (d.dipoleTypeCode) {
        case dtSeriesL:
        case dtSeriesLC: {
            const double b = d.dipoleTypeCode == dtSeriesLC ? 1 / d.dipoleC : 0;
            if (lossy) r.arms.push_back({Arm::SeriesLossy, d.dipoleL, b, d.dipoleL / d.dipoleQ});
            else r.arms.push_back({Arm::SeriesX, d.dipoleL, b, 0});
            break;
        }
        case dtSeriesC: r.arms.push_back({Arm::SeriesX, 0, 1 / d.dipoleC, 0}); break;
        case dtShuntC: r.arms.push_back({Arm::ShuntB, d.dipoleC, 0, 0}); break;
        case dtShuntL:
            if (lossy) {
                // 1 / (w L (1/Q + j)) = (1/Q - j) / (w L (1 + 1/Q^2))
                const double iq = 1 / d.dipoleQ, k = 1 / (d.dipoleL * (1 + iq * iq));
                r.arms.push_back({Arm::ShuntLossyL, k, 0, k * iq});
            } else {
                r.arms.push_back({Arm::ShuntB, 0, 1 / d.dipoleL, 0});
            }
            break;
        case dtSeriesShort:
        case dtShuntOpen: break;  // placeholders change nothing
        default: throw std::runtime_error("element the reference walk does not know");
        }
    }
    return r;
}

struct ReferencePoint {
    double transfer, phase;
    std::complex<double> input;
};

inline ReferencePoint referenceWalk(const Reference& lad, double w) {
    const double iw = 1 / w;
    double vr = 1, vi = 0, ir = lad.loadG, ii = 0;
    for (const Arm& e : lad.arms) {
        switch (e.kind) {
        case Arm::SeriesX: {
            const double x = w * e.a - iw * e.b;
            vr -= x * ii;
            vi += x * ir;
            break;
        }
        case Arm::SeriesLossy: {
            const double x = w * e.a - iw * e.b, rr = w * e.c;
            vr += rr * ir - x * ii;
            vi += rr * ii + x * ir;
            break;
        }
        case Arm::ShuntB: {
            const double b = w * e.a - iw * e.b;
            ir -= b * vi;
            ii += b * vr;
            break;
        }
        case Arm::ShuntLossyL: {
            const double g = iw * e.c, b = -iw * e.a;
            ir += g * vr - b * vi;
            ii += g * vi + b * vr;
            break;
        }
        }
    }
    // The source: E = V + Rs I; the load voltage is 1.
    const double er = vr + lad.source * ir, ei = vi + lad.source * ii;
    const double mi = ir * ir + ii * ii;
    return {1 / std::sqrt(er * er + ei * ei), std::atan2(-ei, er),
            {(vr * ir + vi * ii) / mi, (vi * ir - vr * ii) / mi}};
}

// --- the program's sweeps, as a plot runs them ---

struct Program {
    CircuitModel model;
    NoBox box;
    Reference reference;
    explicit Program(void (*build)(CircuitModel&)) {
        model.currentFilter = 0;
        model.lastFilterIndex = 0;
        build(model);
        reference = referenceOf(model);
    }
};

double transferSweep(Program& p) {
    LadderSweep sweep(p.model, p.box, 0);
    LadderResponse r;
    double sink = 0;
    for (double w : omegas()) {
        sweep.transfer(w, r);
        sink += r.transfer + r.phase;
    }
    sweep.settle();
    return sink;
}

double inputSweep(Program& p) {
    LadderSweep sweep(p.model, p.box, 0);
    std::complex<double> z;
    double sink = 0;
    for (double w : omegas()) {
        sweep.input(w, z);
        sink += z.real();
    }
    sweep.settle();
    return sink;
}

// The forward sweep as the plots ran it before they compiled the ladder:
// the slot's records walked again at every point, the registers written.
double pointByPointTransfer(Program& p) {
    double sink = 0;
    for (double w : omegas()) {
        p.model.omega = w;
        sweepTransfer(p.model, p.box, 0);
        sink += p.model.analysis.transfer;
    }
    return sink;
}

double referenceSweep(const Program& p) {
    double sink = 0;
    for (double w : omegas()) {
        const ReferencePoint q = referenceWalk(p.reference, w);
        sink += q.transfer + q.phase + q.input.real();
    }
    return sink;
}

// The largest relative difference between the program's sweeps and the
// reference walk: a check that both walk the same ladder (the program keeps
// tiny losses in its lossless parts, so they do not agree to the last
// digit).
double differenceFromReference(Program& p) {
    LadderSweep sweep(p.model, p.box, 0);
    double worst = 0;
    for (double w : omegas()) {
        const ReferencePoint q = referenceWalk(p.reference, w);
        LadderResponse r;
        std::complex<double> z;
        sweep.transfer(w, r);
        sweep.input(w, z);
        // Below -200 dB the program's transfer stops at its floor of 1e-12.
        if (q.transfer > 1e-10) worst = std::max(worst, std::abs(r.transfer - q.transfer) / q.transfer);
        worst = std::max(worst, std::abs(z - q.input) / std::abs(q.input));
    }
    if (!(worst < 1e-6)) {
        std::fprintf(stderr, "largest difference %g\n", worst);
        throw std::runtime_error("the sweeps and the reference walk disagree");
    }
    return worst;
}

// --- Google Benchmark runs (each on its own) ---

template <int Positions>
Program& programOf() {
    static Program p(Positions == 32 ? &buildBandPass : &buildBandPass14);
    return p;
}

template <int Positions>
void referenceRun(benchmark::State& state) {
    Program& p = programOf<Positions>();
    for (auto _ : state) {
        double sink = referenceSweep(p);
        benchmark::DoNotOptimize(sink);
    }
}

template <int Positions>
void transferRun(benchmark::State& state) {
    Program& p = programOf<Positions>();
    state.counters["off_reference"] = differenceFromReference(p);
    for (auto _ : state) {
        double sink = transferSweep(p);
        benchmark::DoNotOptimize(sink);
    }
}

template <int Positions>
void inputRun(benchmark::State& state) {
    Program& p = programOf<Positions>();
    for (auto _ : state) {
        double sink = inputSweep(p);
        benchmark::DoNotOptimize(sink);
    }
}

BENCHMARK(referenceRun<32>)->Name("reference_walk_32")->Unit(benchmark::kMicrosecond);
BENCHMARK(transferRun<32>)->Name("transfer_sweep_32")->Unit(benchmark::kMicrosecond);
BENCHMARK(inputRun<32>)->Name("input_sweep_32")->Unit(benchmark::kMicrosecond);
BENCHMARK(referenceRun<14>)->Name("reference_walk_14")->Unit(benchmark::kMicrosecond);
BENCHMARK(transferRun<14>)->Name("transfer_sweep_14")->Unit(benchmark::kMicrosecond);
BENCHMARK(inputRun<14>)->Name("input_sweep_14")->Unit(benchmark::kMicrosecond);

// --- interleaved rounds ---

template <class F>
double microseconds(F&& f, double& sink) {
    const auto start = std::chrono::steady_clock::now();
    sink += f();
    const std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - start;
    return t.count();
}

void interleaved(const char* name, Program& p, int rounds) {
    differenceFromReference(p);
    double best[4] = {1e300, 1e300, 1e300, 1e300}, sink = 0;
    // Untimed rounds first, so that the processor has settled on this work.
    for (int round = 0; round < rounds / 4; ++round)
        sink += referenceSweep(p) + transferSweep(p) + inputSweep(p) + pointByPointTransfer(p);
    for (int round = 0; round < rounds; ++round) {
        best[0] = std::min(best[0], microseconds([&] { return referenceSweep(p); }, sink));
        best[1] = std::min(best[1], microseconds([&] { return transferSweep(p); }, sink));
        best[2] = std::min(best[2], microseconds([&] { return inputSweep(p); }, sink));
        best[3] = std::min(best[3], microseconds([&] { return pointByPointTransfer(p); }, sink));
    }
    benchmark::DoNotOptimize(sink);
    std::printf("%s, %d positions, fastest of %d interleaved rounds of %d points:\n"
                "  reference walk %7.1f us\n"
                "  transfer sweep %7.1f us  %5.2f x reference\n"
                "  input sweep    %7.1f us  %5.2f x reference\n"
                "  (the forward sweep point by point, as the plots ran it before: %.1f us, %.2f x)\n",
                name, p.model.count(0), rounds, kPoints, best[0], best[1], best[1] / best[0], best[2],
                best[2] / best[0], best[3], best[3] / best[0]);
}

}  // namespace

int main(int argc, char** argv) {
    // The program's numeric code runs after Qt has started; so does this.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    interleaved("band-pass", programOf<32>(), 1000);
    interleaved("Butterworth band-pass", programOf<14>(), 1000);
    return 0;
}
