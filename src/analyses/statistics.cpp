#include "analyses/statistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace filter {

const char* const kStepCaptionEnable = "Enable One Step Mode";
const char* const kStepCaptionPlot = "Plot One Step";
const char* const kStepCaptionSelect = "Select Analysis Type";

namespace {

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

TwisterRandomSource::TwisterRandomSource() : engine_(clockSeed()) {}

TwisterRandomSource::TwisterRandomSource(std::uint64_t seed)
    : fixed_(true), seed_(seed), engine_(seed) {}

double TwisterRandomSource::uniform() {
    // 53 random bits: a double in [0, 1) (generate_canonical may round to 1).
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void TwisterRandomSource::reseed() { engine_.seed(fixed_ ? seed_ : clockSeed()); }

double randomStep(RandomSource& random) {
    const int k = std::min(10, static_cast<int>(std::floor(11 * random.uniform())));
    return (k - 5) / 5.0;
}

int randomSign(RandomSource& random) {
    const double u = random.uniform();
    return u < 0.5 ? -1 : (u > 0.5 ? 1 : 0);
}

Tolerances tolerancesOf(const CircuitModel& model) {
    return {model.partTolR / 100, model.partTolL / 100, model.partTolQ / 100,
            model.partTolC / 100};
}

void copyNominalToPerturbed(CircuitModel& model) {
    const int n = model.count(0);
    for (int i = 1; i <= n; ++i) {
        const DipoleRecord& a = model.dipole(0, i);
        DipoleRecord& b = model.dipole(1, i);
        b.dipoleTypeCode = a.dipoleTypeCode;
        b.dipoleR = a.dipoleR;
        b.dipoleC = a.dipoleC;
        b.dipoleCa = a.dipoleCa;
        b.dipoleL = a.dipoleL;
        b.dipoleQ = a.dipoleQ;
        b.dipoleK = a.dipoleK;
        b.dipoleLa = a.dipoleLa;
        b.dipoleQa = a.dipoleQa;
        b.dipoleSpare = a.dipoleSpare;
        b.dipoleLs = a.dipoleLs;
        b.dipoleCs = a.dipoleCs;
        b.dipoleCp = a.dipoleCp;
        b.dipoleRs = a.dipoleRs;
        b.dipoleQx = a.dipoleQx;
    }
    model.spec[1].dipoleCount = model.spec[0].dipoleCount;
    model.spec[1].designFrequency = model.spec[0].designFrequency;
}

namespace {

// The perturbed fields with their tolerance and the box that gates them.
struct PerturbedField {
    double DipoleRecord::*value;
    double Tolerances::*tolerance;
    SensitivityBox box;
};

constexpr PerturbedField kR{&DipoleRecord::dipoleR, &Tolerances::r, SensitivityBox::R};
constexpr PerturbedField kC{&DipoleRecord::dipoleC, &Tolerances::c, SensitivityBox::C};
constexpr PerturbedField kCa{&DipoleRecord::dipoleCa, &Tolerances::c, SensitivityBox::Ca};
constexpr PerturbedField kL{&DipoleRecord::dipoleL, &Tolerances::l, SensitivityBox::L};
constexpr PerturbedField kLa{&DipoleRecord::dipoleLa, &Tolerances::l, SensitivityBox::La};
constexpr PerturbedField kQ{&DipoleRecord::dipoleQ, &Tolerances::q, SensitivityBox::Qu};
constexpr PerturbedField kQa{&DipoleRecord::dipoleQa, &Tolerances::q, SensitivityBox::Qu};

// The order of the draws (it decides which draw moves which value).
constexpr std::array<PerturbedField, 7> kAllFields{kR, kC, kCa, kL, kLa, kQ, kQa};
constexpr std::array<PerturbedField, 7> kSensitivityFields{kR, kC, kCa, kL, kQ, kLa, kQa};

template <class Factor>
void perturbAll(CircuitModel& model, const Tolerances& t, Factor factor) {
    const int n = model.count(0);
    for (int i = 1; i <= n; ++i) {
        const DipoleRecord& a = model.dipole(0, i);
        DipoleRecord& b = model.dipole(1, i);
        for (const PerturbedField& f : kAllFields)
            b.*f.value = a.*f.value * (1 + t.*f.tolerance * factor());
    }
}

}  // namespace

void perturbMonteCarlo(CircuitModel& model, const Tolerances& t, RandomSource& random) {
    perturbAll(model, t, [&] { return randomStep(random); });
}

void perturbWorstCase(CircuitModel& model, const Tolerances& t, RandomSource& random) {
    perturbAll(model, t, [&] { return static_cast<double>(randomSign(random)); });
}

void perturbSensitivity(CircuitModel& model, const Tolerances& t, RandomSource& random,
                        const ElementSelection& selection) {
    const int n = model.count(0);
    for (int i = 1; i <= n; ++i) {
        const DipoleRecord& a = model.dipole(0, i);
        DipoleRecord& b = model.dipole(1, i);
        const bool hasRow = i <= selection.count();
        for (const PerturbedField& f : kSensitivityFields) {
            if (a.*f.value == 0) continue;
            const double r = randomStep(random);
            const bool ticked =
                hasRow && selection.rows[static_cast<std::size_t>(i)].isTicked(f.box);
            b.*f.value = a.*f.value * (1 + (ticked ? t.*f.tolerance * r : 0.0));
        }
    }
}

ElementSelection selectionRows(const CircuitModel& model, const ElementSelection& previous) {
    const int n = model.count(0);
    ElementSelection s;
    s.rows.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        SelectionRow& row = s.rows[static_cast<std::size_t>(i)];
        auto offer = [&](SensitivityBox b, bool on) { row.offered[static_cast<std::size_t>(b)] = on; };
        if (i == 1 || i == n) {
            offer(SensitivityBox::R, true);
        } else {
            const DipoleRecord& d = model.dipole(0, i);
            offer(SensitivityBox::L, d.dipoleL != 0);
            offer(SensitivityBox::C, d.dipoleC != 0);
            offer(SensitivityBox::La, d.dipoleLa != 0);
            offer(SensitivityBox::Ca, d.dipoleCa != 0);
            offer(SensitivityBox::Qu, d.dipoleQ != 0);
        }
        if (i <= previous.count()) {
            const SelectionRow& old = previous.rows[static_cast<std::size_t>(i)];
            for (std::size_t b = 0; b < kSensitivityBoxes; ++b)
                row.ticked[b] = row.offered[b] && old.offered[b] && old.ticked[b];
        }
    }
    return s;
}

void replotOpenWindows(StatisticsHost& host, int slot) {
    for (WindowId id : plotWindows())
        if (host.isOpen(id)) host.plot(id, slot);
}

// --- the run ---

namespace {

struct KindTexts {
    const char* analysisName;  // in the "NO plot window open" text
    HelpLines help;
};

const std::array<KindTexts, 3>& kindTexts() {
    static const std::array<KindTexts, 3> texts{{
        {"Monte Carlo",
         {"Monte Carlo analysis randomly adjusts component values within the specified tolerance "
          "using a uniform distribution.",
          "Each set of values is then analyzed and plotted without erasing the previous plots.",
          "The result is a 'band' of plots showing the limits of filter performance when built "
          "with parts of the specified tolerance.",
          "All open plots will be analyzed. This can be slow if too many plots are open."}},
        {"Worst Case",
         {"Worst Case Analysis randomly adjusts component values at the limits of the specified "
          "tolerance. Each set of values is then",
          "analyzed and plotted without erasing the previous plots. The result is a 'band' of "
          "plots showing the limits of filter",
          "performance when built with parts at the extreme limits of the specified tolerance.",
          "All open plots will be analyzed. This can be slow if too many plots are open."}},
        {"Sensitivity",
         {"Sensitivity analysis randomly adjusts SELECTED component values within the specified "
          "tolerance using a uniform distribution.",
          "Each set of values is then analyzed and plotted without erasing the previous plots.",
          "The result is a 'band' of plots showing the limits of filter performance as effected "
          "by variations in the selected components.",
          "All open plots will be analyzed. This can be slow if too many plots are open."}},
    }};
    return texts;
}

std::size_t indexOf(StatisticsKind k) { return static_cast<std::size_t>(k); }

}  // namespace

RunState StatisticalRun::state(StatisticsKind kind) const {
    if (started_ != kind) return RunState::Idle;
    return running_ ? RunState::Running : RunState::Paused;
}

bool StatisticalRun::anyWindowOpen() const {
    for (WindowId id : plotWindows())
        if (host_.isOpen(id)) return true;
    return false;
}

void StatisticalRun::pass() {
    switch (*started_) {
    case StatisticsKind::MonteCarlo: perturbMonteCarlo(model_, tol_, random_); break;
    case StatisticsKind::WorstCase: perturbWorstCase(model_, tol_, random_); break;
    case StatisticsKind::Sensitivity: perturbSensitivity(model_, tol_, random_, selection_); break;
    }
    // Stepping through Monte Carlo samples, the power effective gain window
    // shows the nominal curve and the current sample only.
    const bool freshGain = oneStepMode_ && started_ == StatisticsKind::MonteCarlo;
    for (WindowId id : plotWindows()) {
        // The run ends when an abort in a sweep's error box closed its last
        // plot window; slot 1 is no longer drawn then.
        if (!started_) return;
        if (!host_.isOpen(id)) continue;
        if (freshGain && id == WindowId::PlotPEG)
            host_.redrawPowerGain();
        else
            host_.plot(id, 1);
    }
}

void StatisticalRun::endStarted() {
    // The last pass still draws slot 1 as the second filter; the nominal
    // curve goes on top before slot 1 stops counting as loaded.
    pass();
    replotOpenWindows(host_, 0);
    started_.reset();
    running_ = false;
    host_.wantPasses(false);
    releasePerturbed();
}

void StatisticalRun::releasePerturbed() {
    // The power effective gain window makes the slot it plots the current
    // filter; when it closed during the run its last plot was slot 1.
    model_.lastFilterIndex = 0;
    model_.currentFilter = 0;
    host_.slotOneInUse(false);
    host_.refreshMenus();
}

bool StatisticalRun::beginKind(StatisticsKind kind) {
    if (!host_.askTolerances()) return false;
    // A comparison design is lost to the copy: no window may go on showing
    // its curve or its title under the band, nor keep them after the run.
    if (model_.lastFilterIndex > 0) {
        model_.lastFilterIndex = 0;
        model_.currentFilter = 0;
        host_.comparisonDropped();
    }
    model_.lastFilterIndex = 1;
    // Slot 1 is in use: the commands that load, clear or edit a design are
    // switched off until the run ends.
    host_.refreshMenus();
    tol_ = tolerancesOf(model_);
    if (kind == StatisticsKind::Sensitivity) {
        selection_ = selectionRows(model_, selection_);
        host_.chooseElements(selection_);
    }
    copyNominalToPerturbed(model_);
    host_.slotOneInUse(true);
    random_.reseed();
    started_ = kind;
    return true;
}

void StatisticalRun::startClicked(StatisticsKind kind) {
    if (!anyWindowOpen()) {
        host_.noPlotWindow("NO plot window open",
                           std::string("You must have some kind of plot window open to do ") +
                               kindTexts()[indexOf(kind)].analysisName + " analysis on");
        return;
    }
    if (oneStepMode_) host_.setStepCaption(kStepCaptionPlot);
    if (started_ == kind) {
        endStarted();
        return;
    }
    if (started_) endStarted();
    if (!beginKind(kind)) return;
    pass();
    if (!started_) return;  // its last plot window closed during the pass
    if (oneStepMode_) {
        running_ = false;
        replotOpenWindows(host_, 0);
    } else {
        running_ = true;
        host_.wantPasses(true);
    }
}

void StatisticalRun::stopClicked() {
    const bool wasStarted = started_.has_value();
    const bool wasRunning = wasStarted && running_;
    started_.reset();
    running_ = false;
    host_.wantPasses(false);
    host_.setStepCaption(kStepCaptionEnable);
    if (wasRunning) replotOpenWindows(host_, 0);
    // Only a started run gives slot 1 back: STOP with nothing started must
    // not hide a second design loaded for comparison, nor make an empty
    // workspace look loaded.
    if (wasStarted) releasePerturbed();
    oneStepMode_ = false;
    host_.showHelp({"Statistical Analysis", "Click 'Restore Defaults' on plot window to reset analysis.",
                    "Sweep Expansion works and will reset the analysis.", ""});
}

void StatisticalRun::oneStepClicked() {
    oneStepMode_ = true;
    if (!started_) {
        host_.setStepCaption(kStepCaptionSelect);
        return;
    }
    running_ = false;
    host_.wantPasses(false);
    pass();
    replotOpenWindows(host_, 0);
}

void StatisticalRun::tick() {
    // A pass runs to its end before the next one begins: the error box of a
    // failing sweep step runs its own event loop, in which the timer keeps
    // ticking, and a pass begun there would redraw slot 1 under the sweep
    // that is waiting for the box.
    if (!started_ || !running_ || inPass_) return;
    if (!anyWindowOpen()) {
        plotWindowClosed();
        return;
    }
    inPass_ = true;
    host_.wantPasses(false);
    pass();
    inPass_ = false;
    if (started_ && running_) host_.wantPasses(true);
}

void StatisticalRun::hovered(StatisticsKind kind) {
    bool& shown = helpShown_[indexOf(kind)];
    if (shown) return;
    host_.showHelp(kindTexts()[indexOf(kind)].help);
    shown = true;
}

void StatisticalRun::plotWindowClosed() {
    if (!started_ || anyWindowOpen()) return;
    started_.reset();
    running_ = false;
    host_.wantPasses(false);
    releasePerturbed();
}

void StatisticalRun::windowClosing() {
    if (started_) stopClicked();
    oneStepMode_ = false;
}

void StatisticalRun::abandon() {
    if (started_) host_.slotOneInUse(false);
    started_.reset();
    running_ = false;
    oneStepMode_ = false;
    host_.wantPasses(false);
    host_.setStepCaption(kStepCaptionEnable);
}

}  // namespace filter
