// Ranges a plot window cannot draw, typed into the analysis prompts of the
// sample design (Butterworth low-pass, every default): each command ends
// within a second, refused with a WARNING that names the limit, or with
// its window drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/dataentry.h"
#include "app/gui/programfixture.h"
#include "crystals/crystaldialog.h"
#include "model/crystalvalues.h"
#include "model/valuetext.h"
#include "support/finitemodel.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"

namespace filter {
namespace {

using testing::ProgramFixture;
using testing::ScriptedPrompt;

using Rows = std::vector<std::optional<std::string>>;

constexpr const char* kDb = "The db values must lie between -10000 and 10000 db";
constexpr const char* kPhase = "The phase angles must lie between -100000 and 100000 degrees";
constexpr const char* kLevels = "The normalized levels must lie between -1000000 and 1000000";
constexpr const char* kFrequencies = "The plot frequencies must lie between 1 mHz and 100 GHz";
constexpr const char* kImpedance = "The upper limit of impedance plots is 1E+15 ohms.";
constexpr const char* kDelay = "The delay scale must be at least 1 ps";
constexpr const char* kTime = "The plot time must be at least 1 ps";

struct PlotRangeFixture : ProgramFixture {
    // Runs an analysis with the rows typed (nullopt: as offered); a refused
    // entry is followed by Cancel.  Returns the seconds it took.
    double run(const char* item, const Rows& typed) {
        box.shown.clear();
        prompt.replies.clear();
        prompt.refusals.clear();
        prompt.replies.push_back(ScriptedPrompt::enter(typed));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        const auto start = std::chrono::steady_clock::now();
        trigger(item);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool drawn(WindowId id) {
        if (const PlotWindow* w = app->existingPlotWindow(id)) return w->isOpen();
        if (const TimeWindow* w = app->existingTimeWindow(id)) return w->isOpen();
        return false;
    }
};

TEST_F(PlotRangeFixture, EveryAnalysisRefusesOrDrawsAtOnce) {
    trigger("butterworth");
    const struct {
        const char* item;
        WindowId window;
        Rows typed;
        const char* warning;  // nullptr: the window is drawn
    } cases[] = {
        {"PEG", WindowId::PlotPEG, {{}, {}, {}, "-1e8"}, kDb},
        {"PIG", WindowId::PlotPIG, {{}, {}, {}, "-1e8"}, kDb},
        {"VEG", WindowId::PlotVEG, {{}, {}, {}, "-1e8"}, kDb},
        {"VIG", WindowId::PlotVIG, {{}, {}, {}, "-1e8"}, kDb},
        {"CEG", WindowId::PlotCEG, {{}, {}, {}, "-1e8"}, kDb},
        {"CIG", WindowId::PlotCIG, {{}, {}, "1e5", {}}, kDb},
        {"RL", WindowId::PlotRL, {{}, {}, "-1e8", {}}, kDb},
        {"PHA", WindowId::PlotPhase, {{}, {}, {}, "1e9"}, kPhase},
        {"IR", WindowId::PlotIR, {{}, {}, "1e8", {}}, kLevels},
        {"USR", WindowId::PlotSR, {{}, {}, "1e8", {}}, kLevels},
        {"pr", WindowId::PlotPR, {{}, {}, "1e8", {}, {}}, kLevels},
        {"TPR", WindowId::PlotTP, {{}, {}, {}, "1e8", {}, {}}, kLevels},
        {"GD", WindowId::PlotGD, {{}, {}, "4.9e-324"}, kDelay},
        {"GD", WindowId::PlotGD, {{}, {}, ".9p"}, kDelay},
        {"IR", WindowId::PlotIR, {{}, "4.9e-324", {}, {}}, kTime},
        {"pr", WindowId::PlotPR, {{}, ".9p", {}, {}, {}}, kTime},
        {"inputz", WindowId::PlotZin, {{}, {}, {}, "1e100"}, kImpedance},
        {"outputz", WindowId::PlotZout, {{}, {}, "1e300", {}}, kImpedance},
        {"PEG", WindowId::PlotPEG, {"0.5m", {}, {}, {}}, kFrequencies},
        {"PHA", WindowId::PlotPhase, {{}, "200000M", {}, {}}, kFrequencies},
        {"GD", WindowId::PlotGD, {"1e-300", {}, {}}, kFrequencies},
        {"inputz", WindowId::PlotZin, {{}, "1e300", {}, {}}, kFrequencies},
        // The bounds themselves are drawn.
        {"PEG", WindowId::PlotPEG, {{}, {}, {}, "-10000"}, nullptr},
        {"RL", WindowId::PlotRL, {"1m", "100000M", "-10000", {}}, nullptr},
        {"PHA", WindowId::PlotPhase, {{}, {}, "-100000", "100000"}, nullptr},
        {"IR", WindowId::PlotIR, {{}, "1p", "1000000", "-1000000"}, nullptr},
        {"TPR", WindowId::PlotTP, {{}, {}, "1p", "-1000000", "1000000", {}}, nullptr},
        {"GD", WindowId::PlotGD, {{}, {}, "1p"}, nullptr},
        {"inputz", WindowId::PlotZin, {{}, {}, "0.1", "1E+15"}, nullptr},
    };
    for (const auto& c : cases) {
        const double seconds = run(c.item, c.typed);
        EXPECT_LT(seconds, 1.0) << c.item;
        if (c.warning && box.shown.empty() && !prompt.refusals.empty()) {
            // A subnormal number is refused by ENTER itself, as a number too
            // small to use, before the prompt reads it.
            EXPECT_NE(prompt.refusals.back().find(" is a number too large or too small to use."),
                      std::string::npos)
                << c.item;
        } else if (c.warning) {
            ASSERT_EQ(box.shown.size(), 1u) << c.item;
            EXPECT_EQ(box.shown[0].title, "WARNING") << c.item;
            EXPECT_EQ(box.shown[0].text, c.warning) << c.item;
        } else {
            EXPECT_TRUE(box.shown.empty()) << c.item << ": " << box.shown.front().text;
            EXPECT_TRUE(drawn(c.window)) << c.item;
        }
    }
}

TEST_F(PlotRangeFixture, AnImpedancePromptOffersOnlyWhatItTakes) {
    // A source resistor of 1E+300 ohm would offer Z1 = "1E+299"; the
    // prompt keeps its offer on the range the impedance window draws, and
    // the offered rows draw at once.
    trigger("butterworth");
    app->model().dipole(0, 1).dipoleR = 1e300;
    const double seconds = run("inputz", {});
    EXPECT_LT(seconds, 1.0);
    ASSERT_FALSE(prompt.requests.empty());
    EXPECT_EQ(prompt.requests.back().rows[2].text, "1E+15");
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(drawn(WindowId::PlotZin));
    const PlotFields& f = app->existingPlotWindow(WindowId::PlotZin)->fields();
    EXPECT_EQ(f.z1, 1000);
    EXPECT_EQ(f.z2, 1e15);
}

// The designs the hostile texts are typed over: the menu item and the
// response the selection dialog picks (0 low-pass, 2 band-pass).
struct HostileDesign {
    const char* item;
    int response;
};

class HostilePlotRows : public PlotRangeFixture,
                        public ::testing::WithParamInterface<HostileDesign> {};

// Each hostile text in each row of each analysis prompt: the command ends
// within a second, refused (by ENTER, or with a WARNING) or with its window
// drawn, never with another box, and the model holds no number that is not
// finite.
TEST_P(HostilePlotRows, EveryRowRefusesOrDraws) {
    response = GetParam().response;
    trigger(GetParam().item);
    ASSERT_GT(app->model().count(0), 0);
    const char* const texts[] = {"",      "abc",     "nan",      "inf",   "-inf",       "1e400",
                                 "1e-310", "4.9e-324", "-0",     "0",     "-5",         "1e300",
                                 "-1e300", "1e-300", "&HFFFFFFFF", "1,000", "5 0"};
    const struct {
        const char* item;
        WindowId window;
    } analyses[] = {
        {"PEG", WindowId::PlotPEG},   {"PIG", WindowId::PlotPIG}, {"VEG", WindowId::PlotVEG},
        {"VIG", WindowId::PlotVIG},   {"CEG", WindowId::PlotCEG}, {"CIG", WindowId::PlotCIG},
        {"RL", WindowId::PlotRL},     {"PHA", WindowId::PlotPhase}, {"GD", WindowId::PlotGD},
        {"inputz", WindowId::PlotZin}, {"outputz", WindowId::PlotZout}, {"IR", WindowId::PlotIR},
        {"USR", WindowId::PlotSR},    {"pr", WindowId::PlotPR},   {"TPR", WindowId::PlotTP},
    };
    for (const auto& a : analyses) {
        run(a.item, {});
        ASSERT_FALSE(prompt.requests.empty()) << a.item;
        const std::size_t rows = prompt.requests.back().rows.size();
        for (std::size_t row = 0; row < rows; ++row)
            for (const char* text : texts) {
                const std::string trace =
                    std::string(a.item) + " row " + std::to_string(row) + " \"" + text + "\"";
                Rows typed(rows);
                typed[row] = text;
                const double seconds = run(a.item, typed);
                EXPECT_LT(seconds, 1.0) << trace;
                for (const auto& shown : box.shown)
                    EXPECT_EQ(shown.title, "WARNING") << trace << ": " << shown.text;
                if (box.shown.empty() && prompt.refusals.empty()) {
                    EXPECT_TRUE(drawn(a.window)) << trace;
                }
                testing::expectModelFinite(app->model(), trace);
                if (HasFailure()) return;  // one fault is enough to read
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, HostilePlotRows,
                         ::testing::Values(HostileDesign{"butterworth", 0},
                                           HostileDesign{"butterworth", 2},
                                           HostileDesign{"BCR", 0}),
                         [](const ::testing::TestParamInfo<HostileDesign>& info) {
                             return std::string(info.param.item) + "_" +
                                    std::to_string(info.param.response);
                         });

// Designs near the ends of the frequencies the program designs for: the
// menu item, the response the selection dialog picks, the texts typed into
// its specification prompt (empty: the sample design) and into Transform
// Z or F, new Z and new F (empty: not moved; the band edges and the parts
// must stay within the program's ranges).
struct EdgeDesign {
    const char* name;
    const char* item;
    int response;
    Rows spec;
    Rows transform;
};

class EdgeDesignPrompts : public PlotRangeFixture,
                          public ::testing::WithParamInterface<EdgeDesign> {
protected:
    void design(const EdgeDesign& d) {
        response = d.response;
        prompt.replies.clear();
        if (!d.spec.empty()) prompt.replies.push_back(ScriptedPrompt::enter(d.spec));
        trigger(d.item);
        ASSERT_GT(app->model().count(0), 0);
        if (!d.transform.empty()) {
            prompt.replies.clear();
            prompt.replies.push_back(ScriptedPrompt::enter(d.transform));
            trigger("tzfm");
            const double f = parseValue(*d.transform[1]);
            ASSERT_NEAR(app->model().spec[0].designFrequency.toDouble() / kTwoPi, f, f * 1e-9)
                << (box.shown.empty() ? "" : box.shown.front().text);
        }
        EXPECT_TRUE(box.shown.empty()) << box.shown.front().text;
    }
    // ENTER on what every analysis prompt offers: each one draws its window,
    // with no WARNING and no refusal.
    void expectEveryAnalysisTakesItsOffers(const std::string& trace) {
        for (const auto& a : kAnalyses) {
            run(a.item, {});
            for (const auto& shown : box.shown)
                ADD_FAILURE() << trace << ", " << a.item << ": " << shown.title << " " << shown.text;
            EXPECT_TRUE(prompt.refusals.empty()) << trace << ", " << a.item;
            EXPECT_TRUE(drawn(a.window)) << trace << ", " << a.item;
        }
    }

    static constexpr struct {
        const char* item;
        WindowId window;
    } kAnalyses[] = {
        {"PEG", WindowId::PlotPEG},    {"PIG", WindowId::PlotPIG},       {"VEG", WindowId::PlotVEG},
        {"VIG", WindowId::PlotVIG},    {"CEG", WindowId::PlotCEG},       {"CIG", WindowId::PlotCIG},
        {"RL", WindowId::PlotRL},      {"PHA", WindowId::PlotPhase},     {"GD", WindowId::PlotGD},
        {"inputz", WindowId::PlotZin}, {"outputz", WindowId::PlotZout},  {"IR", WindowId::PlotIR},
        {"USR", WindowId::PlotSR},     {"pr", WindowId::PlotPR},         {"TPR", WindowId::PlotTP},
    };
};

TEST_P(EdgeDesignPrompts, EveryAnalysisTakesWhatItOffers) {
    design(GetParam());
    expectEveryAnalysisTakesItsOffers(GetParam().name);
}

// A window of such a design shows its design range ("Restore defaults"),
// and "Set as defaults" keeps it for the prompts; after FILE > New the
// prompts of another design still take what they offer.
TEST_P(EdgeDesignPrompts, SetAsDefaultsKeepsWhatThePromptsTake) {
    design(GetParam());
    for (WindowId id : {WindowId::PlotPEG, WindowId::PlotPhase}) {
        run(id == WindowId::PlotPEG ? "PEG" : "PHA", {"1m", "100000M", {}, {}});
        ASSERT_TRUE(drawn(id));
        PlotWindow* w = app->existingPlotWindow(id);
        w->restoreDefaults();
        w->setAsDefaults();
    }
    trigger("newfilter");
    prompt.replies.clear();
    prompt.replies.push_back(ScriptedPrompt::enter({"1M", "2M"}));
    response = 0;
    trigger("butterworth");
    ASSERT_GT(app->model().count(0), 0);
    expectEveryAnalysisTakesItsOffers(std::string(GetParam().name) + ", then FILE > New");
}

INSTANTIATE_TEST_SUITE_P(
    Designs, EdgeDesignPrompts,
    ::testing::Values(
        EdgeDesign{"LowPass30G45G", "butterworth", 0, {"30000M", "45000M"}, {}},
        EdgeDesign{"LowPass5m", "butterworth", 0, {"5m", "7.5m"}, {}},
        EdgeDesign{"LowPassTo10G", "butterworth", 0, {}, {{}, "10000M"}},
        EdgeDesign{"LowPassTo20G", "butterworth", 0, {}, {{}, "20000M"}},
        EdgeDesign{"LowPassTo90G", "butterworth", 0, {"10M", "11M"}, {{}, "90000M"}},
        EdgeDesign{"LowPassTo5m", "butterworth", 0, {}, {{}, "5m"}},
        EdgeDesign{"HighPassTo90G", "butterworth", 1, {}, {{}, "90000M"}},
        EdgeDesign{"BandPassTo20G", "butterworth", 2, {}, {{}, "20000M"}},
        EdgeDesign{"BandPassTo90G", "butterworth", 2, {"10M", "100K", "1.1"}, {"1", "90000M"}},
        EdgeDesign{"CoupledTo90G", "BCR", 0, {}, {{}, "90000M"}}),
    [](const ::testing::TestParamInfo<EdgeDesign>& info) { return std::string(info.param.name); });

// The crystal dialog answered with one crystal, written into the crystal
// set as the built-in crystals are: Cp, Q, Rs and Fs given, the motional
// values from them.
class OneCrystal : public CrystalDialogSeam {
public:
    CircuitModel* model = nullptr;
    double cp = 4.5e-12, q = 1e5, rs = 14.6, fs = 5724000;
    bool show() override {
        CrystalValues c;
        c.cp = cp;
        c.q = q;
        c.rs = rs;
        c.fs = fs;
        const double w = c.fs * kTwoPi;
        c.ls = c.q * c.rs / w;
        c.cs = (1 / w / w) / c.ls;
        c.fp = std::sqrt(w * w * (1 + c.cs / c.cp)) / kTwoPi;
        c.bw = c.fs / c.q;
        setCrystalSet(*model, c);
        return false;
    }
    bool showWithoutUserSets() override { return show(); }
    void setUserSetCaption(int, const std::string&) override {}
};

// A design whose plot defaults come near what the prompts refuse: the menu
// item, the response the selection dialog picks, the crystal the crystal
// dialog gives (a crystal ladder's), and the texts typed into the design's
// first prompt; every later prompt of the design is taken as offered.
struct NarrowDesign {
    const char* name;
    const char* item;
    int response;
    double fs, q, rs;
    Rows spec;
};

class NarrowDesignPrompts : public PlotRangeFixture,
                            public ::testing::WithParamInterface<NarrowDesign> {
protected:
    OneCrystal crystal;
    void moreSeams(AppSeams& seams) override { seams.crystalDialog = &crystal; }
    void SetUp() override {
        PlotRangeFixture::SetUp();
        crystal.model = &app->model();
        prompt.model = &app->model();
    }
};

// ENTER on what each analysis prompt offers, and on what its "Restore
// Defaults" writes: each draws its window, with no WARNING and no refusal.
TEST_P(NarrowDesignPrompts, EveryAnalysisTakesItsOffersAndItsRestoredDefaults) {
    const NarrowDesign& d = GetParam();
    response = d.response;
    crystal.fs = d.fs;
    crystal.q = d.q;
    crystal.rs = d.rs;
    prompt.replies.push_back(ScriptedPrompt::enter(d.spec));
    trigger(d.item);
    ASSERT_GT(app->model().count(0), 0) << (box.shown.empty() ? "" : box.shown.front().text);
    for (const auto& shown : box.shown) ADD_FAILURE() << "design: " << shown.title << " " << shown.text;
    const struct {
        const char* item;
        WindowId window;
        bool restore;  // the prompt shows "Restore Defaults"
    } analyses[] = {
        {"PEG", WindowId::PlotPEG, true},    {"PIG", WindowId::PlotPIG, true},
        {"VEG", WindowId::PlotVEG, true},    {"VIG", WindowId::PlotVIG, true},
        {"CEG", WindowId::PlotCEG, true},    {"CIG", WindowId::PlotCIG, true},
        {"RL", WindowId::PlotRL, true},      {"PHA", WindowId::PlotPhase, true},
        {"GD", WindowId::PlotGD, true},      {"inputz", WindowId::PlotZin, true},
        {"outputz", WindowId::PlotZout, true}, {"IR", WindowId::PlotIR, true},
        {"USR", WindowId::PlotSR, true},     {"pr", WindowId::PlotPR, true},
        {"TPR", WindowId::PlotTP, false},
    };
    for (const bool restore : {false, true})
        for (const auto& a : analyses) {
            if (restore && !a.restore) continue;
            const std::string trace =
                std::string(d.name) + ", " + a.item + (restore ? " after Restore Defaults" : "");
            if (PlotWindow* w = app->existingPlotWindow(a.window)) w->unload();
            if (TimeWindow* w = app->existingTimeWindow(a.window)) w->unload();
            box.shown.clear();
            prompt.replies.clear();
            prompt.refusals.clear();
            prompt.requests.clear();
            if (restore)
                prompt.replies.push_back(ScriptedPrompt::click([](DataEntryForm& f) { f.restoreClick(); }));
            else
                prompt.replies.push_back(ScriptedPrompt::enter({}));
            prompt.replies.push_back(ScriptedPrompt::cancel());
            trigger(a.item);
            std::string rows;
            if (!prompt.requests.empty())
                for (const auto& r : prompt.requests.front().rows) rows += " [" + r.text + "]";
            for (const auto& shown : box.shown)
                ADD_FAILURE() << trace << ": " << shown.title << " " << shown.text << rows;
            for (const auto& refusal : prompt.refusals) ADD_FAILURE() << trace << ": " << refusal << rows;
            EXPECT_TRUE(drawn(a.window)) << trace << rows;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, NarrowDesignPrompts,
    ::testing::Values(
        // Crystals of Q 1E+9: bands down to the narrowest such a crystal
        // gives (2N Fs / Q), whose f0 -+ 2 bandwidths read alike.
        NarrowDesign{"Classic5724k100Hz", "BCL", 0, 5724000, 1e9, 1, {"3", "100"}},
        NarrowDesign{"Classic5724k1Hz", "BCL", 0, 5724000, 1e9, 1, {"3", "1"}},
        NarrowDesign{"Classic5724kNarrowest", "BCL", 0, 5724000, 1e9, 1, {"3", ".035"}},
        NarrowDesign{"Classic32k1Hz", "BCL", 0, 32768, 1e9, 1, {"3", "1"}},
        NarrowDesign{"Classic32kNarrowest", "BCL", 0, 32768, 1e9, 1, {"3", ".0002"}},
        NarrowDesign{"Chebyshev5724k", "CCL", 0, 5724000, 1e9, 1, {"3", ".1"}},
        NarrowDesign{"DishalLower5724k", "dLSBButter", 0, 5724000, 1e9, 1, {"3", ".1"}},
        NarrowDesign{"DishalUpper32k", "dUSBbutter", 0, 32768, 1e9, 1, {"2", ".001"}},
        // A stopband attenuation of 0.1 dB; terminations whose impedance
        // decades meet, and a source below the least impedance plotted.
        NarrowDesign{"ChebyshevLowPassAstop", "chebyshev", 0, 0, 0, 0, {"1M", "1.01M", ".1", ".3", "1"}},
        NarrowDesign{"LowPass1000To10Ohm", "chebyshev", 0, 0, 0, 0, {{}, {}, {}, {}, "4", "1000", "10"}},
        NarrowDesign{"LowPassHalfOhmSource", "chebyshev", 0, 0, 0, 0, {{}, {}, {}, {}, "4", ".5", "50"}}),
    [](const ::testing::TestParamInfo<NarrowDesign>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace filter
