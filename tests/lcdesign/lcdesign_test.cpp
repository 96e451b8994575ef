#include "lcdesign/lcdesign.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lcdesign/selection.h"
#include "model/defaultspec.h"
#include "model/sweep.h"
#include "support/scripted.h"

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

}  // namespace
}  // namespace filter
