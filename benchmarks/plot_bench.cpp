// Timing of plot window redraws: the axes and one 513-point curve of a
// 32-position band-pass ladder, drawn into the window's offscreen image,
// for the power effective gain and for each of the impedance, return-loss,
// phase and group-delay windows; and the computation of each time response
// (100 sweeps and 513 synthesised columns, drawing excluded).
#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include "plots/gui/plotwindow.h"
#include "plots/plotdefaults.h"
#include "plots/timeresponse.h"

#include "bandpass.h"

namespace {

using namespace filter;
using namespace filter::bench;

void redraw(benchmark::State& state, WindowId id) {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    buildBandPass(m);
    NoBox box;
    PlotShared shared;
    PlotDefaults defaults;
    QMdiArea area;
    area.resize(1200, 900);
    auto* w = new PlotWindow(id, m, shared, defaults);
    area.addSubWindow(w);
    const LadderEvaluators e = sweepEvaluators(m, box);
    w->setEvaluators(e.transfer, e.input);
    PlotFields& f = w->fields();
    f.freq1 = 5e6;
    f.freq2 = 15e6;
    f.db1 = -100;
    f.db2 = 0;
    f.z1 = f.Zin1 = f.Zout1 = 1;
    f.z2 = f.Zin2 = f.Zout2 = 10000;
    f.phase1 = -1000;
    f.phase2 = 1000;
    f.t1 = 2e-6;
    w->showRaiseAndClear();
    for (auto _ : state) w->redraw();
    state.counters["image_pixels"] = w->image().width() * w->image().height();
}

BENCHMARK_CAPTURE(redraw, power_effective_gain, WindowId::PlotPEG)
    ->Name("gain_window_redraw_513")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, input_impedance, WindowId::PlotZin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, output_impedance, WindowId::PlotZout)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, return_loss, WindowId::PlotRL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, phase, WindowId::PlotPhase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, group_delay, WindowId::PlotGD)->Unit(benchmark::kMillisecond);

void timeResponse(benchmark::State& state, TimeResponse kind) {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    buildBandPass(m);
    NoBox box;
    const LadderEvaluators e = sweepEvaluators(m, box);
    const TransferAt at = [&e](double omega, double& magnitude, double& phase) {
        TransferSample s;
        if (!e.transfer(0, omega, s)) return false;
        magnitude = s.transfer;
        phase = s.phase;
        return true;
    };
    const TimeParams p{5e-6, 0.5, kTwoPi * 10e6};
    for (auto _ : state) {
        ResponseSamples samples;
        sampleResponse(kind, p, at, samples);
        std::vector<double> columns = responseColumns(kind, p, samples, 512);
        benchmark::DoNotOptimize(columns.data());
    }
}

BENCHMARK_CAPTURE(timeResponse, impulse, TimeResponse::Impulse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeResponse, step, TimeResponse::Step)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeResponse, pulse, TimeResponse::Pulse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeResponse, tone_pulse, TimeResponse::TonePulse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
