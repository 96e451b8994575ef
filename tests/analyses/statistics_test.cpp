// The statistical analysis: the random factors, the copy into slot 1, the
// three perturbations against the gains they must reach, the element
// selection rows and the run's states with a recording host.
#include "analyses/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "model/dipoletype.h"
#include "model/sweep.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

// Numbers handed out in order (then 0.25 forever).
class ListedRandom : public RandomSource {
public:
    // Draws still queued, handed out front first; once the queue is empty, uniform returns 0.25 on
    // every call.
    std::deque<double> values;
    // Counts reseed calls; reseeding leaves the queued draws untouched.
    int reseeds = 0;
    double uniform() override {
        if (values.empty()) return 0.25;
        const double v = values.front();
        values.pop_front();
        return v;
    }
    void reseed() override { ++reseeds; }
};

// Builds a record with only the type code and R, L and C set; every other field stays
// value-initialised, and the code is narrowed to int16_t.
DipoleRecord rec(int code, double r = 0, double l = 0, double c = 0) {
    DipoleRecord d{};
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleR = r;
    d.dipoleL = l;
    d.dipoleC = c;
    return d;
}

// Angular cutoff in rad/s for 1 MHz, about 6.283e6; the perturbation tests probe the gain relative
// to it.
constexpr double kCutoff = kTwoPi * 1e6;

// A third-order Butterworth low-pass, 50 ohm, 1 MHz: source R, shunt C,
// series L, shunt C, load R (g = 1, 2, 1).
CircuitModel butterworth3() {
    // Only slot 0 holds a design, and it is the current one.
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 0;
    // Denormalised with g = 1, 2, 1 at 50 ohm: c = 1/(6.283e6 · 50), about 3.18 nF, and l =
    // 100/6.283e6, about 15.9 µH.
    const double c = 1 / (kCutoff * 50), l = 2 * 50 / kCutoff;
    const std::vector<DipoleRecord> p = {rec(dtSeriesR, 50), rec(dtShuntC, 0, 0, c),
                                         rec(dtSeriesL, 0, l), rec(dtShuntC, 0, 0, c),
                                         rec(dtShuntR, 50)};
    // Positions are 1-based, so p[0], the source resistor, lands at position 1 and the load at
    // position 5.
    for (std::size_t i = 0; i < p.size(); ++i) m.dipole(0, static_cast<int>(i) + 1) = p[i];
    m.spec[0].dipoleCount = Variant::int16(5);
    m.spec[0].designFrequency = kCutoff;
    // Tolerances are stored in percent: 5 % for R, L and C and 20 % for Q. The run reads them as
    // fractions, so 20 becomes 0.20.
    m.partTolR = m.partTolL = m.partTolC = 5;
    m.partTolQ = 20;
    return m;
}

// Power effective gain of a slot (4 |H|^2 Rs / RL).
double powerGain(CircuitModel& m, int slot, double omega) {
    // sweepTransfer needs a message box; the scripted one stands in for the program's dialogs.
    ScriptedMessageBox box;
    // The sweep reads its frequency from the model, so this overwrites m.omega as a side effect of
    // sampling.
    m.omega = omega;
    sweepTransfer(m, box, slot);
    const AnalysisRegisters& a = m.analysis;
    // For example, a transfer of 0.5 with sourceR and shuntZ both 50 gives 4 · 0.25 · 1 = 1.
    return 4 * a.transfer * a.transfer * a.sourceR / a.shuntZ;
}

// One frequency below the cutoff and one above it, so gain samples come from both the passband
// side and the stopband side.
const std::array<double, 2> kProbe = {0.8 * kCutoff, 1.5 * kCutoff};

// Records what the run asks of the program around it.
class RecordingHost : public StatisticsHost {
public:
    // Keeps a reference to the model, so the model must outlive the host. The Fixture declares the
    // model first for this reason.
    explicit RecordingHost(CircuitModel& m) : model(m) {}
    // Snapshot of one plot request, including lastFilterIndex at the moment of the call. The
    // defaulted == lets tests compare whole vectors of plots.
    struct Plot {
        WindowId window;
        int slot;
        int lastFilterIndex;
        bool operator==(const Plot&) const = default;
    };
    CircuitModel& model;
    // Only the power-gain window is open at first, so a plain start has a window to draw into.
    std::set<WindowId> open{WindowId::PlotPEG};
    std::vector<Plot> plots;
    int powerGainRedraws = 0;
    // Returned by askTolerances; false acts like cancelling the tolerance dialog.
    bool acceptTolerances = true;
    int toleranceAsks = 0;
    // Optional; it ticks boxes in the selection that the run shows before a sensitivity run.
    std::function<void(ElementSelection&)> ticks;
    int selectionShows = 0;
    // Each refusal is stored as "title|text", so a single string comparison checks both parts.
    std::vector<std::string> boxes;
    int menuRefreshes = 0;
    std::vector<int> menusAt;  // lastFilterIndex at each menu refresh
    // Run inside a plot (a window closing itself, as after an aborted sweep).
    std::function<void(WindowId, int)> duringPlot;
    std::vector<HelpLines> help;
    // Starts at the caption that the tests expect after a stop.
    std::string stepCaption = kStepCaptionEnable;
    // Mirrors the last wantPasses call, that is, whether the run currently wants its timer.
    bool passes = false;
    // Gains of slot 1 at the probe frequencies, one entry per pass.
    std::vector<std::array<double, 2>> gains;
    // Slot 1's position array as it stood at each sample. It has kMaxPositions + 1 entries so that
    // 1-based positions index it directly.
    std::vector<std::array<DipoleRecord, kMaxPositions + 1>> perturbed;

    bool isOpen(WindowId w) const override { return open.contains(w); }
    // The order matters here. The plot is recorded before the hook, so its lastFilterIndex is the
    // value when the run asked, even if the hook then ends the run.
    void plot(WindowId w, int slot) override {
        plots.push_back({w, slot, model.lastFilterIndex});
        // As the program's window does, the power gain makes its slot current.
        if (w == WindowId::PlotPEG) model.currentFilter = slot;
        if (duringPlot) duringPlot(w, slot);
        // The only place gains are sampled, once per slot-1 power-gain plot, which makes one
        // sample per pass. Sampling changes model.omega and the analysis registers.
        if (slot == 1 && w == WindowId::PlotPEG) {
            gains.push_back({powerGain(model, 1, kProbe[0]), powerGain(model, 1, kProbe[1])});
            perturbed.push_back(model.dipoles[1]);
        }
    }
    void redrawPowerGain() override { ++powerGainRedraws; }
    bool askTolerances() override {
        ++toleranceAsks;
        return acceptTolerances;
    }
    void chooseElements(ElementSelection& s) override {
        ++selectionShows;
        if (ticks) ticks(s);
    }
    void noPlotWindow(const std::string& title, const std::string& text) override {
        boxes.push_back(title + "|" + text);
    }
    void refreshMenus() override {
        ++menuRefreshes;
        menusAt.push_back(model.lastFilterIndex);
    }
    void showHelp(const HelpLines& lines) override { help.push_back(lines); }
    void setStepCaption(const std::string& c) override { stepCaption = c; }
    void wantPasses(bool on) override { passes = on; }

    // Slots in the order they were plotted.
    std::vector<int> slotsPlotted() const {
        std::vector<int> s;
        for (const Plot& p : plots) s.push_back(p.slot);
        return s;
    }
};

// Members are initialised in declaration order, so the model exists before the host and the run
// that refer to it. The fixed seed makes every run repeat the same draws.
struct Fixture {
    CircuitModel m = butterworth3();
    RecordingHost host{m};
    TwisterRandomSource random{12345};
    StatisticalRun run{m, host, random};
};

// --- the random factors ---

TEST(RandomFactors, StepsFromTheDraw) {
    // Each case pairs a draw u with the step and the sign it must give. A step is (floor(11u) −
    // 5)/5: just above 1/11, floor gives 1, so the step is −0.8. The sign is −1 below 0.5, 0 at
    // exactly 0.5 and +1 above it.
    struct {
        double u;
        double step;
        int sign;
    } cases[] = {
        {0.0, -1.0, -1},          {1.0 / 11 - 1e-9, -1.0, -1}, {1.0 / 11 + 1e-9, -0.8, -1},
        {0.4999, 0.0, -1},        {0.5, 0.0, 0},               {0.5001, 0.0, 1},
        {10.0 / 11 + 1e-9, 1.0, 1}, {0.999999999, 1.0, 1},
    };
    for (const auto& c : cases) {
        ListedRandom r;
        // One copy of u for each call. Each function takes one draw, because otherwise randomSign
        // would get 0.25, and u = 0.5 would not give 0.
        r.values = {c.u, c.u};
        EXPECT_DOUBLE_EQ(randomStep(r), c.step) << c.u;
        EXPECT_EQ(randomSign(r), c.sign) << c.u;
    }
}

TEST(RandomFactors, StepsAreSymmetricAndEvenlySpread) {
    TwisterRandomSource r(7);
    // 110000 draws, 10000 expected for each of the eleven steps.
    const int n = 110000;
    std::map<double, int> seen;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double s = randomStep(r);
        sum += s;
        ++seen[s];
    }
    // Eleven values -1.0 .. 1.0 in steps of 0.2: variance 0.4.
    const double standardError = std::sqrt(0.4 / n);
    EXPECT_NEAR(sum / n, 0.0, 4 * standardError);
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_DOUBLE_EQ(seen.begin()->first, -1.0);
    EXPECT_DOUBLE_EQ(seen.rbegin()->first, 1.0);
    // The binomial spread of each count is about 95, so 400 is just over four standard deviations.
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, n / 11.0, 400) << value;
}

TEST(RandomFactors, FixedSeedRepeatsAfterReseed) {
    TwisterRandomSource r(99);
    const double a = r.uniform(), b = r.uniform();
    // Reseeding restarts the sequence from the construction seed, so the next two draws repeat a
    // and b exactly.
    r.reseed();
    EXPECT_EQ(r.uniform(), a);
    EXPECT_EQ(r.uniform(), b);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 1.0);
}

// --- the copy into slot 1 ---

TEST(StatisticsCopy, CopiesTheElementFieldsAndKeepsTheRest) {
    CircuitModel m = butterworth3();
    DipoleRecord& d = m.dipole(0, 3);
    // Every numeric field of nominal position 3 gets a distinct nonzero value, so a field that
    // fails to copy shows up.
    d.dipoleQ = 80, d.dipoleK = 0.5, d.dipoleCa = 1e-12, d.dipoleLa = 2e-6, d.dipoleQa = 60;
    d.dipoleSpare = 7, d.dipoleLs = 0.01, d.dipoleCs = 2e-14, d.dipoleCp = 4e-12;
    d.dipoleRs = 12, d.dipoleQx = 90000, d.coilForm = "air", d.coilTurns = 11;
    DipoleRecord& old = m.dipole(1, 3);
    // Coil data already in slot 1, which the copy must keep even though slot 0 says "air".
    old.coilForm = "T50-2", old.coilTurns = 33, old.coilAwgA = 24;
    // Slot 1 data beyond slot 0's five positions; afterwards slot 1's count must fall to 5.
    m.dipole(1, 9) = rec(dtSeriesL, 0, 1e-3);  // beyond slot 0's ladder
    m.spec[1].designName = "Second";
    m.spec[1].dipoleCount = Variant::int16(9);

    copyNominalToPerturbed(m);

    const DipoleRecord& c = m.dipole(1, 3);
    EXPECT_EQ(c.dipoleTypeCode, d.dipoleTypeCode);
    for (double DipoleRecord::*f :
         {&DipoleRecord::dipoleR, &DipoleRecord::dipoleC, &DipoleRecord::dipoleCa,
          &DipoleRecord::dipoleL, &DipoleRecord::dipoleQ, &DipoleRecord::dipoleK,
          &DipoleRecord::dipoleLa, &DipoleRecord::dipoleQa, &DipoleRecord::dipoleSpare,
          &DipoleRecord::dipoleLs, &DipoleRecord::dipoleCs, &DipoleRecord::dipoleCp,
          &DipoleRecord::dipoleRs, &DipoleRecord::dipoleQx})
        EXPECT_EQ(c.*f, d.*f);
    // Coil fields come from the old slot 1, not from slot 0.
    EXPECT_EQ(c.coilForm, "T50-2");
    EXPECT_EQ(c.coilTurns, 33);
    EXPECT_EQ(c.coilAwgA, 24);
    EXPECT_EQ(m.spec[1].designName.toString(), "Second");
    // The count and the design frequency follow slot 0, while the design name stays slot 1's own.
    EXPECT_EQ(m.count(1), 5);
    EXPECT_DOUBLE_EQ(m.spec[1].designFrequency.toDouble(), kCutoff);
    // Position 1 carries no coil data in either slot, so the whole record matches.
    EXPECT_EQ(m.dipole(1, 1), m.dipole(0, 1));
}

// --- the perturbations ---

// Worst case moves each of the five values to a limit; over a seeded run the
// extremes of the gain are the extremes over all 32 corners.
TEST(WorstCase, ReachesTheExtremesOfEveryCorner) {
    Fixture f;
    f.run.startClicked(StatisticsKind::WorstCase);
    // Each tick while running draws one pass. With the start's own pass, this gives 401 samples.
    for (int i = 0; i < 400; ++i) f.run.tick();
    f.run.stopClicked();

    const int n = 5;
    for (const auto& pass : f.host.perturbed)
        for (int i = 1; i <= n; ++i) {
            const DipoleRecord& nominal = f.m.dipole(0, i);
            // Each position here has only one of R, L and C nonzero, so the sum isolates that
            // value. Its ratio must be exactly 0.95 or 1.05.
            const double v = nominal.dipoleR + nominal.dipoleL + nominal.dipoleC;
            const double p = pass[static_cast<std::size_t>(i)].dipoleR +
                             pass[static_cast<std::size_t>(i)].dipoleL +
                             pass[static_cast<std::size_t>(i)].dipoleC;
            const double ratio = p / v;
            EXPECT_TRUE(std::abs(ratio - 0.95) < 1e-12 || std::abs(ratio - 1.05) < 1e-12)
                << "position " << i << " ratio " << ratio;
        }

    CircuitModel corners = butterworth3();
    copyNominalToPerturbed(corners);
    std::array<double, 2> lo{1e9, 1e9}, hi{-1e9, -1e9};
    // All 2^5 = 32 corners; bit i − 1 set means +5 % at position i. Scaling all three fields is
    // harmless because the other two are zero.
    for (int mask = 0; mask < (1 << n); ++mask) {
        for (int i = 1; i <= n; ++i) {
            const double k = (mask >> (i - 1)) & 1 ? 1.05 : 0.95;
            const DipoleRecord& a = corners.dipole(0, i);
            DipoleRecord& b = corners.dipole(1, i);
            b.dipoleR = a.dipoleR * k, b.dipoleL = a.dipoleL * k, b.dipoleC = a.dipoleC * k;
        }
        for (std::size_t j = 0; j < 2; ++j) {
            const double g = powerGain(corners, 1, kProbe[j]);
            lo[j] = std::min(lo[j], g), hi[j] = std::max(hi[j], g);
        }
    }
    std::array<double, 2> runLo{1e9, 1e9}, runHi{-1e9, -1e9};
    for (const auto& g : f.host.gains)
        for (std::size_t j = 0; j < 2; ++j)
            runLo[j] = std::min(runLo[j], g[j]), runHi[j] = std::max(runHi[j], g[j]);
    for (std::size_t j = 0; j < 2; ++j) {
        // The run's sampled extremes must equal the corner extremes to 1e-12 relative, so some
        // pass hit each extreme corner.
        EXPECT_NEAR(runLo[j], lo[j], 1e-12 * hi[j]) << j;
        EXPECT_NEAR(runHi[j], hi[j], 1e-12 * hi[j]) << j;
        EXPECT_LT(lo[j], hi[j]);
    }
}

TEST(MonteCarlo, ValuesStayOnTheStepsWithinTheTolerance) {
    Fixture f;
    // Gives position 3 a nonzero Q, so the 20 % Q tolerance is exercised too.
    f.m.dipole(0, 3).dipoleQ = 100;
    f.run.startClicked(StatisticsKind::MonteCarlo);
    for (int i = 0; i < 300; ++i) f.run.tick();
    f.run.stopClicked();
    // The start's pass plus 300 ticks gives 301 samples.
    ASSERT_GT(f.host.perturbed.size(), 300u);
    std::set<long> steps;
    for (const auto& pass : f.host.perturbed)
        for (int i = 1; i <= 5; ++i) {
            const DipoleRecord& a = f.m.dipole(0, i);
            const DipoleRecord& b = pass[static_cast<std::size_t>(i)];
            for (auto [field, t] : {std::pair{&DipoleRecord::dipoleR, 0.05},
                                    std::pair{&DipoleRecord::dipoleL, 0.05},
                                    std::pair{&DipoleRecord::dipoleC, 0.05},
                                    std::pair{&DipoleRecord::dipoleQ, 0.20}}) {
                // Perturbation scales the nominal, so a zero nominal must stay zero.
                if (a.*field == 0) {
                    EXPECT_EQ(b.*field, 0);
                    continue;
                }
                // For example, L at 1.03 times nominal with t = 0.05 gives step 0.6, which is 3 in
                // fifths.
                const double step = (b.*field / a.*field - 1) / t;  // -1 .. 1 in fifths
                EXPECT_LE(std::abs(step), 1 + 1e-9);
                EXPECT_NEAR(step * 5, std::round(step * 5), 1e-9);
                steps.insert(std::lround(step * 5));
            }
        }
    // The fifths −5 … 5 all occur across fields and passes, so the ±t limits are reached and never
    // exceeded.
    EXPECT_EQ(steps.size(), 11u);  // both limits are reached
}

// Sensitivity to the series inductor alone: the gain at the cutoff spans
// the gains with L at -t and +t, and the spread over 2t is the derivative.
TEST(Sensitivity, OneTickedElementMovesAloneAndGivesTheDerivative) {
    Fixture f;
    // Ticks only the L box of position 3, the series inductor.
    f.host.ticks = [](ElementSelection& s) {
        s.rows[3].ticked[static_cast<std::size_t>(SensitivityBox::L)] = true;
    };
    f.run.startClicked(StatisticsKind::Sensitivity);
    for (int i = 0; i < 200; ++i) f.run.tick();
    f.run.stopClicked();

    for (const auto& pass : f.host.perturbed)
        for (int i = 1; i <= 5; ++i) {
            DipoleRecord expect = f.m.dipole(0, i);
            // Only position 3's L may differ from nominal; every other field and position must
            // match exactly.
            if (i == 3) expect.dipoleL = pass[3].dipoleL;
            EXPECT_EQ(pass[static_cast<std::size_t>(i)], expect) << i;
        }

    CircuitModel probe = butterworth3();
    copyNominalToPerturbed(probe);
    const double l = probe.dipole(0, 3).dipoleL;
    // Sets only slot 1's L of the separate probe model and returns the gain at the cutoff.
    auto gainWith = [&](double factor) {
        probe.dipole(1, 3).dipoleL = l * factor;
        return powerGain(probe, 1, kCutoff);
    };
    const double gLow = gainWith(0.95), gHigh = gainWith(1.05);
    double lo = 1e9, hi = -1e9;
    for (const auto& pass : f.host.perturbed) {
        probe.dipole(1, 3).dipoleL = pass[3].dipoleL;
        const double g = powerGain(probe, 1, kCutoff);
        lo = std::min(lo, g), hi = std::max(hi, g);
        // Every sampled gain must lie between the gains at L −5 % and L +5 %.
        EXPECT_GE(g, std::min(gLow, gHigh) - 1e-12);
        EXPECT_LE(g, std::max(gLow, gHigh) + 1e-12);
    }
    EXPECT_NEAR(lo, std::min(gLow, gHigh), 1e-12);
    EXPECT_NEAR(hi, std::max(gLow, gHigh), 1e-12);
    const double h = 1e-5;
    // Central difference in the relative factor of L, with h = 1e-5, so the derivative is per unit
    // of L/L0.
    const double derivative = std::abs(gainWith(1 + h) - gainWith(1 - h)) / (2 * h);
    EXPECT_GT(derivative, 0.01);
    // For example, a derivative of 0.5 predicts a spread of 0.05 over ±5 %; the sampled spread
    // must match to 2 %.
    EXPECT_NEAR((hi - lo) / (2 * 0.05), derivative, 0.02 * derivative);
}

// Which draw moves which value: every value of every position takes its
// own draw, in the order R, C, Ca, L, La, Q, Qa (Monte Carlo and worst case)
// or R, C, Ca, L, Q, La, Qa (sensitivity, only the values that are there),
// each with the tolerance of its kind of part.
TEST(Perturbations, DrawOrderAndTolerancePerValue) {
    using Field = double DipoleRecord::*;
    // Three positions. Only position 2 carries all seven values, and the ends carry R alone.
    CircuitModel m;
    m.currentFilter = 0;
    m.lastFilterIndex = 1;
    m.spec[0].dipoleCount = Variant::int16(3);
    m.dipole(0, 1).dipoleR = 50;
    DipoleRecord& d = m.dipole(0, 2);
    d.dipoleR = 10;
    d.dipoleC = 1e-9;
    d.dipoleCa = 2e-9;
    d.dipoleL = 1e-6;
    d.dipoleLa = 2e-6;
    d.dipoleQ = 100;
    d.dipoleQa = 200;
    m.dipole(0, 3).dipoleR = 75;
    copyNominalToPerturbed(m);
    // Distinct tolerances per kind, so a value scaled with the wrong kind's tolerance fails.
    const Tolerances t{0.01, 0.02, 0.03, 0.04};  // R, L, Q, C

    // The draw u that gives each step (floor(11 u) - 5) / 5.
    auto drawFor = [](double step) { return (5 * step + 5 + 0.5) / 11; };
    const Field partOrder[] = {&DipoleRecord::dipoleR, &DipoleRecord::dipoleC, &DipoleRecord::dipoleCa,
                               &DipoleRecord::dipoleL, &DipoleRecord::dipoleLa, &DipoleRecord::dipoleQ,
                               &DipoleRecord::dipoleQa};
    const Field sensitivityOrder[] = {&DipoleRecord::dipoleR,  &DipoleRecord::dipoleC,
                                      &DipoleRecord::dipoleCa, &DipoleRecord::dipoleL,
                                      &DipoleRecord::dipoleQ,  &DipoleRecord::dipoleLa,
                                      &DipoleRecord::dipoleQa};
    auto toleranceOf = [&](Field f) {
        if (f == &DipoleRecord::dipoleR) return t.r;
        if (f == &DipoleRecord::dipoleL || f == &DipoleRecord::dipoleLa) return t.l;
        if (f == &DipoleRecord::dipoleQ || f == &DipoleRecord::dipoleQa) return t.q;
        return t.c;
    };
    // Seven different steps, so each field's result shows which draw it took.
    const double steps[] = {-1.0, -0.6, -0.2, 0.2, 0.6, 1.0, 0.4};

    {  // Monte Carlo: seven draws per position, whatever the value
        ListedRandom r;
        for (int pos = 1; pos <= 3; ++pos)
            for (double s : steps) r.values.push_back(drawFor(pos == 2 ? s : 0.0));
        perturbMonteCarlo(m, t, r);
        // Exactly seven draws per position, 21 in all, even for fields that are zero.
        EXPECT_TRUE(r.values.empty());
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_DOUBLE_EQ(m.dipole(1, 2).*partOrder[k], d.*partOrder[k] * (1 + toleranceOf(partOrder[k]) * steps[k]))
                << k;
        EXPECT_DOUBLE_EQ(m.dipole(1, 1).dipoleR, 50);
    }
    {  // worst case: the signs in the same order
        // A draw of 0.25 gives −1 and 0.75 gives +1. The ends always get +1.
        const int signs[] = {-1, 1, 1, -1, 1, -1, -1};
        ListedRandom r;
        for (int pos = 1; pos <= 3; ++pos)
            for (int s : signs) r.values.push_back(pos == 2 ? 0.5 + 0.25 * s : 0.75);
        perturbWorstCase(m, t, r);
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_DOUBLE_EQ(m.dipole(1, 2).*partOrder[k], d.*partOrder[k] * (1 + toleranceOf(partOrder[k]) * signs[k]))
                << k;
    }
    {  // sensitivity with every box of position 2 ticked (its R has no box)
        ElementSelection sel = selectionRows(m);
        sel.rows[2].ticked.fill(true);
        ListedRandom r;
        // Sensitivity draws only for values that are present: one for each end R, and seven for
        // position 2, R included.
        r.values.push_back(drawFor(0.0));  // position 1: R
        for (double s : steps) r.values.push_back(drawFor(s));
        r.values.push_back(drawFor(0.0));  // position 3: R
        perturbSensitivity(m, t, r, sel);
        // 1 + 7 + 1 = 9 draws, all consumed.
        EXPECT_TRUE(r.values.empty());
        // Position 2's R drew −1 (the first step), yet stays at 10, because no box offers it.
        EXPECT_DOUBLE_EQ(m.dipole(1, 2).dipoleR, 10);  // drawn, but no box
        // Starts past R; this order puts Q before La, so Q takes the step 0.6.
        for (std::size_t k = 1; k < 7; ++k) {
            const Field f = sensitivityOrder[k];
            EXPECT_DOUBLE_EQ(m.dipole(1, 2).*f, d.*f * (1 + toleranceOf(f) * steps[k])) << k;
        }
    }
}

TEST(Sensitivity, UntickedAndUnofferedValuesStayNominal) {
    CircuitModel m = butterworth3();
    m.dipole(0, 3).dipoleQ = 100;
    m.dipole(0, 3).dipoleR = 2;  // an inner R: no box offers it
    copyNominalToPerturbed(m);
    // Slot 1 values that differ from nominal. The run must write the nominal back into values that
    // no ticked, offered box covers.
    m.dipole(1, 3).dipoleL = 0;  // a value drawn to zero earlier
    m.dipole(1, 3).dipoleR = 99;
    ElementSelection s = selectionRows(m);
    // Rows other than 3 keep their offers, so this first call may move positions 1, 2, 4 and 5.
    for (auto& row : s.rows) row.ticked.fill(true);  // ticks without a box count as none
    s.rows[3].offered.fill(false);
    TwisterRandomSource r(3);
    // Tolerances of 1 mean ±100 %, so any moved value would differ clearly.
    perturbSensitivity(m, {1, 1, 1, 1}, r, s);
    EXPECT_EQ(m.dipole(1, 3), m.dipole(0, 3));
    // With a shorter selection than the ladder nothing beyond it moves.
    perturbSensitivity(m, {1, 1, 1, 1}, r, ElementSelection{});
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(m.dipole(1, i), m.dipole(0, i)) << i;
}

// --- the element selection rows ---

TEST(SelectionRows, SourceAndLoadOfferROnlyAndPlaceholdersNone) {
    CircuitModel m = butterworth3();
    // End positions offer only R, whatever else they hold.
    m.dipole(0, 1).dipoleL = 1e-6;  // ignored at the ends
    m.dipole(0, 5).dipoleC = 1e-9;
    m.dipole(0, 3).dipoleQ = 120;
    m.dipole(0, 3).dipoleLa = 1e-6;
    m.dipole(0, 3).dipoleCa = 1e-12;
    m.dipole(0, 3).dipoleR = 3;
    // A shunt-C record with every value zero offers no box.
    m.dipole(0, 4) = rec(dtShuntC);  // an empty placeholder
    const ElementSelection s = selectionRows(m);
    ASSERT_EQ(s.count(), 5);
    using B = SensitivityBox;
    struct {
        int row;
        std::vector<B> boxes;
    } cases[] = {{1, {B::R}}, {2, {B::C}}, {3, {B::L, B::La, B::Ca, B::Qu}}, {4, {}}, {5, {B::R}}};
    for (const auto& c : cases) {
        std::array<bool, kSensitivityBoxes> want{};
        for (B b : c.boxes) want[static_cast<std::size_t>(b)] = true;
        EXPECT_EQ(s.rows[static_cast<std::size_t>(c.row)].offered, want) << "row " << c.row;
        // A fresh selection starts with no ticks; the comparison also fixes the box count at six.
        EXPECT_EQ(s.rows[static_cast<std::size_t>(c.row)].ticked, (std::array<bool, 6>{}));
    }
}

TEST(SelectionRows, TicksKeptWhereThePositionOffersTheSameBox) {
    CircuitModel m = butterworth3();
    ElementSelection first = selectionRows(m);
    first.rows[1].ticked[static_cast<std::size_t>(SensitivityBox::R)] = true;
    first.rows[2].ticked[static_cast<std::size_t>(SensitivityBox::C)] = true;
    first.rows[3].ticked[static_cast<std::size_t>(SensitivityBox::L)] = true;
    first.rows[5].ticked[static_cast<std::size_t>(SensitivityBox::R)] = true;
    // The design changed: position 2 became a coil, and the ladder is
    // one position longer, so position 5 is an inner one now.
    m.dipole(0, 2) = rec(dtShuntL, 0, 1e-6);
    m.dipole(0, 5) = rec(dtSeriesL, 0, 2e-6);
    m.dipole(0, 6) = rec(dtShuntR, 50);
    m.spec[0].dipoleCount = Variant::int16(6);
    // Builds the new rows using the old selection's ticks.
    const ElementSelection s = selectionRows(m, first);
    ASSERT_EQ(s.count(), 6);
    // Position 1 still offers R, so its tick stays.
    EXPECT_TRUE(s.rows[1].isTicked(SensitivityBox::R));
    // The old C tick at position 2 is gone, and the new L box starts unticked.
    EXPECT_FALSE(s.rows[2].isTicked(SensitivityBox::L));
    EXPECT_TRUE(s.rows[3].isTicked(SensitivityBox::L));
    // Position 5 is now an inner coil, so the load's R tick does not move to its L.
    EXPECT_FALSE(s.rows[5].isTicked(SensitivityBox::L));
    // The new load at position 6 starts unticked.
    EXPECT_FALSE(s.rows[6].isTicked(SensitivityBox::R));
}

// --- the run ---

TEST(StatisticalRunOrder, OpenWindowsArePlottedInTheFixedOrder) {
    Fixture f;
    f.host.open.clear();
    for (WindowId w : plotWindows()) f.host.open.insert(w);
    // Opens every plot window and draws them all from slot 1.
    replotOpenWindows(f.host, 1);
    std::vector<std::string> names;
    for (const auto& p : f.host.plots) names.push_back(windowName(p.window));
    // The fixed order is the case-insensitive alphabetical order of the window names, whatever the
    // set's order.
    const std::vector<std::string> want = {
        "plotCEG", "plotCIG", "PLOTGD", "PLOTIR", "plotPEG", "PLOTPHASE", "plotPIG", "PLOTPR",
        "PLOTRL",  "PLOTSR",  "PLOTTP", "plotVEG", "plotVIG", "plotZin",  "plotZout"};
    EXPECT_EQ(names, want);
    f.host.plots.clear();
    f.host.open = {WindowId::PlotZin, WindowId::PlotCEG};
    replotOpenWindows(f.host, 0);
    using P = RecordingHost::Plot;
    // With two windows, CEG still comes before Zin, and each plot records slot 0.
    EXPECT_EQ(f.host.plots, (std::vector<P>{{WindowId::PlotCEG, 0, 0}, {WindowId::PlotZin, 0, 0}}));
}

// CancelNext is not a click; it makes the host refuse the next tolerance dialog.
enum class Ev { StartMC, StartWC, Stop, OneStep, Tick, CancelNext };

void apply(StatisticalRun& run, RecordingHost& host, Ev e) {
    switch (e) {
    case Ev::StartMC: run.startClicked(StatisticsKind::MonteCarlo); break;
    case Ev::StartWC: run.startClicked(StatisticsKind::WorstCase); break;
    case Ev::Stop: run.stopClicked(); break;
    case Ev::OneStep: run.oneStepClicked(); break;
    case Ev::Tick: run.tick(); break;
    case Ev::CancelNext: host.acceptTolerances = false; break;
    }
}

TEST(StatisticalRunStates, TransitionTable) {
    using enum Ev;
    using S = RunState;
    // One row per transition. Each case replays 'before' on a fresh fixture, clears the plots,
    // applies one event, and checks only what that event did.
    struct Case {
        const char* name;
        std::vector<Ev> before;
        Ev event;
        S after;
        // Each case lists the slots that event drew and the index it leaves.
        std::vector<int> slots;  // slots plotted by the event (lastFilterIndex 1 for each)
        int lastFilterIndex;
        // Mirrors wantPasses.
        bool passes;  // the timer runs
    } cases[] = {
        {"idle, start", {}, StartMC, S::Running, {1}, 1, true},
        {"idle, start cancelled", {CancelNext}, StartMC, S::Idle, {}, 0, false},
        {"idle in One Step mode, start", {OneStep}, StartMC, S::Paused, {1, 0}, 1, false},
        {"running, tick", {StartMC}, Tick, S::Running, {1}, 1, true},
        {"running, same start", {StartMC, Tick}, StartMC, S::Idle, {1, 0}, 0, false},
        {"running, STOP", {StartMC, Tick}, Stop, S::Idle, {0}, 0, false},
        {"running, One Step", {StartMC, Tick}, OneStep, S::Paused, {1, 0}, 1, false},
        {"paused, One Step", {OneStep, StartMC}, OneStep, S::Paused, {1, 0}, 1, false},
        {"paused, tick", {OneStep, StartMC}, Tick, S::Paused, {}, 1, false},
        {"paused, same start", {OneStep, StartMC, OneStep}, StartMC, S::Idle, {1, 0}, 0, false},
        {"paused, STOP", {OneStep, StartMC}, Stop, S::Idle, {}, 0, false},
        {"stopped, tick", {StartMC, Stop}, Tick, S::Idle, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.host.open = {WindowId::PlotGD};  // the gain window has its own One Step redraw
        for (Ev e : c.before) apply(f.run, f.host, e);
        f.host.plots.clear();
        apply(f.run, f.host, c.event);
        EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), c.after);
        EXPECT_EQ(f.host.slotsPlotted(), c.slots);
        // Every plot of the event, the slot-0 ones included, happens while slot 1 is still loaded.
        for (const auto& p : f.host.plots) EXPECT_EQ(p.lastFilterIndex, 1);
        EXPECT_EQ(f.m.lastFilterIndex, c.lastFilterIndex);
        EXPECT_EQ(f.host.passes, c.passes);
        // Only Monte Carlo is started, so worst case must stay idle throughout.
        EXPECT_EQ(f.run.state(StatisticsKind::WorstCase), S::Idle);
    }
}

TEST(StatisticalRunStates, StopAndOneStepCaptionsAndHelp) {
    Fixture f;
    // Entering One Step mode before any start changes the caption to the select prompt.
    f.run.oneStepClicked();
    EXPECT_EQ(f.host.stepCaption, kStepCaptionSelect);
    EXPECT_TRUE(f.run.oneStepMode());
    f.run.startClicked(StatisticsKind::MonteCarlo);
    EXPECT_EQ(f.host.stepCaption, kStepCaptionPlot);
    // Stop leaves One Step mode and shows help whose second line tells how to reset the plots.
    f.run.stopClicked();
    EXPECT_EQ(f.host.stepCaption, kStepCaptionEnable);
    EXPECT_FALSE(f.run.oneStepMode());
    ASSERT_FALSE(f.host.help.empty());
    EXPECT_EQ(f.host.help.back()[1], "Click 'Restore Defaults' on plot window to reset analysis.");
}

TEST(StatisticalRunStates, StopWithNothingStartedKeepsTheLoadedDesigns) {
    // An index of −1, 0 or 1 must all survive a stop with nothing running.
    for (int loaded : {-1, 0, 1}) {
        Fixture f;
        f.m.lastFilterIndex = loaded;
        f.run.stopClicked();
        EXPECT_EQ(f.m.lastFilterIndex, loaded);
        EXPECT_EQ(f.host.menuRefreshes, 0);
        EXPECT_TRUE(f.host.plots.empty());
    }
}

TEST(StatisticalRunStates, SecondStartPlotsSlotZeroBeforeLoweringTheIndex) {
    Fixture f;
    f.run.startClicked(StatisticsKind::WorstCase);
    f.host.plots.clear();
    // Counts the menu refreshes made before the second start, so exactly one more can be checked.
    const int refreshes = f.host.menuRefreshes;
    f.run.startClicked(StatisticsKind::WorstCase);
    using P = RecordingHost::Plot;
    // Both plots happen with index 1, so slot 0 is drawn before the index is lowered.
    EXPECT_EQ(f.host.plots, (std::vector<P>{{WindowId::PlotPEG, 1, 1}, {WindowId::PlotPEG, 0, 1}}));
    EXPECT_EQ(f.m.lastFilterIndex, 0);
    EXPECT_EQ(f.host.menuRefreshes, refreshes + 1);
}

TEST(StatisticalRunStates, AnotherKindEndsTheStartedOneFirst) {
    Fixture f;
    f.run.startClicked(StatisticsKind::MonteCarlo);
    f.run.tick();
    f.host.plots.clear();
    f.run.startClicked(StatisticsKind::WorstCase);
    // Slots 1 and 0 end Monte Carlo, then worst case draws its first pass from slot 1.
    EXPECT_EQ(f.host.slotsPlotted(), (std::vector<int>{1, 0, 1}));
    // The new kind asks for tolerances again; the first start asked once.
    EXPECT_EQ(f.host.toleranceAsks, 2);
    EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Idle);
    EXPECT_EQ(f.run.state(StatisticsKind::WorstCase), RunState::Running);
    // Slot 1 is loaded again for the new run.
    EXPECT_EQ(f.m.lastFilterIndex, 1);
}

TEST(StatisticalRunStates, NoPlotWindowOpenRefusesEveryStart) {
    struct {
        StatisticsKind kind;
        const char* text;
    } cases[] = {
        {StatisticsKind::MonteCarlo, "You must have some kind of plot window open to do Monte Carlo analysis on"},
        {StatisticsKind::WorstCase, "You must have some kind of plot window open to do Worst Case analysis on"},
        {StatisticsKind::Sensitivity, "You must have some kind of plot window open to do Sensitivity analysis on"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.host.open.clear();
        f.run.startClicked(c.kind);
        ASSERT_EQ(f.host.boxes.size(), 1u);
        // The title is shared by every kind; only the kind's name in the text changes.
        EXPECT_EQ(f.host.boxes[0], std::string("NO plot window open|") + c.text);
        EXPECT_EQ(f.host.toleranceAsks, 0);
        EXPECT_EQ(f.m.lastFilterIndex, 0);
        EXPECT_EQ(f.run.state(c.kind), RunState::Idle);
    }
}

TEST(StatisticalRunStates, CancelledToleranceChangesNothing) {
    Fixture f;
    f.m.lastFilterIndex = 1;
    // Slot 1 is already loaded with its own record, which a cancelled start must not overwrite.
    f.m.dipole(1, 2) = rec(dtShuntL, 0, 4e-6);
    const CircuitModel before = f.m;
    f.host.acceptTolerances = false;
    f.run.startClicked(StatisticsKind::Sensitivity);
    EXPECT_EQ(f.m.lastFilterIndex, 1);
    // Every slot, slot 1 included, matches the copy taken before the start.
    EXPECT_EQ(f.m.dipoles, before.dipoles);
    EXPECT_EQ(f.m.partTolR, 5);
    // A cancelled tolerance dialog also skips the element selection.
    EXPECT_EQ(f.host.selectionShows, 0);
    EXPECT_TRUE(f.host.plots.empty());
}

TEST(StatisticalRunStates, RunLeavesSlotZeroUndoAndTolerancesAlone) {
    Fixture f;
    f.m.undoDepth = 2;
    // An undo level with content, so any change to it would show.
    f.m.undoLevels[0].dipoles[2] = rec(dtShuntC, 0, 0, 1e-9);
    const CircuitModel before = f.m;
    f.run.startClicked(StatisticsKind::MonteCarlo);
    for (int i = 0; i < 5; ++i) f.run.tick();
    f.run.startClicked(StatisticsKind::MonteCarlo);
    EXPECT_EQ(f.m.dipoles[0], before.dipoles[0]);
    EXPECT_EQ(f.m.undoDepth, 2);
    EXPECT_EQ(f.m.undoLevels[0].dipoles, before.undoLevels[0].dipoles);
    // The stored percent is unchanged, while the run's own copy is the fraction.
    EXPECT_EQ(f.m.partTolR, 5);  // kept in percent
    // partTolQ 20 read as 0.20.
    EXPECT_DOUBLE_EQ(f.run.tolerances().q, 0.20);
}

TEST(StatisticalRunStates, OneStepMonteCarloRedrawsThePowerGainWindow) {
    Fixture f;
    f.host.open = {WindowId::PlotPEG, WindowId::PlotSR};
    f.run.oneStepClicked();
    f.run.startClicked(StatisticsKind::MonteCarlo);
    // Slot 1's power gain goes through redrawPowerGain rather than plot, so no gain sample is
    // taken.
    EXPECT_EQ(f.host.powerGainRedraws, 1);
    using P = RecordingHost::Plot;
    // SR is drawn from slot 1, then both windows are drawn from slot 0, all while the index is
    // still 1.
    EXPECT_EQ(f.host.plots, (std::vector<P>{{WindowId::PlotSR, 1, 1},
                                            {WindowId::PlotPEG, 0, 1},
                                            {WindowId::PlotSR, 0, 1}}));
    // Worst case in One Step mode only adds curves.
    Fixture g;
    g.host.open = {WindowId::PlotPEG};
    g.run.oneStepClicked();
    g.run.startClicked(StatisticsKind::WorstCase);
    EXPECT_EQ(g.host.powerGainRedraws, 0);
    EXPECT_EQ(g.host.slotsPlotted(), (std::vector<int>{1, 0}));
}

TEST(StatisticalRunStates, RunEndsWhenItsWindowsOrItsWorkspaceGo) {
    {
        Fixture f;  // the last plot window closes
        f.run.startClicked(StatisticsKind::MonteCarlo);
        // Closes the only plot window before telling the run.
        f.host.open.clear();
        f.run.plotWindowClosed();
        EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Idle);
        EXPECT_EQ(f.m.lastFilterIndex, 0);
        EXPECT_FALSE(f.host.passes);
    }
    {
        Fixture f;  // one of two closes: the run goes on
        // A second window keeps the run alive after the gain window closes.
        f.host.open.insert(WindowId::PlotGD);
        f.run.startClicked(StatisticsKind::MonteCarlo);
        f.host.open.erase(WindowId::PlotPEG);
        f.run.plotWindowClosed();
        EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Running);
    }
    {
        Fixture f;  // the statistics window closes
        f.run.startClicked(StatisticsKind::WorstCase);
        f.host.plots.clear();
        // Closing the statistics window ends the run and draws slot 0 once.
        f.run.windowClosing();
        EXPECT_EQ(f.run.state(StatisticsKind::WorstCase), RunState::Idle);
        EXPECT_EQ(f.host.slotsPlotted(), std::vector<int>{0});
        EXPECT_EQ(f.m.lastFilterIndex, 0);
    }
    {
        Fixture f;  // FILE > New: nothing is plotted any more
        f.run.oneStepClicked();
        f.run.startClicked(StatisticsKind::Sensitivity);
        f.host.plots.clear();
        // Abandoning draws nothing, since the workspace is replaced, and it leaves One Step mode.
        f.run.abandon();
        EXPECT_EQ(f.run.state(StatisticsKind::Sensitivity), RunState::Idle);
        EXPECT_FALSE(f.run.oneStepMode());
        EXPECT_EQ(f.host.stepCaption, kStepCaptionEnable);
        EXPECT_TRUE(f.host.plots.empty());
        // A tick after abandoning must not start a pass.
        f.run.tick();
        EXPECT_TRUE(f.host.plots.empty());
    }
}

TEST(StatisticalRunStates, MenusFollowTheStartAndTheEndOfARun) {
    Fixture f;
    f.run.startClicked(StatisticsKind::MonteCarlo);
    // Refreshed with slot 1 loaded: the menus switch off what edits or loads.
    EXPECT_EQ(f.host.menusAt, std::vector<int>{1});
    f.run.tick();
    f.run.stopClicked();
    EXPECT_EQ(f.host.menusAt, (std::vector<int>{1, 0}));
    // The design of slot 0 is current after the run ends.
    EXPECT_EQ(f.m.currentFilter, 0);
}

TEST(StatisticalRunStates, PowerGainClosingMidRunLeavesSlotZeroCurrent) {
    // The gain window made slot 1 current at its last plot and then closed;
    // the run ends with the design of slot 0 current again.
    for (bool duringStart : {true, false}) {
        SCOPED_TRACE(duringStart);
        Fixture f;
        // Closes the gain window at its first slot-1 plot. The host has already made slot 1
        // current, so the run must switch back to slot 0.
        auto closeAtSlot1 = [&](WindowId w, int slot) {
            if (w != WindowId::PlotPEG || slot != 1) return;
            f.host.open.erase(w);
            f.run.plotWindowClosed();
        };
        // true closes during the start's own pass; false closes during the first tick.
        if (duringStart) f.host.duringPlot = closeAtSlot1;
        f.run.startClicked(StatisticsKind::MonteCarlo);
        if (!duringStart) {
            f.host.duringPlot = closeAtSlot1;
            f.run.tick();
        }
        EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Idle);
        EXPECT_FALSE(f.host.passes);  // no timer left running
        EXPECT_EQ(f.m.lastFilterIndex, 0);
        EXPECT_EQ(f.m.currentFilter, 0);
    }
}

// The error box of a failing sweep step runs its own event loop, in which
// the timer keeps ticking: such ticks start no pass inside the one that is
// drawing, and an abort there that closes the last plot window ends the run
// before slot 1 is drawn again.
TEST(StatisticalRunStates, TicksDuringAPassAreIgnored) {
    Fixture f;
    // A window drawn after the gain window, so a pass has more to draw once slot 1's gain is done.
    f.host.open.insert(WindowId::PlotZin);  // drawn after the gain window
    f.run.startClicked(StatisticsKind::MonteCarlo);
    int nested = 0;
    // Counts plots made by a tick nested inside a pass; the run must make none.
    f.host.duringPlot = [&](WindowId w, int slot) {
        if (w != WindowId::PlotPEG || slot != 1) return;
        EXPECT_FALSE(f.host.passes);  // the timer rests while a pass draws
        const std::size_t before = f.host.plots.size();
        f.run.tick();
        nested += static_cast<int>(f.host.plots.size() - before);
    };
    f.host.plots.clear();
    f.run.tick();
    EXPECT_EQ(nested, 0);
    // One pass draws two plots: the gain window and the input impedance window.
    EXPECT_EQ(f.host.plots.size(), 2u);  // one pass: the gain and the input impedance
    // The timer is wanted again once the pass is done.
    EXPECT_TRUE(f.host.passes);

    // Ends the run in the middle of a pass.
    f.host.duringPlot = [&](WindowId w, int slot) {
        if (w != WindowId::PlotPEG || slot != 1) return;
        f.host.open.clear();  // aborted: the sweep's window closes, and so does the other
        f.run.plotWindowClosed();
    };
    f.host.plots.clear();
    f.run.tick();
    EXPECT_EQ(f.run.state(StatisticsKind::MonteCarlo), RunState::Idle);
    // Only the gain plot happened; the run stops before drawing Zin.
    ASSERT_EQ(f.host.plots.size(), 1u);  // the impedance window is not drawn from slot 1
    EXPECT_FALSE(f.host.passes);
    EXPECT_EQ(f.m.lastFilterIndex, 0);
}

TEST(StatisticalRunStates, SensitivityRebuildsItsRowsAtEachStart) {
    Fixture f;
    f.host.ticks = [](ElementSelection& s) {
        s.rows[3].ticked[static_cast<std::size_t>(SensitivityBox::L)] = true;
    };
    f.run.startClicked(StatisticsKind::Sensitivity);
    f.run.stopClicked();
    // The second start ticks nothing, so any tick seen afterwards was carried over.
    f.host.ticks = nullptr;
    // Position 3 now holds a capacitor, so the old L tick has no box to carry over to.
    f.m.dipole(0, 3).dipoleL = 0;  // the design changed: no coil there now
    f.m.dipole(0, 3).dipoleC = 1e-9;
    f.run.startClicked(StatisticsKind::Sensitivity);
    // The selection is shown at both starts.
    EXPECT_EQ(f.host.selectionShows, 2);
    EXPECT_FALSE(f.run.selection().rows[3].isTicked(SensitivityBox::L));
    EXPECT_TRUE(f.run.selection().rows[3].has(SensitivityBox::C));
}

TEST(StatisticalRunHelp, EachExplanationOncePerProgramRun) {
    Fixture f;
    // Three hovers of each kind show each explanation only once.
    for (int i = 0; i < 3; ++i) {
        f.run.hovered(StatisticsKind::MonteCarlo);
        f.run.hovered(StatisticsKind::Sensitivity);
    }
    ASSERT_EQ(f.host.help.size(), 2u);
    // Help follows the order of the first hovers, and each first line begins with the kind's name.
    EXPECT_EQ(f.host.help[0][0].substr(0, 20), "Monte Carlo analysis");
    EXPECT_EQ(f.host.help[1][0].substr(0, 20), "Sensitivity analysis");
}

}  // namespace
}  // namespace filter
