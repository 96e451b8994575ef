// Timing of plot window redraws: the axes and one 513-point curve of a
// 32-position band-pass ladder, drawn into the window's offscreen image,
// for the power effective gain and for each of the impedance, return-loss,
// phase and group-delay windows; and the computation of each time response
// (100 sweeps and 513 synthesised columns, drawing excluded); and Monte
// Carlo passes of the statistical analysis drawing into open windows (the
// gain window alone, and with the phase, group-delay and step windows).
//
// After them, what the cut of the lines round the labels on the plot area
// costs: the four-window Monte Carlo pass and each window's redraw timed
// with the cut and without it (PlotShared::benchmarkSkipsLabelCut) in
// interleaved rounds and the fastest round of each kept, so that a busy
// machine disturbs the ratios as little as it can; the ratios are printed
// at the end.
#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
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

// The band-pass in slot 0, with the part tolerances of the Monte Carlo
// runs, and the plot windows the benchmarks draw it in.
struct Program {
    CircuitModel m;
    NoBox box;
    PlotShared shared;
    PlotDefaults defaults;
    QMdiArea area;
    LadderEvaluators e;

    Program() {
        m.currentFilter = 0;
        m.lastFilterIndex = 0;
        buildBandPass(m);
        m.partTolR = m.partTolL = m.partTolC = 5;
        m.partTolQ = 20;
        area.resize(1200, 900);
        e = sweepEvaluators(m, box);
    }

    // A window at the size it opens with, cleared and its axes drawn, and
    // how it redraws itself: 5 to 15 MHz, 0 to -100 dB, 1 to 10000 ohms,
    // -1000 to 1000 degrees, 2 us of delay; a time window over 5 us from
    // -0.5 to 1.5 V.
    struct Window {
        PlotFrame& frame;
        std::function<void()> redraw;
    };
    Window open(WindowId id) {
        if (findTimeWindowRow(id)) {
            auto* t = new TimeWindow(id, m, shared, defaults);
            t->setEvaluators(e);
            PlotFields& f = t->fields();
            f.Timeh = 5e-6;
            f.norm1 = -0.5;
            f.norm2 = 1.5;
            return shown(*t, [t] { t->redraw(); });
        }
        auto* p = new PlotWindow(id, m, shared, defaults);
        p->setEvaluators(e);
        PlotFields& f = p->fields();
        f.freq1 = 5e6;
        f.freq2 = 15e6;
        f.db1 = -100;
        f.db2 = 0;
        f.z1 = f.Zin1 = f.Zout1 = 1;
        f.z2 = f.Zin2 = f.Zout2 = 10000;
        f.phase1 = -1000;
        f.phase2 = 1000;
        f.t1 = 2e-6;
        return shown(*p, [p] { p->redraw(); });
    }

private:
    Window shown(PlotFrame& w, std::function<void()> redraw) {
        area.addSubWindow(&w);
        w.showRaiseAndClear();
        w.drawAxes();
        return {w, std::move(redraw)};
    }
};

void redraw(benchmark::State& state, WindowId id) {
    Program p;
    const Program::Window w = p.open(id);
    for (auto _ : state) w.redraw();
    state.counters["image_pixels"] = w.frame.image().width() * w.frame.image().height();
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

// A Monte Carlo run of the band-pass drawing into the given windows.
struct MonteCarlo {
    Program p;
    WindowsHost host;
    TwisterRandomSource random{1};
    StatisticalRun run{p.m, host, random};

    explicit MonteCarlo(const std::vector<WindowId>& ids) {
        for (WindowId id : ids) host.windows[id] = &p.open(id).frame;
        run.startClicked(StatisticsKind::MonteCarlo);
    }
    ~MonteCarlo() { run.stopClicked(); }
    // One pass: the ladder perturbed and its curve in every window.
    void pass() { run.tick(); }
};

// Monte Carlo passes on the band-pass; passes per second = 1 / the time of
// one iteration.  (Without the cut round the labels: for counting the
// instructions it costs, valgrind --tool=callgrind on each.)
void monteCarloPasses(benchmark::State& state, std::vector<WindowId> ids, bool skipLabelCut) {
    MonteCarlo mc(ids);
    mc.p.shared.benchmarkSkipsLabelCut = skipLabelCut;
    for (auto _ : state) mc.pass();
    state.counters["passes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const std::vector<WindowId> kFourWindows{WindowId::PlotPEG, WindowId::PlotPhase,
                                         WindowId::PlotGD, WindowId::PlotSR};

BENCHMARK_CAPTURE(monteCarloPasses, gain, std::vector{WindowId::PlotPEG}, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(monteCarloPasses, gain_phase_delay_step, kFourWindows, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(monteCarloPasses, gain_phase_delay_step_without_label_cut, kFourWindows, true)
    ->Unit(benchmark::kMillisecond);

// --- the cut round the labels, interleaved ---

// The fastest of `rounds` timings of `once` with the cut and of as many
// without it, ms: the two alternate, and which goes first alternates too,
// after a tenth as many untimed rounds.
struct WithAndWithout {
    double with = 1e300, without = 1e300;
};
WithAndWithout timeCut(PlotShared& shared, const std::function<void()>& once, int rounds) {
    WithAndWithout fastest;
    for (int round = -rounds / 10; round < rounds; ++round)
        for (const bool skip : {round % 2 == 0, round % 2 != 0}) {
            shared.benchmarkSkipsLabelCut = skip;
            const auto start = std::chrono::steady_clock::now();
            once();
            const std::chrono::duration<double, std::milli> t =
                std::chrono::steady_clock::now() - start;
            if (round < 0) continue;
            double& best = skip ? fastest.without : fastest.with;
            best = std::min(best, t.count());
        }
    shared.benchmarkSkipsLabelCut = false;
    return fastest;
}

void printCut(const char* what, const WithAndWithout& t) {
    std::printf("  %-32s %7.3f ms with the cut, %7.3f ms without: %+5.1f %%\n", what, t.with,
                t.without, 100 * (t.with / t.without - 1));
}

void cutCost(int rounds) {
    std::printf("The cut of the lines round the labels, fastest of %d interleaved rounds:\n",
                rounds);
    {
        MonteCarlo mc(kFourWindows);
        printCut("Monte Carlo pass, four windows", timeCut(mc.p.shared, [&] { mc.pass(); }, rounds));
    }
    const struct {
        const char* name;
        WindowId id;
    } windows[] = {
        {"redraw, power effective gain", WindowId::PlotPEG},
        {"redraw, input impedance", WindowId::PlotZin},
        {"redraw, output impedance", WindowId::PlotZout},
        {"redraw, return loss", WindowId::PlotRL},
        {"redraw, phase", WindowId::PlotPhase},
        {"redraw, group delay", WindowId::PlotGD},
        {"redraw, step response", WindowId::PlotSR},
    };
    for (const auto& window : windows) {
        Program p;
        const Program::Window w = p.open(window.id);
        printCut(window.name, timeCut(p.shared, w.redraw, rounds));
    }
}

// --cut_rounds=N sets the rounds of the interleaved timing of the cut
// (200; 0 leaves it out).
int cutRounds(int& argc, char** argv) {
    int rounds = 200;
    const std::string flag = "--cut_rounds=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(flag, 0) == 0) {
            rounds = std::stoi(std::string(argv[i]).substr(flag.size()));
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    return rounds;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = cutRounds(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (rounds > 0) cutCost(rounds);
    return 0;
}
