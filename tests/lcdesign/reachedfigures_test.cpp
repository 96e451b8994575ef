// LC designs whose ladder is placed between other terminations than its
// prototype's (odd elliptic ladders bisected between unequal terminations,
// even ones keeping both, singly terminated prototypes closed by a
// termination 100 times the other) show and save what the placed ladder
// reaches: no passband point loses more than the Apass shown, no stopband
// edge shown less than the Astop shown, both counted from the passband's
// least loss.  Measured independently by the test's own ladder walk; the
// next design prompt still offers what was typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lcdesign/lcdesign.h"
#include "model/defaultspec.h"
#include "model/designfile.h"
#include "schematics/schematictext.h"
#include "synthesis/goldensection.h"
#include "support/ladder.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;
using Texts = std::vector<std::optional<std::string>>;

struct Case {
    const char* name;
    ClosedFormFamily family;
    int kind;
    const char* configuration;
    const char* termination;  // asked of an even elliptic order
    Texts answers;            // the specification prompt, as typed
    double typedAp;
    // What the examples reach (0: not checked), dB.
    double reachedAp = 0, reachedAs = 0;
};

// The examples and the three groups around them.
const Case kCases[] = {
    {"bisected band-reject N=11 300/1800",
     ClosedFormFamily::Elliptic, rkBandReject, "T", "Zin",
     {"289468.3228", "290529.1388", "457824.1963", "496060.9448", "1.255136868", "", "11", "300", "1800"},
     1.255136868, 4.33},
    {"bisected band-pass N=9 50/300", ClosedFormFamily::Elliptic, rkBandPass, "Pi", "Zin",
     {"10M", "1M", "2", "0.5", "", "9", "50", "300"}, 0.5},
    {"bisected low-pass N=5 50/300", ClosedFormFamily::Elliptic, rkLowPass, "Pi", "Zin",
     {"10M", "20M", "0.5", "", "5", "50", "300"}, 0.5, 0, 65.733},
    {"bisected high-pass N=7 75/50 SPT", ClosedFormFamily::Elliptic, rkHighPass, "SPT", "Zin",
     {"10M", "13M", "1", "", "7", "75", "50"}, 1},
    {"even high-pass N=10 BOTH 300/1800", ClosedFormFamily::Elliptic, rkHighPass, "T", "BOTH",
     {"264353478.6", "299478846.7", "1.6288", "", "10", "300", "1800"}, 1.6288, 6.99},
    {"even low-pass N=4 BOTH 50/150", ClosedFormFamily::Elliptic, rkLowPass, "Pi", "BOTH",
     {"1M", "1.5M", "0.1", "", "4", "50", "150"}, 0.1},
    {"even band-pass N=6 BOTH 50/120 SPPi", ClosedFormFamily::Elliptic, rkBandPass, "SPPi", "BOTH",
     {"10M", "1M", "1.8", "1", "", "6", "50", "120"}, 1},
    {"single elliptic low-pass N=5 50/5000", ClosedFormFamily::Elliptic, rkLowPass, "Pi", "Zin",
     {"10M", "20M", "1", "", "5", "50", "5000"}, 1, 0, 69.2739},
    {"single elliptic band-reject N=6 5000/50", ClosedFormFamily::Elliptic, rkBandReject, "T", "Zin",
     {"9.5M", "9.8M", "10.3M", "10.5M", "0.5", "", "6", "5000", "50"}, 0.5},
    {"single Butterworth low-pass N=5 50/5000", ClosedFormFamily::Butterworth, rkLowPass, "Pi", "Zin",
     {"10M", "20M", "3", "", "5", "50", "5000"}, 3},
    {"single Butterworth band-pass N=4 5000/50", ClosedFormFamily::Butterworth, rkBandPass, "T", "Zin",
     {"10M", "1M", "3", "3", "", "4", "5000", "50"}, 3},
    {"single Chebyshev low-pass N=5 50/5000", ClosedFormFamily::Chebyshev, rkLowPass, "Pi", "Zin",
     {"10M", "20M", "0.5", "", "5", "50", "5000"}, 0.5},
    {"single Chebyshev high-pass N=6 5000/50", ClosedFormFamily::Chebyshev, rkHighPass, "T", "Zin",
     {"10M", "20M", "1", "", "6", "5000", "50"}, 1},
    {"single Chebyshev band-reject N=5 50/5000", ClosedFormFamily::Chebyshev, rkBandReject, "Pi", "Zin",
     {"9.5M", "9.8M", "10.3M", "10.5M", "0.1", "", "5", "50", "5000"}, 0.1},
    // Ladders that keep their prototype's terminations show what was typed.
    {"equal elliptic low-pass N=5", ClosedFormFamily::Elliptic, rkLowPass, "Pi", "Zin",
     {"10M", "20M", "0.5", "", "5", "50", "50"}, 0.5},
    {"Chebyshev low-pass N=5 50/300", ClosedFormFamily::Chebyshev, rkLowPass, "T", "Zin",
     {"10M", "20M", "0.5", "", "5", "50", "300"}, 0.5},
};

double hz(const Variant& v) { return v.toDouble() / kTwoPi; }

struct Bands {
    std::vector<double> pass, stopEdges;
};

// Frequencies (Hz) across the passband the design shows, dense enough for
// every ripple peak, and its stopband edges.
Bands bandsOf(const CircuitModel& m, int kind) {
    const FilterSpec& s = m.spec[0];
    Bands b;
    const int steps = 6000;
    auto span = [&](double from, double to) {
        for (int i = 0; i <= steps; ++i) b.pass.push_back(from * std::pow(to / from, double(i) / steps));
    };
    switch (kind) {
    case rkLowPass:
        span(hz(s.edge1) / 1000, hz(s.edge1));
        b.stopEdges = {hz(s.edge2)};
        break;
    case rkHighPass:
        span(hz(s.edge2), hz(s.edge2) * 1000);
        b.stopEdges = {hz(s.edge1)};
        break;
    case rkBandPass:
        span(hz(s.edge2), hz(s.edge3));
        b.stopEdges = {hz(s.edge1), hz(s.edge4)};
        break;
    default:
        span(hz(s.edge1) / 1000, hz(s.edge1));
        span(hz(s.edge4), hz(s.edge4) * 1000);
        b.stopEdges = {hz(s.edge2), hz(s.edge3)};
        break;
    }
    return b;
}

struct Designing {
    CircuitModel m;
    SynthesisState work;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    bool reset = false;

    Designing() {
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
    }

    // `qu`, when given, is typed into the Qu prompt (else it is left at
    // "Lossless").
    void design(const Case& c, const Texts& answers, std::optional<std::string> qu = std::nullopt) {
        DesignContext ctx{m, work, prompt, box, nullptr, nullptr};
        LcDesignHooks hooks;
        hooks.selectFunction = [&] {
            m.selectedResponse = c.kind;
            m.selectedConfiguration = c.configuration;
            return true;
        };
        hooks.newFilter = [&] { reset = true; };
        const std::string termination = c.termination;
        hooks.askTermination = [termination] { return termination; };
        prompt.replies.push_back(ScriptedPrompt::enter(answers));
        if (qu) prompt.replies.push_back(ScriptedPrompt::enter({*qu}));
        designClosedForm(c.family, ctx, hooks);
    }
};

TEST(ReachedFigures, PlacedLaddersMeetWhatTheyShow) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Designing run;
        run.design(c, c.answers);
        ASSERT_FALSE(run.reset) << (run.box.shown.empty() ? "" : run.box.shown[0].text);
        const CircuitModel& m = run.m;
        const double ap = m.spec[0].passbandRipple.toDouble();
        const double as = m.spec[0].stopbandAttenuation.toDouble();
        EXPECT_GE(ap, c.typedAp);

        const Bands b = bandsOf(m, c.kind);
        std::vector<double> loss;
        for (double f : b.pass) loss.push_back(testing::lossDb(m, 0, kTwoPi * f));
        const double least = *std::min_element(loss.begin(), loss.end());
        const double highest = *std::max_element(loss.begin(), loss.end()) - least;
        EXPECT_LE(highest, ap + 0.01) << "passband loss over its least";
        // Shown where it exceeds the ripple typed, not more (the grid here
        // may pass a little below the top of the narrowest peaks).
        EXPECT_LE(ap, std::max(c.typedAp, highest + 0.02));
        for (double f : b.stopEdges)
            EXPECT_GE(testing::lossDb(m, 0, kTwoPi * f) - least, as - 0.01) << "stopband edge " << f << " Hz";
        if (c.reachedAp > 0) {
            EXPECT_NEAR(ap, c.reachedAp, 0.01);
        }
        if (c.reachedAs > 0) {
            EXPECT_NEAR(as, c.reachedAs, 0.01);
        }

        // The figures shown are the figures saved.
        const DesignFileRead read = readDesignFile(writeDesignFile(m, 0));
        ASSERT_TRUE(read.ok()) << read.fault;
        CircuitModel loaded;
        loadDesign(loaded, 0, read.design);
        EXPECT_EQ(loaded.spec[0].passbandRipple.toDouble(), ap);
        EXPECT_EQ(loaded.spec[0].stopbandAttenuation.toDouble(), as);
    }
}

// After FILE > New the next design prompt offers the Apass typed, not the
// passband loss the last ladder reached.
TEST(ReachedFigures, TheNextPromptOffersWhatWasTyped) {
    const Case& c = kCases[0];
    Designing run;
    run.design(c, c.answers);
    ASSERT_FALSE(run.reset);
    ASSERT_GT(run.m.spec[0].passbandRipple.toDouble(), 4);
    run.m.lastFilterIndex = -1;  // what the reset leaves
    run.m.currentFilter = -1;
    run.prompt.requests.clear();
    run.design(c, {});
    ASSERT_FALSE(run.prompt.requests.empty());
    const PromptRequest& offered = run.prompt.requests.front();
    ASSERT_EQ(offered.rows[4].caption, "Apass =");
    EXPECT_EQ(offered.rows[4].text.substr(0, 5), "1.255") << offered.rows[4].text;
    EXPECT_GT(run.m.spec[0].passbandRipple.toDouble(), 4);
}

// The figures describe the ladder, not the losses of its coils: a design
// shows the same parameter block and saves the same figures with a Qu of
// 50 as without one.
TEST(ReachedFigures, TheFiguresAreThoseOfTheLosslessLadder) {
    const Case cases[] = {
        {"Butterworth low-pass, the defaults", ClosedFormFamily::Butterworth, rkLowPass, "Pi", "Zin", {}, 3, 3},
        {"elliptic low-pass 10/20 MHz, Apass .5, order 5", ClosedFormFamily::Elliptic, rkLowPass, "Pi", "Zin",
         {"10M", "20M", ".5", "", "5", {}, {}}, 0.5, 0.5, 66.093},
        {"Chebyshev band-pass 10 MHz/500 kHz, SF 1.5, Apass .5", ClosedFormFamily::Chebyshev, rkBandPass, "Pi",
         "Zin", {"10M", "500K", "1.5", ".5", {}, {}, {}, {}}, 0.5, 0.5, 77.837},
    };
    auto block = [](const CircuitModel& m) {
        LineWriter out;
        printFilterParameters(m, 0, "LC", out);
        return out.texts();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designing lossless, lossy;
        lossless.design(c, c.answers);
        lossy.design(c, c.answers, "50");
        ASSERT_FALSE(lossless.reset);
        ASSERT_FALSE(lossy.reset);
        // The coils of the one carry their Q.
        bool coilsWithQ = false;
        for (int p = 1; p <= lossy.m.count(0); ++p)
            coilsWithQ |= lossy.m.dipole(0, p).dipoleL > 0 && lossy.m.dipole(0, p).dipoleQ == 50;
        ASSERT_TRUE(coilsWithQ);

        const FilterSpec& s = lossless.m.spec[0];
        EXPECT_NEAR(s.passbandRipple.toDouble(), c.reachedAp, 0.0005);
        if (c.reachedAs > 0) {
            EXPECT_NEAR(s.stopbandAttenuation.toDouble(), c.reachedAs, 0.0005);
        }
        EXPECT_EQ(block(lossy.m), block(lossless.m));

        auto saved = [](const CircuitModel& m) {
            const DesignFileRead read = readDesignFile(writeDesignFile(m, 0));
            EXPECT_TRUE(read.ok()) << read.fault;
            CircuitModel loaded;
            loadDesign(loaded, 0, read.design);
            return std::pair(loaded.spec[0].passbandRipple.toDouble(), loaded.spec[0].stopbandAttenuation.toDouble());
        };
        EXPECT_EQ(saved(lossy.m), saved(lossless.m));
    }
}

// --- deep stopbands ---

using Wide = std::complex<long double>;

// The impedance of the two-terminal networks of the closed-form ladders, by
// their series codes, lossless, in extended precision.
Wide wideImpedance(const DipoleRecord& d, long double w) {
    const Wide j(0, 1);
    const Wide zl = j * w * static_cast<long double>(d.dipoleL);
    const Wide zc = 1.0L / (j * w * static_cast<long double>(d.dipoleC));
    const Wide zla = j * w * static_cast<long double>(d.dipoleLa);
    const Wide zca = 1.0L / (j * w * static_cast<long double>(d.dipoleCa));
    auto par = [](Wide a, Wide b) { return a * b / (a + b); };
    switch (networkOf(d.dipoleTypeCode)) {
    case dtSeriesR: return static_cast<long double>(d.dipoleR);
    case dtSeriesL: return zl;
    case dtSeriesC: return zc;
    case dtSeriesLC: return zl + zc;
    case dtSeriesTank: return par(zl, zc);
    case dtSeriesLCParLaCa: return par(zl + zc, zla + zca);
    case dtSeriesTankSerTankA: return par(zl, zc) + par(zla, zca);
    case dtSeriesTankSerLaCa: return par(zl, zc) + zla + zca;
    case dtSeriesLCParTankA: return par(par(zl + zc, zla), zca);
    default: break;
    }
    throw std::runtime_error("no network here: " + std::to_string(d.dipoleTypeCode));
}

// Transducer loss (dB) of slot 0 by a chain from the load in extended
// precision: series arms at odd positions, shunt arms at even ones, a short
// in a series place and an open across the line adding nothing.
long double wideLossDb(const CircuitModel& m, long double w) {
    const int n = m.count(0);
    Wide v = 1, i = 0;
    for (int p = n; p >= 1; --p) {
        const DipoleRecord& d = m.dipole(0, p);
        if (d.dipoleTypeCode == dtSeriesShort || d.dipoleTypeCode == dtShuntOpen) continue;
        if (p % 2 == 1) v += i * wideImpedance(d, w);
        else i += v / wideImpedance(d, w);
    }
    const long double rs = m.dipole(0, 1).dipoleR, rl = m.dipole(0, n).dipoleR;
    return 10 * std::log10(std::norm(v) * rl / (4 * rs));
}

// The least of f over [a, b] (log frequency) on a grid refined at its dips.
long double leastOver(const std::function<long double(long double)>& f, long double a, long double b, int points) {
    std::vector<long double> t, v;
    for (int k = 0; k <= points; ++k) {
        t.push_back(a + (b - a) * k / points);
        v.push_back(f(t.back()));
    }
    long double least = *std::min_element(v.begin(), v.end());
    for (int k = 1; k < points; ++k)
        if (v[k] <= v[k - 1] && v[k] <= v[k + 1]) least = std::min(least, goldenSectionLeast(f, t[k - 1], t[k + 1], 80));
    return least;
}

// Singly terminated elliptic ladders whose stopband lies deeper than the
// sweeps resolve (their transfer stops at 1e-12) show the attenuation the
// ladder reaches there, counted from the passband's least loss, as every
// other design does; measured here by the test's own walk in extended
// precision.
TEST(ReachedFigures, DeepStopbandsShowWhatTheLadderReaches) {
    const Case cases[] = {
        {"low-pass N=7 75/.75", ClosedFormFamily::Elliptic, rkLowPass, "Pi", "BOTH",
         {"158890080", "2585637875", ".003755858206", "", "7", "75", ".75"}, 0.003755858206, 0, 211.080},
        {"high-pass N=9 5000/50", ClosedFormFamily::Elliptic, rkHighPass, "Pi", "BOTH",
         {"10M", "100M", ".001", "", "9", "5000", "50"}, 0.001},
        {"low-pass N=9 50/5000", ClosedFormFamily::Elliptic, rkLowPass, "T", "BOTH",
         {"10M", "200M", ".01", "", "9", "50", "5000"}, 0.01},
        {"band-pass N=7 75/.75", ClosedFormFamily::Elliptic, rkBandPass, "Pi", "BOTH",
         {"10M", "1M", "16", ".003755858206", "", "7", "75", ".75"}, 0.003755858206},
        {"band-reject N=7 75/.75", ClosedFormFamily::Elliptic, rkBandReject, "T", "BOTH",
         {"9.5M", "9.99M", "10.01M", "10.5M", ".003755858206", "", "7", "75", ".75"}, 0.003755858206},
        {"low-pass N=8 75/.75", ClosedFormFamily::Elliptic, rkLowPass, "Pi", "Zin",
         {"158890080", "2585637875", ".003755858206", "", "8", "75", ".75"}, 0.003755858206},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designing run;
        run.design(c, c.answers);
        ASSERT_FALSE(run.reset) << (run.box.shown.empty() ? "" : run.box.shown[0].text);
        const CircuitModel& m = run.m;
        const FilterSpec& s = m.spec[0];
        const double shown = s.stopbandAttenuation.toDouble();

        // Passband and stopband as normalized low-pass frequencies x, the
        // way the band transforms map them.
        const long double w0 = s.designFrequency.toDouble();
        const long double q = w0 / (c.kind == rkBandPass ? s.edge3.toDouble() - s.edge2.toDouble()
                                                         : s.edge4.toDouble() - s.edge1.toDouble());
        auto lossAt = [&](long double x) {
            switch (c.kind) {
            case rkLowPass: return wideLossDb(m, w0 * x);
            case rkHighPass: return wideLossDb(m, w0 / x);
            default: {
                const long double h = c.kind == rkBandPass ? x / (2 * q) : 1 / (2 * q * x);
                const long double u = h + std::sqrt(h * h + 1);
                return std::min(wideLossDb(m, w0 * u), wideLossDb(m, w0 / u));
            }
            }
        };
        const long double least =
            leastOver([&](long double phi) { return lossAt(std::max(std::cos(phi), 1e-9L)); }, 0, std::acos(0.0L), 2000);
        const long double edge = c.kind == rkLowPass    ? s.edge2.toDouble() / s.edge1.toDouble()
                                 : c.kind == rkHighPass ? s.edge2.toDouble() / s.edge1.toDouble()
                                                        : run.work.elliptic.stopbandEdge;
        const long double stop =
            leastOver([&](long double lx) { return lossAt(std::exp(lx)); }, std::log(edge), std::log(edge) + 10, 8000);
        const double reached = static_cast<double>(stop - least);
        EXPECT_NEAR(shown, reached, 0.005);
        if (c.reachedAs > 0) {
            EXPECT_NEAR(shown, c.reachedAs, 0.005);
        }
    }
}

}  // namespace
}  // namespace filter
