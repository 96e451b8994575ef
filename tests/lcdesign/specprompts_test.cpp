/*
 * Checks the LC design specification prompts by driving them with a scripted prompt and a scripted
 * message box in place of a dialog. Each test queues replies: enter with one text per row, where a
 * missing text leaves the row as shown; cancel; or click, which runs a callback on the form. It
 * then calls one prompt function through a DesignContext that ties the model, synthesis state,
 * prompt, box and help callback together. Finally it checks the rows offered, the warnings shown
 * and what was stored in the first filter's specification or in the synthesis state. A refused
 * entry shows one box and shows the prompt again, so queued replies are used in order and a cancel
 * ends the call with false.
 */
#include "lcdesign/specprompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/defaultspec.h"
#include "model/valuetext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;

// Shared state for the prompt tests. Each member is declared before ctx, so all of them exist when
// ctx binds to them.
struct SpecPromptFixture : ::testing::Test {
    CircuitModel m;
    SynthesisState work;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    std::array<std::string, 4> help;
    // The help callback keeps the last four help lines in help, so a test can read what a prompt
    // showed as help.
    DesignContext ctx{m, work, prompt, box, [this](const auto& h) { help = h; }, nullptr};

    // Tests call this again to start a case afresh. It resets only the model's current filter and
    // specification, so tests assign a fresh prompt and box themselves.
    void SetUp() override {
        m.currentFilter = 0;
        m.lastFilterIndex = 0;
        // Loads the built-in specification, with edges 10, 15, 16 and 21 MHz as later tests see
        // them, into the filter selected above.
        setDefaultSpecification(m);
    }
    // The specification of filter 0, which SetUp makes current.
    FilterSpec& s() { return m.spec[0]; }
    // Uses at() for the request index, so asking for a showing that never happened fails the test
    // instead of reading past the end.
    std::vector<std::string> shownTexts(std::size_t i = 0) const {
        std::vector<std::string> out;
        for (const auto& r : prompt.requests.at(i).rows) out.push_back(r.text);
        return out;
    }
    // Stored frequencies are angular. For example, edge1 = kTwoPi * 10e6 reads back as 10e6 Hz.
    double hz(const Variant& v) const { return v.toDouble() / kTwoPi; }
};

// The order a prompt offers in place of a stored one: the nearest of the
// orders it takes that the table holds, the lower of two as near.
TEST(HeldOrder, NearestOrderTheTableHolds) {
    TableOrders held;
    // The table holds orders 3, 5 and 9 only.
    for (int n : {3, 5, 9}) held.set(static_cast<std::size_t>(n));
    // Traced cases: 4 lies 1 from both 3 and 5, and the lower, 3, is offered. 7 lies 2 from both 5
    // and 9, so 5 is offered. 12 is above the most of 10, and the nearest held order in range is
    // 9. For 9 with a most of 8, only 3 and 5 remain, so 5. For 3 with a least of 4, 5 is offered.
    const struct {
        int order, least, most, offered;
    } cases[] = {
        {5, 1, 10, 5},  {1, 1, 10, 3},  {4, 1, 10, 3},   {7, 1, 10, 5}, {8, 1, 10, 9},
        {12, 1, 10, 9}, {-2, 1, 10, 3}, {9, 1, 8, 5},    {3, 4, 10, 5},
        {6, 6, 8, 6},  // none held from 6 to 8: as it stands, the design reports its table
    };
    // The message names the order and range, so a failing row of the table can be found.
    for (const auto& c : cases)
        EXPECT_EQ(heldOrder(c.order, c.least, c.most, held), c.offered)
            << c.order << " in " << c.least << ".." << c.most;
    // With every order held, an order inside the range is offered unchanged.
    EXPECT_EQ(heldOrder(12, 1, 14, everyOrder()), 12);
}

TEST_F(SpecPromptFixture, LowPassDefaultsAfterStartUp) {
    // No reply is queued here, and the call still succeeds with the offered rows stored.
    s().designCode = "B";
    ASSERT_TRUE(getdesign2(ctx));
    // The seven rows are F1, F2, Apass, Astop, order, Zin and Zout. An empty Astop row is stored
    // as 0 below.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"10.M", "15.M", "3", "", "5", "50", "50"}));
    EXPECT_EQ(prompt.requests[0].rows[3].caption, "Astop =");
    EXPECT_EQ(prompt.requests[0].rows[6].tooltip, "output impedance");
    EXPECT_NEAR(hz(s().edge1), 10e6, 1e-3);
    EXPECT_EQ(s().passbandRipple.toDouble(), 3);
    EXPECT_EQ(s().stopbandAttenuation.toDouble(), 0);
    EXPECT_EQ(s().filterOrder.toDouble(), 5);
    // The entered order is stored as a Double. AbortStoresNothing shows it as Int16 while nothing
    // has been entered.
    EXPECT_EQ(s().filterOrder.kind(), Variant::Kind::Double);
    EXPECT_EQ(s().inputImpedance.toDouble(), 50);

    s().designCode = "C";
    // Only the requests are cleared, so the same prompt object goes on with an empty reply queue.
    prompt.requests.clear();
    ASSERT_TRUE(getdesign2(ctx));
    EXPECT_EQ(shownTexts()[2], "3.");  // the stored Apass of the design before
}

TEST_F(SpecPromptFixture, ChebyshevShowsStoredRippleAndOrderEstimateFromAstop) {
    s().designCode = "C";
    // Signs are dropped: -0.5 and -40 are stored as 0.5 and 40. The empty order row is stored as
    // 0, leaving the order to the Astop estimate.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "-0.5", "-40", "", {}, {}}));
    ASSERT_TRUE(getdesign2(ctx));
    // The Chebyshev ripple row offers "1." here, not the 3 a Butterworth shows.
    EXPECT_EQ(shownTexts()[2], "1.");
    EXPECT_EQ(s().passbandRipple.toDouble(), 0.5);
    EXPECT_EQ(s().stopbandAttenuation.toDouble(), 40);
    EXPECT_EQ(s().filterOrder.toDouble(), 0);
}

// Each case gets one bad entry, then a cancel, so exactly one warning and two showings are
// expected.
TEST_F(SpecPromptFixture, LowPassRulesRefuseAndReshowWithValuesStored) {
    struct {
        std::vector<std::optional<std::string>> texts;
        const char* warning;
    } cases[] = {
        {{"20M", {}, {}, {}, {}, {}, {}},
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{"15M", {}, {}, {}, {}, {}, {}},  // equal edges
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{{}, {}, "3", "", "", {}, {}},  // nothing to estimate the order from
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{{}, {}, "3", "3", "", {}, {}},
         "The following must be true\nF1 < F2\nApass < Astop or order > 0"},
        {{{}, {}, "0", {}, {}, {}, {}}, "The following must be true\nApass > 0"},
        {{{}, {}, {}, {}, "17", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, "-3", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, ".5", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, "2.5", {}, {}}, "The following must be true\nOrder a whole number <= 16"},
        {{{}, {}, {}, {}, {}, "0", {}}, "The following must be true\nZin/Zout > 0"},
        {{"-1M", {}, {}, {}, {}, {}, {}}, "The following must be true\nF1 > 0"},
    };
    // A fresh prompt and box are needed for each case, because SetUp does not touch them.
    for (const auto& c : cases) {
        SetUp();
        s().designCode = "B";
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        // The cancel after the warning makes the call fail, so a refused entry never counts as
        // accepted.
        EXPECT_FALSE(getdesign2(ctx));
        ASSERT_EQ(box.shown.size(), 1u) << c.warning;
        EXPECT_EQ(box.shown[0].text, c.warning);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        // The first request is the refused one, and the second is the showing again that the
        // cancel answered.
        EXPECT_EQ(prompt.requests.size(), 2u);
    }
    // the refused edge is already stored
    SetUp();
    prompt = ScriptedPrompt();
    prompt.replies.push_back(ScriptedPrompt::enter({"20M", {}, {}, {}, {}, {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    // The result does not matter here, only the stored edge and the text shown again.
    getdesign2(ctx);
    EXPECT_NEAR(hz(s().edge1), 20e6, 1e-3);
    // The showing again keeps the typed text "20M" rather than reformatting the stored value.
    EXPECT_EQ(prompt.requests[1].rows[0].text, "20M");
}

TEST_F(SpecPromptFixture, EllipticOrderLimitIsEleven) {
    s().designCode = "E";
    // 12 is over this design's limit of 11 and is refused. The next reply of 11 is accepted.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, "12", {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, "11", {}, {}}));
    ASSERT_TRUE(getdesign2(ctx));
    EXPECT_EQ(box.shown.at(0).text, "The following must be true\nOrder a whole number <= 11");
}

TEST_F(SpecPromptFixture, AbortStoresNothing) {
    s().designCode = "B";
    // The cancel comes at the first showing, so nothing is converted or stored.
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getdesign2(ctx));
    EXPECT_EQ(s().filterOrder.kind(), Variant::Kind::Int16);
}

TEST_F(SpecPromptFixture, TabledLowPass) {
    s().designCode = "TLP";
    // With no order stored, the tabled prompt offers "3" in the order row.
    s().filterOrder = 0;
    ASSERT_TRUE(getdesign2a(ctx));
    // The tabled low-pass has four rows: F1, Order, Zin and Zout.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"10.M", "3", "50", "50"}));
    EXPECT_EQ(prompt.requests[0].rows[1].caption, "Order");

    prompt = ScriptedPrompt();
    // An order of 0 is refused with the joint F1/order line, even though F1 keeps its offered 10
    // MHz.
    prompt.replies.push_back(ScriptedPrompt::enter({"0", {}, {}, {}}));
    // 11 is over the tabled limit of 10, so a second warning is shown. The third reply, 10, is
    // stored.
    prompt.replies.push_back(ScriptedPrompt::enter({"1M", "11", {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "10", {}, {}}));
    ASSERT_TRUE(getdesign2a(ctx));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\nF1 > 0, Order > 0");
    EXPECT_EQ(box.shown[1].text, "The following must be true\nOrder a whole number <= 10");
    EXPECT_EQ(s().filterOrder.toDouble(), 10);
}

TEST_F(SpecPromptFixture, BandRejectByFourEdges) {
    s().designCode = "B";
    ASSERT_TRUE(getdesign4(ctx));
    // The nine rows are F1 to F4, Apass, Astop, order, Zin and Zout. This prompt shows the order
    // as "5.".
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"10.M", "15.M", "16.M", "21.M", "3", "",
                                                      "5.", "50", "50"}));
    EXPECT_EQ(s().passbandRipple.toDouble(), 3);
    EXPECT_EQ(s().stopbandAttenuation.toDouble(), 0);
    EXPECT_EQ(s().filterOrder.toDouble(), 5);

    const char* partWarning =
        "The following must be true\n0 < F1 < F2 < F3 < F4\nApass > 0\nAstop > 0 or Order > 1";
    prompt = ScriptedPrompt();
    // F2 = 16M equals the default F3 of 16 MHz and breaks the strict chain F1 < F2 < F3 < F4.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "16M", {}, {}, {}, {}, {}, {}, {}}));
    // F2 goes back to 15M, but the empty Astop and order rows leave nothing to design from, so the
    // same warning is shown.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "15M", {}, {}, {}, "", "", {}, {}}));
    // Astop 40 passes the band rules, but Zout 0 is refused on its own. Zout 75 is then taken.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, {}, "40", "", {}, "0"}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, {}, {}, {}, {}, {}, "75"}));
    ASSERT_TRUE(getdesign4(ctx));
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].text, partWarning);  // F2 equal to F3
    EXPECT_EQ(box.shown[1].text, partWarning);  // no order and no Astop
    EXPECT_EQ(box.shown[2].text, "The following must be true\nZin/Zout > 0");  // zero Zout
    EXPECT_EQ(s().outputImpedance.toDouble(), 75);

    // a centre at or above F3 leaves no stopband edge to design for
    prompt = ScriptedPrompt();
    box = ScriptedMessageBox();
    // sqrt(1 MHz * 100 MHz) = 10 MHz, which is not below F3 = 5 MHz, so the entry is refused.
    prompt.replies.push_back(ScriptedPrompt::enter({"1M", "2M", "5M", "100M", {}, {}, "5", {}, {}}));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getdesign4(ctx));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\nsqrt(F1 F4) < F3");
}

TEST_F(SpecPromptFixture, BandPassByCentreBandwidthAndShape) {
    s().designCode = "C";
    // A stored Astop of 0 is shown as "60" in row 4 below, while row 5 stays empty.
    s().stopbandAttenuation = 0;
    // With no reply, the offer is taken and the four edges are rebuilt from centre, bandwidth and
    // shape factor.
    ASSERT_TRUE(getdesign4b(ctx));
    EXPECT_EQ(help[0], "Enter the center frequency and bandwidth.");
    const auto t = shownTexts();
    // The centre is the mean of the stored F2 and F3: (15 + 16) / 2 = 15.5 MHz. The bandwidth is
    // 16 - 15 = 1 MHz.
    EXPECT_EQ(t[0], "15.5M");
    EXPECT_NEAR(parseValue(t[1]), 1e6, 1e-3);  // the text of 999999.99997 Hz
    EXPECT_EQ(t[2], "1.313");                   // 21/16 in three decimals
    EXPECT_EQ(t[4], "60");
    EXPECT_EQ(t[5], "");
    // The passband edges are CF -/+ BW/2. The outer edges are F4 = F3 * SF and F1 = F2 / SF, using
    // the shape factor as rounded to 1.313.
    EXPECT_NEAR(hz(s().edge2), 15e6, 1e-3);
    EXPECT_NEAR(hz(s().edge3), 16e6, 1e-3);
    EXPECT_NEAR(hz(s().edge4), 16e6 * 1.313, 1e-3);
    EXPECT_NEAR(hz(s().edge1), 15e6 / 1.313, 1e-3);
    EXPECT_NEAR(hz(s().designFrequency), 15.5e6, 1e-3);

    // a shape factor below 1 is its reciprocal
    SetUp();
    s().designCode = "C";
    prompt = ScriptedPrompt();
    // CF 10M and BW 2M give passband edges 9 and 11 MHz. SF .8 is taken as 1 / .8 = 1.25, and
    // Apass -3 is stored as 3.
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "2M", ".8", "-3", "40", "", {}, {}}));
    ASSERT_TRUE(getdesign4b(ctx));
    EXPECT_NEAR(hz(s().edge4), 11e6 * 1.25, 1e-3);
    EXPECT_NEAR(hz(s().edge1), 9e6 / 1.25, 1e-3);
    EXPECT_EQ(s().passbandRipple.toDouble(), 3);
}

TEST_F(SpecPromptFixture, BandPassRefusesDegenerateBands) {
    struct {
        std::vector<std::optional<std::string>> texts;
        const char* line;
    } cases[] = {
        {{"0", {}, {}, {}, {}, {}, {}, {}}, "0 < BW < 2 CF"},
        {{{}, "0", {}, {}, {}, {}, {}, {}}, "0 < BW < 2 CF"},
        {{"1M", "3M", {}, {}, {}, {}, {}, {}}, "0 < BW < 2 CF"},
        {{{}, {}, "0", {}, {}, {}, {}, {}}, "SF > 1"},
        {{{}, {}, "1", {}, {}, {}, {}, {}}, "SF > 1"},
    };
    for (const auto& c : cases) {
        SetUp();
        s().designCode = "B";
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_FALSE(getdesign4b(ctx));
        ASSERT_EQ(box.shown.size(), 1u);
        // Only the containing line is matched, because these warnings may list other rules as
        // well.
        EXPECT_NE(box.shown[0].text.find(c.line), std::string::npos) << box.shown[0].text;
    }
}

TEST_F(SpecPromptFixture, TabledBandRejectAndBandPass) {
    s().designCode = "TBR";
    s().filterOrder = 0;
    // The rows are F1, F2, order, Zin and Zout. Zin 0 is refused first.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, "0", {}}));
    // F1 = 20M lies above the stored F2, so a second warning is shown. The third reply, with F1 =
    // 10M, is then accepted.
    prompt.replies.push_back(ScriptedPrompt::enter({"20M", {}, "4", "50", {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", {}, {}, {}, {}}));
    ASSERT_TRUE(getdesign4a(ctx));
    // The stored order of 0 is offered as 3, as the low-pass tabled prompt does.
    EXPECT_EQ(prompt.requests[0].rows[2].text, "3");  // no order stored: the tabled one of 3
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\n0 < F1 < F2\norder > 0\nZin/Zout > 0");

    SetUp();
    s().designCode = "TBP";
    prompt = ScriptedPrompt();
    box = ScriptedMessageBox();
    // The tabled band-pass takes CF 10M, BW 2M and order 4, and accepts them on the first entry.
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "2M", "4", {}, {}}));
    ASSERT_TRUE(getdesign4c(ctx));
    // The edges are geometric about the centre. From F1 * F2 = CF^2 = 1e14 and F2 - F1 = 2e6 we
    // get F1 = sqrt(1e12 + 1e14) - 1e6, about 9.0499 MHz. The arithmetic split used by getdesign4b
    // does not apply here.
    EXPECT_NEAR(hz(s().edge1), 9.0499e6, 100);
    EXPECT_NEAR(hz(s().edge2), 11.0499e6, 100);
    EXPECT_NEAR(hz(s().edge1) * hz(s().edge2), 1e14, 1e3);
    EXPECT_NEAR(hz(s().edge2) - hz(s().edge1), 2e6, 1e-3);
    EXPECT_NEAR(hz(s().designFrequency), 10e6, 1e-6);
}

TEST_F(SpecPromptFixture, QuPrompt) {
    double qu = 77;
    // The value 77 passed in is not offered: the row shows "Lossless", and taking that offer
    // stores 0.
    ASSERT_TRUE(getQu(ctx, qu));
    EXPECT_EQ(qu, 0);  // "Lossless"
    EXPECT_EQ(prompt.requests[0].rows[0].caption, "Qu =");
    EXPECT_EQ(prompt.requests[0].pictureSource, PictureSource::SeriesPicker);
    EXPECT_EQ(prompt.requests[0].picture, dtSeriesL);
    // Value text with a suffix is parsed, so "1K" is stored as 1000.
    prompt.replies.push_back(ScriptedPrompt::enter({"1K"}));
    ASSERT_TRUE(getQu(ctx, qu));
    EXPECT_EQ(qu, 1000);
    prompt.replies.push_back(ScriptedPrompt::cancel());
    // A cancel returns false and leaves the last accepted value in place.
    EXPECT_FALSE(getQu(ctx, qu));
    EXPECT_EQ(qu, 1000);
}

// --- coupled-resonator prompts ---

TEST_F(SpecPromptFixture, CoupledResonatorSpecificationDefaults) {
    // Built-in defaults after start-up; Apass only for the Chebyshev response.
    s().designCode = "BCR";
    // The second argument is the least order, and it is offered as "2". The rows are CF, BW and
    // order, with no Apass row for this code.
    ASSERT_TRUE(getdesignCRa(ctx, 2));
    const PromptRequest& first = prompt.requests[0];
    ASSERT_EQ(first.rows.size(), 3u);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"100.M", "1.M", "2"}));
    EXPECT_EQ(first.rows[0].caption, "CF =");
    EXPECT_EQ(first.rows[1].tooltip, "Bandwidth");
    EXPECT_EQ(first.rows[2].caption, "Order =");
    // The edges are CF -/+ BW/2: 100 MHz -/+ 0.5 MHz.
    EXPECT_NEAR(hz(s().edge1), 99.5e6, 1e-3);
    EXPECT_NEAR(hz(s().edge2), 100.5e6, 1e-3);
    EXPECT_EQ(s().filterOrder.toDouble(), 2);

    s().designCode = "CCR";
    // The Chebyshev code adds a fourth row, Apass, offered as ".1". The typed 2.99 is below 3 and
    // is accepted.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "3", "2.99"}));
    ASSERT_TRUE(getdesignCRa(ctx, 2));
    ASSERT_EQ(prompt.requests[1].rows.size(), 4u);
    EXPECT_EQ(prompt.requests[1].rows[3].caption, "Apass =");
    EXPECT_EQ(prompt.requests[1].rows[3].tooltip, "Passband ripple");
    EXPECT_EQ(prompt.requests[1].rows[3].text, ".1");
    EXPECT_EQ(s().passbandRipple.toDouble(), 2.99);

    // After a realized design the stored specification is offered.
    m.crUseDefaults = false;
    s().edge1 = kTwoPi * 9.95e6;
    s().edge2 = kTwoPi * 10.05e6;
    ASSERT_TRUE(getdesignCRa(ctx, 2));
    // Request 2 counts every showing so far in this test, because the prompt was never reset.
    EXPECT_EQ(shownTexts(2), (std::vector<std::string>{"10.M", "100.K", "3.", "2.99"}));
    // and a stored order of 0 offers the minimum order
    s().filterOrder = 0;
    // A stored order of 0 with a least of 4 is offered as 4.
    ASSERT_TRUE(getdesignCRa(ctx, 4));
    EXPECT_EQ(shownTexts(3)[2], "4");
}

TEST_F(SpecPromptFixture, CoupledResonatorSpecificationRefusals) {
    struct {
        const char* code;
        int minimumOrder;
        std::vector<std::optional<std::string>> texts;
        const char* title;
        const char* text;
        // Refusals either show the typed order again or put it back to the least order. This field
        // says which one happens.
        const char* orderShownAgain;  // the Order row of the next showing
    } cases[] = {
        {"CCR", 2, {{}, {}, {}, "3"}, "WARNING",
         "The specified passband ripple must be less than 3db.\nIn fact, values greater than 1db "
         "are not recommended.", "2"},
        // the ripple is checked first, also before a bad order
        {"CCR", 4, {{}, {}, "1", "5"}, "WARNING",
         "The specified passband ripple must be less than 3db.\nIn fact, values greater than 1db "
         "are not recommended.", "1"},
        {"CCR", 2, {{}, {}, {}, "0"}, "WARNING",
         "The specified passband ripple must be greater than 0db.", "2"},
        {"CCR", 2, {{}, {}, {}, "-1"}, "WARNING",
         "The specified passband ripple must be greater than 0db.", "2"},
        {"TCR", 3, {{}, {}, "1"}, "Minimum Order Error", "The following must be true\nOrder = >  3",
         "3"},
        {"TCR", 3, {{}, {}, ""}, "Minimum Order Error", "The following must be true\nOrder = >  3",
         "3"},
        {"BCR", 2, {{}, {}, "2.5"}, "WARNING",
         "The following must be true\nOrder a whole number <= 14", "2.5"},
        {"BCR", 2, {{}, {}, "15"}, "WARNING", "The following must be true\nOrder a whole number <= 14",
         "15"},
        // a valid order is reset to the minimum all the same
        {"BCR", 2, {"10M", "1.5M", "5"}, "Bandwidth too wide",
         "Coupled resonator filters are best for bandwidths less than 10% of center frequency",
         "2"},
        {"BCR", 2, {"0", {}, {}}, "WARNING", "The following must be true\n0 < F1 < F2\nOrder > 1",
         "2"},
        {"BCR", 2, {"-10M", "100K", {}}, "WARNING",
         "The following must be true\n0 < F1 < F2\nOrder > 1", "2"},
        {"BCR", 2, {{}, "0", {}}, "WARNING", "The following must be true\n0 < F1 < F2\nOrder > 1",
         "2"},
        {"BCR", 2, {{}, "-1M", {}}, "WARNING", "The following must be true\n0 < F1 < F2\nOrder > 1",
         "2"},
    };
    // Each case is one bad entry and a cancel. SCOPED_TRACE names the warning, so a failing case
    // can be told apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        s().designCode = c.code;
        prompt = ScriptedPrompt();
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter(c.texts));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        // The least order changes per case, so TCR must reach 3 and the ripple case with 4 shows
        // that the ripple is checked first.
        EXPECT_FALSE(getdesignCRa(ctx, c.minimumOrder));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, c.title);
        EXPECT_EQ(box.shown[0].text, c.text);
        ASSERT_EQ(prompt.requests.size(), 2u);
        // Row 2 is always the order row in these prompts.
        EXPECT_EQ(prompt.requests[1].rows[2].text, c.orderShownAgain);
        // the other rows as typed
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            if (i == 2 || !c.texts[i]) continue;
            EXPECT_EQ(prompt.requests[1].rows[i].text, *c.texts[i]);
        }
    }

    // The ripple corrected, the order is refused next; exactly 10 % passes.
    SetUp();
    s().designCode = "CCR";
    prompt = ScriptedPrompt();
    box = ScriptedMessageBox();
    // Ripple 5 is refused first, even though order 1 is below the least of 2. 1 MHz of 10 MHz is
    // exactly 10 % and is not called too wide.
    prompt.replies.push_back(ScriptedPrompt::enter({"10M", "1M", "1", "5"}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, {}, ".5"}));
    // The empty reply takes the order row as shown again at the least order, which gives the
    // stored order of 2.
    prompt.replies.push_back(ScriptedPrompt::enter({}));
    ASSERT_TRUE(getdesignCRa(ctx, 2));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].title, "Minimum Order Error");
    EXPECT_EQ(s().filterOrder.toDouble(), 2);
    // The bandwidth is stored as F2 - F1, which comes to the typed 1 MHz.
    EXPECT_NEAR(hz(s().edge2) - hz(s().edge1), 1e6, 1e-6);
}

TEST_F(SpecPromptFixture, CoupledResonatorAbortStoresNothing) {
    s().designCode = "BCR";
    const double f1 = s().edge1.toDouble();
    // A cancel at the first showing leaves the built-in edge and order of 5 as they were.
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getdesignCRa(ctx, 2));
    EXPECT_EQ(s().edge1.toDouble(), f1);
    EXPECT_EQ(s().filterOrder.toDouble(), 5);

    // Resonator values are set up so that getLC and getZCR have something to offer before they are
    // cancelled.
    work.resonatorL = 1e-6;
    work.q1 = 1;
    s().designFrequency = kTwoPi * 10e6;
    s().designBandwidth = kTwoPi * 100e3;
    s().designImpedance = 1234.5;
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getLC(ctx));
    prompt.replies.push_back(ScriptedPrompt::cancel());
    EXPECT_FALSE(getZCR(ctx));
    // A cancelled getLC keeps the inductance, and a cancelled getZCR stores no termination.
    EXPECT_EQ(work.resonatorL, 1e-6);
    EXPECT_EQ(s().designImpedance.toDouble(), 1234.5);
    EXPECT_EQ(s().inputImpedance.toDouble(), 0);
}

// A prompt offers the stored specification, which another design may have
// left: a Butterworth or transitional Gaussian ripple of 3 dB, an order
// beyond this family's, a wide LC band, terminations above this design's R.
// Each row then offers what its own rules take (an order beyond the
// family's offers its highest): the offer passes ENTER and the rules at once.
TEST_F(SpecPromptFixture, DefaultsLeftByAnotherDesignPassTheirOwnRules) {
    struct Case {
        const char* what;
        std::function<void(CircuitModel&)> leave;
        std::function<bool(DesignContext&)> ask;
        std::vector<std::string> offered;  // empty: not compared
    };
    const Case cases[] = {
        {"coupled-resonator Chebyshev after a 3 dB ripple",
         [](CircuitModel& m) {
             m.spec[0].designCode = "CCR";
             m.crUseDefaults = false;
             m.spec[0].edge1 = kTwoPi * 9.95e6;
             m.spec[0].edge2 = kTwoPi * 10.05e6;
             m.spec[0].filterOrder = 3;
             m.spec[0].passbandRipple = 3;
         },
         [](DesignContext& c) { return getdesignCRa(c, 2); }, {"10.M", "100.K", "3.", ".1"}},
        {"coupled resonator after a ripple just below 3 dB that reads back as 3",
         [](CircuitModel& m) {
             m.spec[0].designCode = "CCR";
             m.crUseDefaults = false;
             m.spec[0].passbandRipple = 2.9999999;
         },
         [](DesignContext& c) { return getdesignCRa(c, 2); }, {}},
        {"coupled resonator after an LC low-pass of order 16",
         [](CircuitModel& m) {
             m.spec[0].designCode = "BCR";
             m.crUseDefaults = false;
             m.spec[0].edge1 = kTwoPi * 10e6;
             m.spec[0].edge2 = kTwoPi * 15e6;
             m.spec[0].filterOrder = 16;
         },
         [](DesignContext& c) { return getdesignCRa(c, 2); }, {"100.M", "1.M", "14."}},
        {"coupled resonator below its least order",
         [](CircuitModel& m) {
             m.spec[0].designCode = "BCR";
             m.crUseDefaults = false;
             m.spec[0].filterOrder = 2;
         },
         [](DesignContext& c) { return getdesignCRa(c, 4); }, {}},
        {"terminations of a design with a higher R",
         [](CircuitModel& m) {
             m.spec[0].designImpedance = 1413.975;
             m.spec[0].inputImpedance = 1414;
             m.spec[0].outputImpedance = 1000;
         },
         [](DesignContext& c) { return getZCR(c); }, {"1413", "1000"}},
        {"terminations of an R below 1 ohm",
         [](CircuitModel& m) { m.spec[0].designImpedance = 0.25; },
         [](DesignContext& c) { return getZCR(c); }, {"250.m", "250.m"}},
        {"elliptic after a Butterworth of order 16",
         [](CircuitModel& m) {
             m.spec[0].designCode = "ELP";
             m.spec[0].filterOrder = 16;
         },
         [](DesignContext& c) { return getdesign2(c); }, {}},
        {"tabled low-pass after order 16",
         [](CircuitModel& m) {
             m.spec[0].designCode = "TLP";
             m.spec[0].edge1 = kTwoPi * 10e6;
             m.spec[0].filterOrder = 16;
         },
         [](DesignContext& c) { return getdesign2a(c); }, {"10.M", "10.", "50", "50"}},
        {"Butterworth low-pass after a tabled one at 20 MHz",
         [](CircuitModel& m) {
             m.spec[0].designCode = "BLP";
             m.spec[0].edge1 = kTwoPi * 20e6;
             m.spec[0].filterOrder = 3;
             m.spec[0].stopbandAttenuation = 0;
         },
         [](DesignContext& c) { return getdesign2(c); }, {"20.M", "30.M", "3", "", "3", "50", "50"}},
        {"Chebyshev high-pass after a tabled one at 50 MHz",
         [](CircuitModel& m) {
             m.spec[0].designCode = "CHP";
             m.spec[0].edge1 = kTwoPi * 50e6;
             m.spec[0].filterOrder = 3;
             m.spec[0].passbandRipple = 3;
             m.spec[0].stopbandAttenuation = 0;
         },
         [](DesignContext& c) { return getdesign2(c); }, {"33.333333M", "50.M", "3.", "", "3", "50", "50"}},
        {"tabled band-pass after order 12",
         [](CircuitModel& m) {
             m.spec[0].designCode = "TBP";
             m.spec[0].edge1 = kTwoPi * 9e6;
             m.spec[0].edge2 = kTwoPi * 11e6;
             m.spec[0].filterOrder = 12;
         },
         [](DesignContext& c) { return getdesign4c(c); }, {}},
    };
    for (const Case& c : cases) {
        // Assigning a fresh model before SetUp drops anything a previous case left in the model.
        // Requests and boxes are cleared by hand because the prompt object is kept.
        m = CircuitModel();
        SetUp();
        prompt.requests.clear();
        box.shown.clear();
        c.leave(m);
        prompt.replies.push_back(ScriptedPrompt::enter({}));
        EXPECT_TRUE(c.ask(ctx)) << c.what;
        // The message includes the first warning text, if any, so a rule that refused the offer
        // can be seen.
        EXPECT_TRUE(box.shown.empty()) << c.what << ": " << (box.shown.empty() ? "" : box.shown[0].text);
        EXPECT_EQ(prompt.requests.size(), 1u) << c.what;
        if (!c.offered.empty() && !prompt.requests.empty()) {
            EXPECT_EQ(shownTexts(), c.offered) << c.what;
        }
    }
}

// Sets w0 = 2pi * 10 MHz and BW = 2pi * 100 kHz, so w0 / BW = 100, with end values q1 = 1 and qn =
// 2.2.
struct ResonatorPromptFixture : SpecPromptFixture {
    void SetUp() override {
        SpecPromptFixture::SetUp();
        // The synthesis state is reset so that no inductance or Qu from the previous case is
        // offered.
        work = SynthesisState();
        s().designFrequency = kTwoPi * 10e6;
        s().designBandwidth = kTwoPi * 100e3;
        work.q1 = 1;
        work.qn = 2.2;
    }
};

TEST_F(ResonatorPromptFixture, InductanceBelowTheOfferedValueIsRefused) {
    // No design impedance known: 10/w0 offered, anything above 0 accepted.
    prompt.replies.push_back(ScriptedPrompt::enter({"0", {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({"10n", {}}));
    ASSERT_TRUE(getLC(ctx));
    const PromptRequest& first = prompt.requests[0];
    EXPECT_EQ(first.rows[0].caption, "Li =");
    EXPECT_EQ(first.rows[0].tooltip, "Inductance");
    EXPECT_EQ(first.rows[0].text, formatValue(10 / (kTwoPi * 10e6)));
    EXPECT_EQ(first.rows[1].caption, "Qu =");
    EXPECT_EQ(first.rows[1].text, "Lossless");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\nLi > 0");
    EXPECT_EQ(work.resonatorL, 10e-9);
    // The design impedance follows w0^2 * q1 * L / BW. For 10 nH that is 3.948e15 * 1e-8 /
    // 6.283e5, about 62.8 ohm.
    EXPECT_NEAR(s().designImpedance.toDouble(),
                std::pow(kTwoPi * 10e6, 2) * 1 * 10e-9 / (kTwoPi * 100e3), 1e-9);
    EXPECT_EQ(work.inductorQu, 0);

    // With one known, less than its text is refused and both rows are
    // written again; the text itself passes.
    SetUp();
    work.resonatorL = 1.23456789e-6;  // shown as "1.235u"
    box = ScriptedMessageBox();
    prompt = ScriptedPrompt();
    // 1.234u is below the shown 1.235u and is refused. The typed Qu of 150 is dropped, and both
    // rows are shown again as offered.
    prompt.replies.push_back(ScriptedPrompt::enter({"1.234u", "150"}));
    prompt.replies.push_back(ScriptedPrompt::enter({}));
    ASSERT_TRUE(getLC(ctx));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(box.shown[0].text, "The inductance must be greater than the default shown.");
    EXPECT_EQ(shownTexts(1), (std::vector<std::string>{"1.235u", "Lossless"}));
    // What is stored is the parsed text 1.235e-6, not the unrounded 1.23456789e-6 held before.
    EXPECT_EQ(work.resonatorL, 1.235e-6);
}

// Li is the inductance of every resonator: it lies in the range of
// inductors.  A last inductance outside that range (a design impedance kept
// for another band) is not offered; 10/w0 is, with no least.
TEST_F(ResonatorPromptFixture, InductanceWithinTheRangeOfInductors) {
    // The refusal text states the accepted range of inductance.
    const std::string range = "The following must be true\nLi from 1E-15 to 1000000 H";
    const std::string tenOverW0 = formatValue(10 / (kTwoPi * 10e6));
    struct Case {
        double last;       // resonatorL before the prompt
        const char* typed;
        const char* offered;
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {0, "2e6", nullptr, "range"},
        {0, "1e-300", nullptr, "range"},
        {0, "1M", nullptr, nullptr},
        {0, "1e-15", nullptr, nullptr},
        {1.23456789e-6, "2e6", "1.235u", "range"},
        {2e6, "10u", nullptr, nullptr},      // 10/w0 offered, no least
        {1e-300, "10u", nullptr, nullptr},
        {3e7, nullptr, nullptr, nullptr},    // the offer itself is taken
    };
    for (const Case& c : cases) {
        // The trace gives the held inductance and the typed text, because several cases type the
        // same value.
        SCOPED_TRACE(::testing::Message() << c.last << " " << (c.typed ? c.typed : "offer"));
        SetUp();
        work.resonatorL = c.last;
        box = ScriptedMessageBox();
        prompt = ScriptedPrompt();
        prompt.replies.push_back(ScriptedPrompt::enter({c.typed ? std::optional<std::string>(c.typed)
                                                                : std::nullopt}));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        const bool taken = getLC(ctx);
        // Held values of 2e6, 1e-300 and 3e7 lie outside the range, so they are not offered and 10
        // / w0 is shown instead.
        EXPECT_EQ(prompt.requests[0].rows[0].text, c.offered ? c.offered : tenOverW0);
        if (c.refusal) {
            EXPECT_FALSE(taken);
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].text, range);
            // A refused inductance leaves the held value unchanged.
            EXPECT_EQ(work.resonatorL, c.last);
        } else {
            EXPECT_TRUE(taken);
            EXPECT_TRUE(box.shown.empty());
            // The stored inductance is the parsed typed text, or the parsed 10 / w0 text when the
            // offer is taken.
            EXPECT_EQ(work.resonatorL, parseValue(c.typed ? c.typed : tenOverW0));
        }
    }
}

TEST_F(ResonatorPromptFixture, InductorQ) {
    // w0 / BW = 100 and max(q1, qn) = 2.2: a finite Qu must exceed 220.
    struct {
        const char* qu;
        double stored;  // -1: refused
    } cases[] = {{"Lossless", 0}, {"0", 0}, {"150", -1}, {"219.9", -1}, {"220.1", 220.1}, {"-5", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qu);
        SetUp();
        box = ScriptedMessageBox();
        prompt = ScriptedPrompt();
        prompt.replies.push_back(ScriptedPrompt::enter({{}, c.qu}));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        const bool accepted = getLC(ctx);
        if (c.stored < 0) {
            EXPECT_FALSE(accepted);
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].title, "WARNING");
            // A negative Qu breaks the sign rule. A positive one at or below 220 breaks the least
            // value.
            EXPECT_EQ(box.shown[0].text, std::string(c.qu) == "-5"
                                             ? "The following must be true\nQu >= 0 (0 is lossless)"
                                             : "The following must be true\nQu > 220. or Qu = Lossless");
            EXPECT_EQ(prompt.requests[1].rows[1].text, c.qu);  // kept for correcting
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_EQ(work.inductorQu, c.stored);
        }
    }
}

// After a refused Qu the row holds the refused number; "Lossless", the word
// the row offers, is still taken when typed over it.
TEST_F(ResonatorPromptFixture, LosslessTypedAfterARefusedQu) {
    // 150 is below 220 and is refused. The word "Lossless" typed in the next reply is taken.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "150"}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "Lossless"}));
    ASSERT_TRUE(getLC(ctx));
    EXPECT_TRUE(prompt.refusals.empty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\nQu > 220. or Qu = Lossless");
    // The showing again keeps the refused "150" in the Qu row.
    EXPECT_EQ(prompt.requests.at(1).rows.at(1).text, "150");
    EXPECT_EQ(work.inductorQu, 0);
}

TEST_F(ResonatorPromptFixture, Terminations) {
    // The scripted prompt is given the model, which the restore click that follows relies on.
    prompt.model = &m;
    // R = 1254.283. Zin 0 is offered as R's whole ohms, 1254. Zout already equals that value, so
    // no Restore Defaults is shown.
    s().designImpedance = 1254.283;
    s().inputImpedance = 0;
    s().outputImpedance = 1254;
    ASSERT_TRUE(getZCR(ctx));
    const PromptRequest& first = prompt.requests[0];
    EXPECT_EQ(first.rows[0].caption, "Zin =");
    EXPECT_EQ(first.rows[1].tooltip, "Output impedance");
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"1254", "1254"}));
    EXPECT_FALSE(first.showRestore);
    EXPECT_EQ(s().inputImpedance.toDouble(), 1254);

    // A stored termination of another value is offered with Restore
    // Defaults, which puts the whole ohms of R back.
    s().inputImpedance = 50;
    // The click reply checks the stored Zin of 50 on the form, then presses Restore Defaults
    // before the form is taken.
    prompt.replies.push_back(ScriptedPrompt::click([](DataEntryForm& f) {
        EXPECT_EQ(f.rows[0].text, "50");
        f.restoreClick();
    }));
    ASSERT_TRUE(getZCR(ctx));
    EXPECT_TRUE(prompt.requests[1].showRestore);
    EXPECT_EQ(s().inputImpedance.toDouble(), 1254);
    EXPECT_EQ(s().outputImpedance.toDouble(), 1254);

    // Above 0 and not above R (R as its text reads back passes).
    const char* refused[][2] = {{"0", "50"}, {"50", "-1"}, {"1254.3", "50"}, {"50", "2K"}};
    for (const auto& z : refused) {
        SCOPED_TRACE(z[0]);
        box = ScriptedMessageBox();
        prompt.replies.push_back(ScriptedPrompt::enter({z[0], z[1]}));
        prompt.replies.push_back(ScriptedPrompt::cancel());
        EXPECT_FALSE(getZCR(ctx));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text,
                  "The following must be true\n0 < Zin <= 1.254283K\n0 < Zout <= 1.254283K");
        // Each refused entry leaves the 1254 put back by the restore.
        EXPECT_EQ(s().inputImpedance.toDouble(), 1254);
    }
    // Both spellings of R read back as exactly R and are accepted.
    prompt.replies.push_back(ScriptedPrompt::enter({"1.254283K", "1254.283"}));
    ASSERT_TRUE(getZCR(ctx));
    EXPECT_DOUBLE_EQ(s().inputImpedance.toDouble(), 1254.283);
}

// A ladder whose load end is loaded otherwise than its source end (a
// tabled prototype's g(N) above its g(1)): Zout is offered, checked and
// restored against the load end's own R.
TEST_F(ResonatorPromptFixture, TerminationsOfALoadEndOfItsOwn) {
    prompt.model = &m;
    s().designImpedance = 655.5;
    const double load = 11266.989;
    s().inputImpedance = 0;
    s().outputImpedance = 0;
    // The second argument is the load end's R. Zout is offered and checked against it, not against
    // the design impedance.
    ASSERT_TRUE(getZCR(ctx, load));
    // Whole ohms of each end: 655.5 is offered as 655 and 11266.989 as 11266.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"655", "11266"}));
    EXPECT_FALSE(prompt.requests[0].showRestore);
    EXPECT_EQ(s().outputImpedance.toDouble(), 11266);

    // Stored terminations that this ladder takes are offered again, and
    // Restore Defaults puts each end's whole ohms back.
    s().inputImpedance = 50;
    s().outputImpedance = 5000;
    // Zin 50 and Zout 5000 are within their ends' limits and are offered again before the restore
    // puts each end's whole ohms back.
    prompt.replies.push_back(ScriptedPrompt::click([](DataEntryForm& f) {
        EXPECT_EQ(f.rows[0].text, "50");
        EXPECT_EQ(f.rows[1].text, "5000");
        f.restoreClick();
    }));
    ASSERT_TRUE(getZCR(ctx, load));
    EXPECT_TRUE(prompt.requests[1].showRestore);
    EXPECT_EQ(s().inputImpedance.toDouble(), 655);
    EXPECT_EQ(s().outputImpedance.toDouble(), 11266);

    // Zout up to the load end's R, as its text reads back; Zin up to R.
    box = ScriptedMessageBox();
    // 11267 is above 11266.989, and 656 is above 655.5, so both entries are refused. The exact
    // values typed in the third reply pass.
    prompt.replies.push_back(ScriptedPrompt::enter({"50", "11267"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"656", "5000"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"655.5", "11.266989K"}));
    ASSERT_TRUE(getZCR(ctx, load));
    ASSERT_EQ(box.shown.size(), 2u);
    for (const auto& shown : box.shown)
        EXPECT_EQ(shown.text, "The following must be true\n0 < Zin <= 655.5\n0 < Zout <= 11.266989K");
    EXPECT_EQ(s().inputImpedance.toDouble(), 655.5);
    EXPECT_DOUBLE_EQ(s().outputImpedance.toDouble(), 11266.989);
}

// The coupling prompt stores what the user left in the rows and the kind
// the picture clicks reached.  Untuned kinds build both ends from the design
// impedance, so their terminations are not checked; tuned ones need them
// above 0.  The caller's rule is asked after that, with the values typed.
TEST_F(SpecPromptFixture, CouplingAndTerminationPrompt) {
    // The model lets the picture clicks advance selectedCoupling.
    prompt.model = &m;  // for the picture clicks
    s().designCode = "MCL";
    s().designImpedance = 600.5;
    m.selectedCoupling = "TC";
    std::vector<std::string> asked;
    // The rule records each call and refuses only Zout = 75, so the test can see when, and with
    // what values, it was asked.
    const CouplingRule rule = [&asked](const std::string& kind, double zin, double zout) {
        asked.push_back(kind + " " + plainNumberText(zin) + " " + plainNumberText(zout));
        return zout == 75 ? std::vector<std::string>{"Zout <> 75"} : std::vector<std::string>{};
    };
    // Two picture clicks move from TC through TL to UC. The texts Zin "0" and Zout "-1" are then
    // left in the rows.
    ScriptedPrompt::Reply toUc = ScriptedPrompt::click([](DataEntryForm& f) {
        f.pictureClick();  // TL
        f.pictureClick();  // UC
    }, {{}, "0", "-1"});
    prompt.replies.push_back(toUc);
    ASSERT_TRUE(getZ(ctx, rule));
    // Row 0 is the picture row, and both terminations are offered as the design impedance, 600.5.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"CLICK THERE -->", "600.5", "600.5"}));
    EXPECT_EQ(m.selectedCoupling, "UC");
    // UC is untuned, so Zin 0 and Zout -1 are stored without any check. The rule is still asked
    // once, with the values typed.
    EXPECT_EQ(s().inputImpedance.toDouble(), 0);
    EXPECT_EQ(s().outputImpedance.toDouble(), -1);
    EXPECT_EQ(asked, (std::vector<std::string>{"UC 0 -1"}));

    // TL: "0" refused before the rule is asked, then 75 by the rule, then 50.
    prompt.requests.clear();
    asked.clear();
    m.selectedCoupling = "TL";
    // Zin 0 is refused before the rule runs, so that entry does not appear in asked.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "0", "75"}));
    // Zin 50 passes the tuned check, but Zout is still the typed 75, so the rule refuses it.
    prompt.replies.push_back(ScriptedPrompt::enter({{}, "50", {}}));
    prompt.replies.push_back(ScriptedPrompt::enter({{}, {}, "50"}));
    ASSERT_TRUE(getZ(ctx, rule));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "The following must be true\nZin > 0");
    EXPECT_EQ(box.shown[1].text, "The following must be true\nZout <> 75");
    // The rule is asked twice: once with Zout 75 (refused) and once with Zout 50 (taken).
    EXPECT_EQ(asked, (std::vector<std::string>{"TL 50 75", "TL 50 50"}));
    EXPECT_EQ(prompt.requests.at(2).rows[1].text, "50");
    EXPECT_EQ(prompt.requests[2].picture, 24);
    EXPECT_EQ(s().inputImpedance.toDouble(), 50);
    EXPECT_EQ(s().outputImpedance.toDouble(), 50);
    EXPECT_EQ(m.selectedCoupling, "TL");
}

}  // namespace
}  // namespace filter
