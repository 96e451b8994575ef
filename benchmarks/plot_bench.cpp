// Timing of a gain window redraw: the axes and one 513-point power
// effective gain curve of a 32-position band-pass ladder, drawn into the
// window's offscreen image.
#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include "model/sweep.h"
#include "plots/gui/plotwindow.h"
#include "plots/plotdefaults.h"

#include "bandpass.h"

namespace {

using namespace filter;
using namespace filter::bench;

void gainRedraw(benchmark::State& state) {
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    buildBandPass(m);
    NoBox box;
    PlotShared shared;
    PlotDefaults defaults;
    QMdiArea area;
    area.resize(1200, 900);
    auto* w = new PlotWindow(GainKind::PowerEffective, m, shared, defaults);
    area.addSubWindow(w);
    w->setEvaluators(
        [&](int slot, double omega, TransferSample& s) {
            m.omega = omega;
            sweepTransfer(m, box, slot);
            s.transfer = m.analysis.transfer;
            s.sourceR = m.analysis.sourceR;
            s.loadR = m.analysis.shuntZ;
            return true;
        },
        nullptr);
    PlotFields& f = w->fields();
    f.freq1 = 5e6;
    f.freq2 = 15e6;
    f.db1 = -100;
    f.db2 = 0;
    w->showRaiseAndClear();
    for (auto _ : state) w->redraw();
    state.counters["image_pixels"] = w->image().width() * w->image().height();
}

BENCHMARK(gainRedraw)->Name("gain_window_redraw_513")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
