#include "lcdesign/lcdesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "lcdesign/selection.h"
#include "model/defaultspec.h"
#include "model/sweep.h"
#include "model/valuetext.h"
#include "support/finitemodel.h"
#include "support/ladder.h"
#include "support/scripted.h"
#include "synthesis/pads.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

struct DesignFixture : ::testing::Test {
    CircuitModel m;
    SynthesisState work;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    DesignContext ctx{m, work, prompt, box, nullptr, nullptr};
    LcDesignHooks hooks;
    int resets = 0, draws = 0;
    int response = 0;
    std::string configuration = "Pi";
    bool cancelSelection = false;

    void SetUp() override {
        m = CircuitModel();
        work = SynthesisState();
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
        m.programFolder = FILTER_TABLES_DIR "/..";
        hooks.selectFunction = [this] {
            if (cancelSelection) {
                m.lastFilterIndex = m.currentFilter = -1;
                return false;
            }
            ResponseSelection sel;
            sel.activate(m);
            sel.chooseResponse(m, response);
            while (ResponseSelection::configurationOfPicture(sel.picture()) != configuration)
                sel.clickPicture();
            sel.accept(m);
            return true;
        };
        hooks.newFilter = [this] {
            ++resets;
            m.lastFilterIndex = m.currentFilter = -1;
            m.spec[0].dipoleCount = 0;
        };
        hooks.drawSchematic = [this] { ++draws; };
        hooks.askTermination = [] { return std::string("Zin"); };
    }

    // A fresh workspace for one case of a table: the response and the
    // configuration the selection takes, and the specification typed.
    void startCase(int kind, const char* config, std::vector<std::optional<std::string>> texts) {
        SetUp();
        resets = draws = 0;
        response = kind;
        configuration = config;
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(texts)));
    }

    // Loss (dB) of slot 0 against the most power the source can deliver.
    double lossDb(double hz) {
        m.omega = kTwoPi * hz;
        sweepTransfer(m, box, 0);
        const auto& a = m.analysis;
        return -10 * std::log10(a.transfer * a.transfer * 4 * a.sourceR / a.shuntZ);
    }
    double hz(const Variant& v) const { return v.toDouble() / kTwoPi; }
};

struct ClosedCase {
    ClosedFormFamily family;
    int response;
    const char* config;
    std::vector<std::optional<std::string>> texts;  // specification rows
};

TEST_F(DesignFixture, ClosedFormDesignsMeetTheirSpecification) {
    const ClosedCase cases[] = {
        {ClosedFormFamily::Butterworth, 0, "Pi", {}},
        {ClosedFormFamily::Butterworth, 1, "T", {"5M", "10M", {}, "40", "", {}, {}}},
        {ClosedFormFamily::Chebyshev, 0, "T", {{}, {}, "0.5", "50", "", {}, {}}},
        {ClosedFormFamily::Chebyshev, 1, "Pi", {"5M", "10M", "1", {}, "4", {}, {}}},
        {ClosedFormFamily::Butterworth, 2, "Pi", {"10M", "1M", "1.5", "3", "40", "", {}, {}}},
        {ClosedFormFamily::Chebyshev, 2, "T", {"10M", "2M", "2", ".5", "50", "", {}, {}}},
        {ClosedFormFamily::Butterworth, 3, "T", {"5M", "9M", "11M", "20M", "3", "30", "", {}, {}}},
        {ClosedFormFamily::Chebyshev, 3, "Pi", {"5M", "9M", "11M", "20M", "1", "40", "", {}, {}}},
        {ClosedFormFamily::Elliptic, 0, "Pi", {{}, {}, "0.5", "50", "", {}, {}}},
        {ClosedFormFamily::Elliptic, 1, "T", {"5M", "8M", "0.2", "40", "", {}, {}}},
        {ClosedFormFamily::Elliptic, 2, "Pi", {"10M", "1M", "1.5", ".5", "40", "5", {}, {}}},
        {ClosedFormFamily::Elliptic, 2, "T", {"10M", "1M", "1.5", ".5", "40", "5", {}, {}}},
        {ClosedFormFamily::Elliptic, 2, "SPT", {"10M", "1M", "1.5", ".5", "40", "5", {}, {}}},
        {ClosedFormFamily::Elliptic, 3, "T", {"5M", "9M", "11M", "20M", ".5", "40", "5", {}, {}}},
        {ClosedFormFamily::Elliptic, 3, "SPPi", {"5M", "9M", "11M", "20M", ".5", "40", "5", {}, {}}},
    };
    for (const auto& c : cases) {
        startCase(c.response, c.config, c.texts);
        designClosedForm(c.family, ctx, hooks);
        SCOPED_TRACE(m.spec[0].designCode.toString() + " " + c.config);
        ASSERT_EQ(resets, 0);
        ASSERT_EQ(draws, 1);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        EXPECT_EQ(m.lastFilterIndex, 0);
        EXPECT_FALSE(m.designSaved);
        const FilterSpec& s = m.spec[0];
        const double ap = s.passbandRipple.toDouble(), as = s.stopbandAttenuation.toDouble();
        const double F1 = hz(s.edge1), F2 = hz(s.edge2), F3 = hz(s.edge3), F4 = hz(s.edge4);
        switch (c.response) {
        case 0:
            EXPECT_NEAR(lossDb(F1), ap, 0.01);
            EXPECT_GE(lossDb(F2), as - 0.01);
            EXPECT_LT(lossDb(F1 / 3), ap + 0.01);
            break;
        case 1:
            EXPECT_NEAR(lossDb(F2), ap, 0.01);
            EXPECT_GE(lossDb(F1), as - 0.01);
            break;
        case 2:
            EXPECT_NEAR(lossDb(F2), ap, 0.01);
            EXPECT_NEAR(lossDb(F3), ap, 0.01);
            EXPECT_GE(std::min(lossDb(F1), lossDb(F4)), as - 0.01);
            EXPECT_LT(lossDb(std::sqrt(F2 * F3)), ap + 0.01);
            break;
        case 3:
            EXPECT_NEAR(lossDb(F1), ap, 0.01);
            EXPECT_NEAR(lossDb(F4), ap, 0.01);
            EXPECT_GE(std::min(lossDb(F2), lossDb(F3)), as - 0.01);
            break;
        }
    }
}

// From a passband ripple of 540 log10(2) = 162.5562 dB on, the passband
// reflection 1 - 10^(-Apass/10) rounds to 1 and the closed-form element
// values have no number.  The prototype refuses such a ripple, naming it,
// for every kind, also where the order is to be estimated; a ripple just
// below is designed with finite values.
TEST_F(DesignFixture, ARippleWithoutElementValuesIsRefusedNamingIt) {
    const std::string threshold = "162.55619765854988", justBelow = "162.55619765854985";
    const char* const refusal = "The passband ripple must be less than 162.556 db.";
    // The rows typed for each kind, the ripple in place of "A": low-pass and
    // high-pass (F1, F2, Apass, Astop, Order, Zin, Zout), band-pass (CF, BW,
    // SF, Apass, Astop, Order, Zin, Zout), band-reject (F1 to F4, Apass,
    // Astop, Order, Zin, Zout), each with order 5 and with the order to be
    // estimated from an Astop of 2000 dB.  The band-pass of order 5 is
    // centred on 1 kHz, where the ladder of so large a ripple keeps its
    // coils inside the range of inductors.
    struct Kind {
        int response;
        std::vector<std::optional<std::string>> ordered, estimated;
    };
    const Kind kinds[] = {
        {rkLowPass, {{}, {}, "A", "", "5", {}, {}}, {{}, {}, "A", "2000", "", {}, {}}},
        {rkHighPass, {{}, {}, "A", "", "5", {}, {}}, {{}, {}, "A", "2000", "", {}, {}}},
        {rkBandPass, {"1K", "100", {}, "A", "", "5", {}, {}}, {{}, {}, {}, "A", "2000", "", {}, {}}},
        {rkBandReject, {{}, {}, {}, {}, "A", "", "5", {}, {}}, {{}, {}, {}, {}, "A", "2000", "", {}, {}}},
    };
    const auto typed = [](std::vector<std::optional<std::string>> rows, const std::string& ripple) {
        for (auto& row : rows)
            if (row && *row == "A") row = ripple;
        return rows;
    };
    for (const ClosedFormFamily family : {ClosedFormFamily::Chebyshev, ClosedFormFamily::Butterworth}) {
        for (const Kind& kind : kinds) {
            for (const std::string& ripple : {threshold, std::string("200"), std::string("1000")}) {
                for (const bool estimated : {false, true}) {
                    startCase(kind.response, "Pi", typed(estimated ? kind.estimated : kind.ordered, ripple));
                    designClosedForm(family, ctx, hooks);
                    SCOPED_TRACE(m.spec[0].designName.toString() + " Apass " + ripple +
                                 (estimated ? ", order estimated" : ", order 5"));
                    EXPECT_EQ(draws, 0);
                    EXPECT_EQ(resets, 1);
                    EXPECT_EQ(m.lastFilterIndex, -1);
                    ASSERT_EQ(box.shown.size(), 1u);
                    EXPECT_EQ(box.shown[0].title, "WARNING");
                    EXPECT_EQ(box.shown[0].text, refusal);
                    EXPECT_EQ(box.shown[0].icon, BoxIcon::Warning);
                }
            }
            for (const std::string& ripple : {justBelow, std::string("162.556")}) {
                startCase(kind.response, "Pi", typed(kind.ordered, ripple));
                designClosedForm(family, ctx, hooks);
                SCOPED_TRACE(m.spec[0].designName.toString() + " Apass " + ripple);
                EXPECT_EQ(draws, 1);
                EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
                testing::expectModelFinite(m);
            }
        }
    }
}

TEST_F(DesignFixture, DesignFrequenciesByKind) {
    m.currentFilter = 0;
    FilterSpec& s = m.spec[0];
    s.edge1 = kTwoPi * 1e6;
    s.edge2 = kTwoPi * 2e6;
    designFrequencies(m, work, rkLowPass);
    EXPECT_NEAR(s.designFrequency.toDouble(), kTwoPi * 1e6, 1e-3);
    EXPECT_DOUBLE_EQ(m.omega.toDouble(), 2);
    s.edge2 = kTwoPi * 4e6;
    designFrequencies(m, work, rkHighPass);
    EXPECT_NEAR(s.designFrequency.toDouble(), kTwoPi * 4e6, 1e-3);
    EXPECT_DOUBLE_EQ(m.omega.toDouble(), 4);
    // band-reject with the centre on F2: that side has no usable edge
    s.edge1 = 1;
    s.edge2 = 2;
    s.edge3 = 3;
    s.edge4 = 4;
    designFrequencies(m, work, rkBandReject);
    EXPECT_DOUBLE_EQ(m.omega.toDouble(), 3.0 * 3 / (9 - 4));
    s.edge2 = 2.5;  // above the centre: negative lower side, the upper one is taken
    designFrequencies(m, work, rkBandReject);
    EXPECT_DOUBLE_EQ(m.omega.toDouble(), 3.0 * 3 / (9 - 4));
    s.edge2 = 1.2;  // the smaller positive side
    designFrequencies(m, work, rkBandReject);
    EXPECT_DOUBLE_EQ(m.omega.toDouble(), 3.0 * 1.2 / (4 - 1.44));
    EXPECT_DOUBLE_EQ(work.bandpassQ, 2.0 / 3);
}

TEST_F(DesignFixture, CancelPaths) {
    // CANCEL in the selection: the dialog emptied the workspace, no reset
    cancelSelection = true;
    designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(m.lastFilterIndex, -1);
    EXPECT_TRUE(prompt.requests.empty());
    cancelSelection = false;

    // abort in the specification prompt
    prompt.replies.push_back(ScriptedPrompt::cancel());
    designClosedForm(ClosedFormFamily::Chebyshev, ctx, hooks);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(prompt.requests.size(), 1u);

    // abort in the Qu prompt: caught after the prototype
    prompt.replies.push_back(ScriptedPrompt::enter({}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(draws, 0);

    // a prototype that refuses the specification
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "10.1M", "3", "120", "", {}, {}}));
    designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
    EXPECT_EQ(resets, 3);
    ASSERT_FALSE(box.shown.empty());
    EXPECT_EQ(box.shown.back().title, "WARNING");
}

TEST_F(DesignFixture, TabledDesignsAreThreeDecibelsDownAtTheirCutoff) {
    struct {
        TabledFamily family;
        int response;
        const char* config;
        std::vector<std::optional<std::string>> texts;
    } cases[] = {
        {TabledFamily::Bessel, 0, "Pi", {"10M", "5", "50", "50"}},
        {TabledFamily::Gaussian, 1, "T", {"1M", "4", "50", "75"}},
        {TabledFamily::Legendre, 2, "Pi", {"10M", "2M", "4", "50", "50"}},
        {TabledFamily::LinearPhase5, 0, "T", {"1M", "6", "50", "50"}},
        {TabledFamily::Gaussian6, 1, "Pi", {"1M", "5", "50", "50"}},
        {TabledFamily::Gaussian12, 2, "T", {"10M", "2M", "4", "50", "50"}},
        {TabledFamily::LinearPhase05, 3, "T", {"9M", "11M", "3", "50", "50"}},
    };
    for (const auto& c : cases) {
        startCase(c.response, c.config, c.texts);
        designTabled(c.family, ctx, hooks);
        const FilterSpec& s = m.spec[0];
        SCOPED_TRACE(s.designName.toString());
        ASSERT_EQ(resets, 0);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(draws, 1);
        EXPECT_EQ(s.passbandRipple.toDouble(), 3);
        EXPECT_EQ(s.stopbandAttenuation.toDouble(), 0);
        // insertion loss against the terminations as realized
        const double F1 = hz(s.edge1), F2 = hz(s.edge2);
        auto insertion = [&](double f) {
            m.omega = kTwoPi * f;
            sweepTransfer(m, box, 0);
            const auto& a = m.analysis;
            return -20 * std::log10((a.shuntZ + a.sourceR) * a.transfer / a.shuntZ);
        };
        const double dc = c.response == 0 ? insertion(F1 / 100) : 0;
        switch (c.response) {
        case 0: EXPECT_NEAR(insertion(F1) - dc, 3.01, 0.02); break;
        case 1: EXPECT_NEAR(insertion(F1) - insertion(F1 * 100), 3.01, 0.02); break;
        case 2:
        case 3: {
            const double mid = insertion(std::sqrt(F1 * F2));
            const double ref = c.response == 2 ? mid : insertion(F1 / 100);
            EXPECT_NEAR(insertion(F1) - ref, 3.01, 0.02);
            EXPECT_NEAR(insertion(F2) - ref, 3.01, 0.02);
            break;
        }
        }
    }
    EXPECT_EQ(m.spec[0].designName.toString(), "Linear Phase (.05 degree) Band-Reject");
}

// A tabled low-pass or high-pass asks only for its cutoff, in F1, and
// leaves F2 as it was (15 MHz after start-up).  After one above 15 MHz,
// FILE > New and a closed-form design of the same kind with every default
// taken is kept, with the tabled cutoff as its own.
TEST_F(DesignFixture, ClosedFormDesignAfterATabledOneAboveTheStoredF2TakesItsDefaults) {
    const TabledFamily tabled[] = {TabledFamily::Bessel,   TabledFamily::LinearPhase05,
                                   TabledFamily::LinearPhase5, TabledFamily::Gaussian,
                                   TabledFamily::Legendre, TabledFamily::Gaussian6,
                                   TabledFamily::Gaussian12};
    // A cutoff so near the top of the frequencies designed that the
    // stopband edge cannot stand beyond it moves down with it.
    const struct {
        int response;
        const char* cutoff;
        double keptHz;  // the cutoff of the closed-form design
    } kinds[] = {{rkLowPass, "20M", 20e6}, {rkHighPass, "50M", 50e6}, {rkLowPass, "99000M", 100e9 / 1.5}};
    const ClosedFormFamily closed[] = {ClosedFormFamily::Butterworth, ClosedFormFamily::Chebyshev,
                                       ClosedFormFamily::Elliptic};
    for (const TabledFamily t : tabled) {
        for (const auto& k : kinds) {
            for (const ClosedFormFamily c : closed) {
                startCase(k.response, "Pi", {k.cutoff, {}, {}, {}});
                designTabled(t, ctx, hooks);
                SCOPED_TRACE(m.spec[0].designName.toString() + " at " + k.cutoff + ", then " +
                             std::to_string(static_cast<int>(c)));
                ASSERT_EQ(draws, 1) << (box.shown.empty() ? "" : box.shown.front().text);
                hooks.newFilter();  // FILE > New
                resets = draws = 0;
                designClosedForm(c, ctx, hooks);
                ASSERT_EQ(prompt.requests.size(), 4u);  // tabled, its Qu, closed form, its Qu
                EXPECT_EQ(resets, 0);
                EXPECT_EQ(draws, 1);
                EXPECT_TRUE(box.shown.empty()) << box.shown.front().text;
                // The cutoff typed stays the cutoff: F1 of a low-pass, F2 of a high-pass.
                const FilterSpec& s = m.spec[0];
                const double cutoff = hz(k.response == rkLowPass ? s.edge1 : s.edge2);
                EXPECT_NEAR(cutoff / k.keptHz, 1, 1e-7);
                EXPECT_LT(s.edge1.toDouble(), s.edge2.toDouble());
            }
        }
    }
}

TEST_F(DesignFixture, TabledBandPassCentreAndQ) {
    response = 2;
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "2M", "4", {}, {}}));
    designTabled(TabledFamily::Bessel, ctx, hooks);
    const FilterSpec& s = m.spec[0];
    EXPECT_NEAR(hz(s.designFrequency), 10e6, 1e-3);
    EXPECT_NEAR(work.bandpassQ, 5.0, 1e-9);
    EXPECT_EQ(s.designCode.toString(), "TBP");
    EXPECT_EQ(s.designName.toString(), "Bessel Band-Pass");
}

TEST_F(DesignFixture, MissingTableAbandonsTheDesign) {
    m.programFolder = "/nonexistent";
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "5", "50", "50"}));
    designTabled(TabledFamily::Bessel, ctx, hooks);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
}

// The frequency (Hz) of a design's pass or transition band where its
// low-pass prototype sits at k times its passband edge: k = 1 is the
// passband edge, k -> 0 the middle of the passband (DC for a low-pass, the
// centre for a band-pass, far from the notch for a band-reject).  The band
// transformations are those of the synthesis: centre sqrt(F2 F3) and width
// F3 - F2 for a band-pass, sqrt(F1 F4) and F4 - F1 for a band-reject.
double prototypePoint(int response, const FilterSpec& s, double k) {
    const double f1 = s.edge1.toDouble() / kTwoPi, f2 = s.edge2.toDouble() / kTwoPi,
                 f3 = s.edge3.toDouble() / kTwoPi, f4 = s.edge4.toDouble() / kTwoPi;
    switch (response) {
    case 0: return k * f1;
    case 1: return f2 / k;
    case 2: {  // upper side: (f^2 - f0^2) / (f bw) = k
        const double b = k * (f3 - f2);
        return (b + std::sqrt(b * b + 4 * f2 * f3)) / 2;
    }
    default: {  // upper side: f bw / (f^2 - f0^2) = k
        const double b = (f4 - f1) / k;
        return (b + std::sqrt(b * b + 4 * f1 * f4)) / 2;
    }
    }
}

// Loss (dB) of the equally terminated odd-order Chebyshev prototype at k
// times its passband edge: 10 log10(1 + eps^2 Tn(k)^2).
double chebyshevLossDb(double apDb, int order, double k) {
    const double t = k <= 1 ? std::cos(order * std::acos(k)) : std::cosh(order * std::acosh(k));
    return 10 * std::log10(1 + (std::pow(10, apDb / 10) - 1) * t * t);
}

// Lossless designs stay lossless at whatever impedance they are built for:
// the small losses that keep an exact resonance or a short defined must not
// show from 1 ohm (where a series resistance would) to 1 Mohm (where a
// conductance would).  At every level, over the pass band, the transition
// and the near stop band, each design's loss in the program's own sweep
// equals that of its ideal network (no loss in any element) and that of the
// same design at 50 ohm within 0.001 dB; the Chebyshev designs (odd order,
// equal terminations) meet their closed form.
TEST_F(DesignFixture, LosslessDesignsKeepTheirResponseAtEveryImpedance) {
    using Texts = std::vector<std::optional<std::string>>;
    struct Case {
        const char* name;
        int response;
        const char* config;
        std::function<void(DesignFixture&)> design;
        std::function<Texts(const std::string& ohms)> texts;
        std::optional<double> chebyshevAp;  // with the order below
        int order = 0;
    };
    auto closed = [](ClosedFormFamily f) {
        return [f](DesignFixture& d) { designClosedForm(f, d.ctx, d.hooks); };
    };
    auto tabled = [](TabledFamily f) {
        return [f](DesignFixture& d) { designTabled(f, d.ctx, d.hooks); };
    };
    const auto chebyshev = closed(ClosedFormFamily::Chebyshev);
    const auto elliptic = closed(ClosedFormFamily::Elliptic);
    const Case cases[] = {
        {"Chebyshev 0.1 dB, 7th-order low-pass, Pi", 0, "Pi", chebyshev,
         [](const std::string& r) { return Texts{"1M", {}, "0.1", "", "7", r, r}; }, 0.1, 7},
        {"Chebyshev 0.1 dB, 7th-order low-pass, T", 0, "T", chebyshev,
         [](const std::string& r) { return Texts{"1M", {}, "0.1", "", "7", r, r}; }, 0.1, 7},
        {"Chebyshev 0.1 dB, 7th-order high-pass, T", 1, "T", chebyshev,
         [](const std::string& r) { return Texts{"500K", "1M", "0.1", "", "7", r, r}; }, 0.1, 7},
        {"Chebyshev 0.5 dB, 5th-order band-pass, Pi", 2, "Pi", chebyshev,
         [](const std::string& r) { return Texts{"10M", "1M", "2", "0.5", "", "5", r, r}; }, 0.5, 5},
        {"Chebyshev 0.1 dB, 5th-order band-reject, T", 3, "T", chebyshev,
         [](const std::string& r) { return Texts{"5M", "9M", "11M", "20M", "0.1", "", "5", r, r}; },
         0.1, 5},
        {"Bessel, 5th-order low-pass", 0, "Pi", tabled(TabledFamily::Bessel),
         [](const std::string& r) { return Texts{"1M", "5", r, r}; }, {}},
        {"Elliptic 0.5 dB, 50 dB low-pass, Pi", 0, "Pi", elliptic,
         [](const std::string& r) { return Texts{"1M", "1.5M", "0.5", "50", "", r, r}; }, {}},
        {"Elliptic 0.5 dB, 5th-order band-pass, T", 2, "T", elliptic,
         [](const std::string& r) { return Texts{"1M", "100K", "1.5", ".5", "40", "5", r, r}; }, {}},
        {"Elliptic 0.5 dB, 5th-order band-pass, Pi", 2, "Pi", elliptic,
         [](const std::string& r) { return Texts{"1M", "100K", "1.5", ".5", "40", "5", r, r}; }, {}},
        {"Elliptic 0.5 dB, 5th-order band-reject, Pi", 3, "SPPi", elliptic,
         [](const std::string& r) {
             return Texts{"50K", "90K", "110K", "200K", ".5", "40", "5", r, r};
         },
         {}},
    };
    // Multiples of the prototype's passband edge.
    const double steps[] = {0.01, 0.3, 0.6, 0.8, 0.9, 0.95, 0.97, 0.99, 1,
                            1.01, 1.03, 1.05, 1.1, 1.2, 1.5, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loss at each step in the program's sweep, and in the ideal
        // network where the prototype is not deep in its stop band (the
        // floors do bound the notches of an elliptic design).
        auto response = [&](const std::string& ohms) {
            startCase(c.response, c.config, c.texts(ohms));
            c.design(*this);
            std::vector<double> loss;
            if (!box.shown.empty()) {
                ADD_FAILURE() << ohms << " ohm: " << box.shown.front().text;
                return loss;
            }
            EXPECT_EQ(m.dipole(0, 1).dipoleR, std::stod(ohms));
            for (double k : steps) {
                const double f = prototypePoint(c.response, m.spec[0], k);
                const double ours = lossDb(f), ideal = testing::lossDb(m, 0, kTwoPi * f);
                if (ideal < 80) {
                    EXPECT_NEAR(ours, ideal, 0.001) << ohms << " ohm, point " << k;
                }
                if (c.chebyshevAp) {
                    EXPECT_NEAR(ours, chebyshevLossDb(*c.chebyshevAp, c.order, k), 0.001)
                        << ohms << " ohm, point " << k;
                }
                loss.push_back(ours);
            }
            EXPECT_TRUE(box.shown.empty()) << ohms << " ohm";
            return loss;
        };
        const std::vector<double> at50 = response("50");
        for (const char* ohms : {"1", "600", "5000", "1000000"}) {
            const std::vector<double> loss = response(ohms);
            ASSERT_EQ(loss.size(), at50.size()) << ohms << " ohm";
            for (std::size_t i = 0; i < loss.size(); ++i) {
                if (at50[i] < 80) {
                    EXPECT_NEAR(loss[i], at50[i], 0.001) << ohms << " ohm, point " << steps[i];
                }
            }
        }
    }
}

// The numbers of a message written as no value text of the program is:
// more than 7 significant digits, or an exponent for a magnitude from 1p
// up to below 1E+12, which a unit letter serves.
std::vector<std::string> rawNumbersIn(const std::string& text) {
    std::vector<std::string> raw;
    static const std::regex number(R"((\d*\.?\d+)(E[-+]\d+)?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        std::string digits;
        for (char c : (*it)[1].str())
            if (c != '.' && !(digits.empty() && c == '0')) digits.push_back(c);
        const double v = std::fabs(std::stod(it->str()));
        if (digits.size() > 7 || ((*it)[2].matched && v >= 1e-12 && v < 1e12)) raw.push_back(it->str());
    }
    return raw;
}

TEST(RawNumbers, AreTold) {
    EXPECT_EQ(rawNumbersIn("Zin = 7.56027157214777E-07 ohm"), std::vector<std::string>{"7.56027157214777E-07"});
    EXPECT_EQ(rawNumbersIn("1854.2849999999999 and 185428.5"), std::vector<std::string>{"1854.2849999999999"});
    EXPECT_EQ(rawNumbersIn("C 2 = 1E-06 F"), std::vector<std::string>{"1E-06"});
    EXPECT_TRUE(rawNumbersIn("Zin = .756027u ohm, 1.854285K, 1E-20 F, 1E+300 ohm, row 12").empty());
}

// The values a refusal names read as the program's value texts elsewhere
// (1.854285K, .756027u): no double written out to its last digit, no
// exponent where a unit letter serves.  A termination the ladder computed
// from the ones typed says so and names them.
TEST_F(DesignFixture, RefusalsNameValuesAsTheProgramShowsThem) {
    const auto lowPass = [this](const std::function<void()>& command, std::vector<std::optional<std::string>> texts) {
        startCase(rkLowPass, "Pi", std::move(texts));
        command();
    };
    const auto closedForm = [this](ClosedFormFamily f) { return [this, f] { designClosedForm(f, ctx, hooks); }; };
    const auto tabled = [this](TabledFamily f) { return [this, f] { designTabled(f, ctx, hooks); }; };
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;  // the line that names the value
    };
    // Closed-form rows: F1, F2, Apass, Astop, Order, Zin, Zout; tabled: F1,
    // Order, Zin, Zout.
    const Case cases[] = {
        {"even Chebyshev: Zin moved below the impedances",
         [&] { lowPass(closedForm(ClosedFormFamily::Chebyshev), {{}, {}, "1", "", "4", "1E-06", "1.1u"}); },
         "The design was not kept: Zin = .413577u ohm, which the ladder computed from the typed Zin = 1.u ohm "
         "and Zout = 1.1u ohm."},
        {"the same with nano units",
         [&] {
             lowPass(
                 [&] {
                     m.options.nanoUnits = true;
                     closedForm(ClosedFormFamily::Chebyshev)();
                 },
                 {{}, {}, "1", "", "4", "1E-06", "1.1u"});
         },
         "The design was not kept: Zin = 413.577n ohm, which the ladder computed from the typed Zin = 1.u ohm "
         "and Zout = 1.1u ohm."},
        {"elliptic singly terminated: Zout 100 Zin",
         [&] { lowPass(closedForm(ClosedFormFamily::Elliptic), {"1K", "1.5K", ".1", "", "3", "20M", "1000M"}); },
         "The design was not kept: Zout = 2000.M ohm, which the ladder computed from the typed Zin = 20.M ohm "
         "and Zout = 1000.M ohm."},
        {"table row: Zout moved above the impedances",
         [&] { lowPass(tabled(TabledFamily::Bessel), {"1K", "3", "20M", "1000M"}); },
         "The design was not kept: Zout = 1002.356M ohm, which the ladder computed from the typed Zin = 20.M ohm "
         "and Zout = 1000.M ohm."},
        {"table: no row for the terminations typed",
         [&] { lowPass(tabled(TabledFamily::Bessel), {{}, "4", "1.854285K", "185.4285K"}); },
         "holds no row of order 4 that suits the terminations 1.854285K and 185.4285K ohms. The design is "
         "abandoned."},
        {"a capacitor beyond the range",  // 1 / (2 pi 1 mHz 1 uohm), scaled to the 3 dB point
         [&] { lowPass(closedForm(ClosedFormFamily::Butterworth), {"1m", "1.5m", {}, "", "3", "1u", "1u"}); },
         "The design was not kept: C 2 = 159.029M F."},
        {"a pad arm beyond the resistors",  // 25 ohm 10^(333.3/20)
         [&] {
             lowPass(
                 [&] {
                     prompt.replies.push_back(ScriptedPrompt::enter({"333.3"}));
                     if (attenuatorPad(m, PadKind::Pi, prompt, box)) ++draws;
                 },
                 {"50", "50"});
         },
         "The pad was not kept: at 333.3 db an arm resistor would be 1.155953E+18 ohm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        EXPECT_EQ(draws, 0);
        ASSERT_EQ(box.shown.size(), 1u);
        const std::string& text = box.shown[0].text;
        // The first line of a design's refusal, the last of a table's (after
        // the table's path).
        const std::string line = text.rfind("The prototype table", 0) == 0 ? text.substr(text.rfind('\n') + 1)
                                                                           : text.substr(0, text.find('\n'));
        EXPECT_EQ(line, c.message);
        EXPECT_TRUE(rawNumbersIn(line).empty()) << line;
    }
}

}  // namespace
}  // namespace filter
