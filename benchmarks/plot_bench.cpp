// Timing of plot window redraws: the axes and one 513-point curve of a
// 32-position band-pass ladder, drawn into the window's offscreen image,
// for the power effective gain and for each of the impedance, return-loss,
// phase and group-delay windows; and the computation of each time response
// (100 sweeps and 513 synthesised columns, drawing excluded); and Monte
// Carlo passes of the statistical analysis drawing into open windows (the
// gain window alone, and with the phase, group-delay and step windows).
#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "analyses/statistics.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"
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
    w->setEvaluators(sweepEvaluators(m, box));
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
    // As the window computes it: the 100 samples as one curve of slot 0.
    for (auto _ : state) {
        ResponseSamples samples;
        {
            CurveSweep curve(e, 0);
            sampleResponse(kind, p, at, samples);
        }
        std::vector<double> columns = responseColumns(kind, p, samples, 512);
        benchmark::DoNotOptimize(columns.data());
    }
}

BENCHMARK_CAPTURE(timeResponse, impulse, TimeResponse::Impulse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeResponse, step, TimeResponse::Step)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeResponse, pulse, TimeResponse::Pulse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeResponse, tone_pulse, TimeResponse::TonePulse)->Unit(benchmark::kMillisecond);

// The run's view of the program: the given windows are open and plot.
class WindowsHost : public StatisticsHost {
public:
    std::map<WindowId, PlotFrame*> windows;
    bool isOpen(WindowId id) const override { return windows.contains(id); }
    void plot(WindowId id, int slot) override { windows.at(id)->plot(slot); }
    void redrawPowerGain() override {}
    bool askTolerances() override { return true; }
    void chooseElements(ElementSelection&) override {}
    void noPlotWindow(const std::string&, const std::string&) override {}
    void refreshMenus() override {}
    void showHelp(const HelpLines&) override {}
    void setStepCaption(const std::string&) override {}
    void wantPasses(bool) override {}
};

// Monte Carlo passes (perturbation and a curve in every open window) on the
// band-pass; passes per second = 1 / the time of one iteration.
void monteCarloPasses(benchmark::State& state, std::vector<WindowId> ids) {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    buildBandPass(m);
    m.partTolR = m.partTolL = m.partTolC = 5;
    m.partTolQ = 20;
    NoBox box;
    PlotShared shared;
    PlotDefaults defaults;
    QMdiArea area;
    area.resize(1200, 900);
    const LadderEvaluators e = sweepEvaluators(m, box);
    WindowsHost host;
    for (WindowId id : ids) {
        PlotFrame* w = nullptr;
        if (findTimeWindowRow(id)) {
            auto* t = new TimeWindow(id, m, shared, defaults);
            t->setEvaluators(e);
            PlotFields& f = t->fields();
            f.Timeh = 5e-6;
            f.norm1 = -0.5;
            f.norm2 = 1.5;
            w = t;
        } else {
            auto* p = new PlotWindow(id, m, shared, defaults);
            p->setEvaluators(e);
            PlotFields& f = p->fields();
            f.freq1 = 5e6;
            f.freq2 = 15e6;
            f.db1 = -100;
            f.db2 = 0;
            f.phase1 = -1000;
            f.phase2 = 1000;
            f.t1 = 2e-6;
            w = p;
        }
        area.addSubWindow(w);
        w->showRaiseAndClear();
        w->drawAxes();
        host.windows[id] = w;
    }
    TwisterRandomSource random(1);
    StatisticalRun run(m, host, random);
    run.startClicked(StatisticsKind::MonteCarlo);
    for (auto _ : state) run.tick();
    state.counters["passes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    run.stopClicked();
}

BENCHMARK_CAPTURE(monteCarloPasses, gain, std::vector{WindowId::PlotPEG})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(monteCarloPasses, gain_phase_delay_step,
                  std::vector{WindowId::PlotPEG, WindowId::PlotPhase, WindowId::PlotGD,
                              WindowId::PlotSR})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
