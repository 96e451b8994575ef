// Split component, Split Capacitor, Swap Components and Equalize Amplitude
// on small ladders and designed ones: each keeps the two-port it reworks
// (checked by the ideal-element evaluator and by ngspice), saves one undo
// state that Undo takes back exactly, and a refusal or a cancel leaves the
// circuit and the undo stack as they were.
#include "editing/splitswap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "designs.h"
#include "editfixture.h"
#include "editing/editcommands.h"
#include "editing/enterdesign.h"
#include "model/undo.h"
#include "model/valuetext.h"
#include "support/idealspice.h"
#include "support/ladder.h"

namespace filter {
namespace {

using testing::designButterworth;
using testing::EditFixture;
using testing::ScriptedPrompt;

struct SplitSwap : EditFixture {
    CircuitModel before;
    void keep() { before = m; }
    // The two-port equals the one kept, by the ideal-element evaluator, over
    // three decades around w0.
    void expectSameTwoPort(double w0) {
        for (double w : testing::threeDecades(w0)) {
            EXPECT_NEAR(testing::transducerGain(m, 0, w) / testing::transducerGain(before, 0, w), 1, 1e-9) << w;
            EXPECT_LT(std::abs(testing::inputImpedance(m, 0, w) / testing::inputImpedance(before, 0, w) - 1.0),
                      1e-9)
                << w;
        }
    }
    void expectUnchanged() {
        EXPECT_EQ(m.count(0), before.count(0));
        for (int p = 1; p <= kMaxPositions; ++p) EXPECT_EQ(m.dipole(0, p), before.dipole(0, p)) << p;
        EXPECT_EQ(m.undoDepth, before.undoDepth);
    }
    void expectUndoGivesBack() {
        undo_Click(ctx);
        EXPECT_EQ(m.count(0), before.count(0));
        for (int p = 1; p <= before.count(0); ++p) EXPECT_EQ(m.dipole(0, p), before.dipole(0, p)) << p;
    }
};

// --- Split component ---

TEST_F(SplitSwap, SplitHalvesKeepTheElementAndItsNeighbours) {
    struct Case {
        ResponseKind kind;
        int position;
        int code, placeholder;
        double factor;
    };
    // Butterworth Pi ladders: the low-pass has shunt C and series L, the
    // high-pass series C and shunt L.
    const Case cases[] = {{rkLowPass, 3, dtSeriesL, dtShuntOpen, 0.5},
                          {rkLowPass, 2, dtShuntC, dtSeriesShort, 0.5},
                          {rkHighPass, 3, dtSeriesC, dtShuntOpen, 2},
                          {rkHighPass, 2, dtShuntL, dtSeriesShort, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m = CircuitModel();
        designButterworth(m, c.kind, 3);
        ASSERT_EQ(m.dipole(0, c.position).dipoleTypeCode, c.code);
        m.dipole(0, c.position).dipoleQ = 100;
        keep();
        select(c.position);
        ASSERT_TRUE(editCommand(ctx, CommandId::Split));
        EXPECT_EQ(m.count(0), before.count(0) + 2);
        EXPECT_EQ(m.dipole(0, c.position + 1).dipoleTypeCode, c.placeholder);
        for (int half : {c.position, c.position + 2}) {
            const DipoleRecord& d = m.dipole(0, half);
            const DipoleRecord& was = before.dipole(0, c.position);
            EXPECT_EQ(d.dipoleTypeCode, c.code);
            EXPECT_EQ(d.dipoleQ, 100);
            EXPECT_DOUBLE_EQ(d.dipoleL, was.dipoleL * (was.dipoleL > 0 ? c.factor : 1));
            EXPECT_DOUBLE_EQ(d.dipoleC, was.dipoleC * (was.dipoleC > 0 ? c.factor : 1));
        }
        for (int p = c.position + 1; p <= before.count(0); ++p)
            EXPECT_EQ(m.dipole(0, p + 2).dipoleTypeCode, before.dipole(0, p).dipoleTypeCode);
        EXPECT_EQ(m.undoDepth, 1);
        EXPECT_FALSE(m.replaceMode);
        EXPECT_EQ(ui.helpLine[0], "Dipole" + signedNumberText(c.position) + " has been split into two equal parts.");
        // The lossy coil halves keep the loss of the whole coil, so the
        // ideal evaluator with Q sees the same two-port.
        expectSameTwoPort(testing::kDesignW0);
        // So does the program's own sweep, to rounding.
        const testing::Response a = testing::sweepResponse(before, testing::kDesignW0);
        const testing::Response b = testing::sweepResponse(m, testing::kDesignW0);
        EXPECT_NEAR(b.gain / a.gain, 1, 1e-6);
        expectUndoGivesBack();
    }
}

TEST_F(SplitSwap, SplitWithoutRoomIsRefusedBeforeAnythingChanges) {
    std::vector<DipoleRecord> ladder{testing::resistorRec(dtSeriesR, 50)};
    for (int p = 2; p <= 30; ++p) ladder.push_back(p % 2 ? testing::coilRec(dtSeriesL, 1e-6) : testing::capRec(dtShuntC, 1e-9));
    ladder.push_back(testing::resistorRec(dtShuntR, 50));
    load(ladder);
    for (int i = 0; i < kUndoLevels; ++i) pushUndo(m, ui);
    m.dipole(0, 3).dipoleTypeCode = dtSeriesL;
    keep();
    select(3);
    split_Click(ctx);
    EXPECT_EQ(warnings().size(), 1u);
    expectUnchanged();
}

// --- Split Capacitor ---

struct SplitCapacitor : SplitSwap {
    // Source, tank, series C, tank, short, load: a two-resonator band-pass.
    void SetUp() override {
        DipoleRecord tank = testing::rec(dtShuntTank, 0, 2.533e-6, 100e-12);
        tank.dipoleQ = 0;
        load({testing::resistorRec(dtSeriesR, 50), tank, testing::capRec(dtSeriesC, 10e-12), tank,
              testing::rec(dtSeriesShort), testing::resistorRec(dtShuntR, 50)});
        m.dipole(0, 4).dipoleC = 120e-12;
        keep();
        select(3);
    }
};

TEST_F(SplitCapacitor, TheTKeepsTheTwoPort) {
    prompt.replies.push_back(ScriptedPrompt::enter({"40p"}));
    splitC_Click(ctx);
    ASSERT_TRUE(warnings().empty());
    EXPECT_EQ(prompt.requests.at(0).note, std::optional<std::string>("Enter a series capacitance greater than the default shown."));
    EXPECT_EQ(parseValue(prompt.requests[0].rows.at(0).text), 10e-12);
    ASSERT_EQ(m.count(0), 8);
    EXPECT_NEAR(m.dipole(0, 3).dipoleC, 40e-12, 1e-24);
    EXPECT_EQ(m.dipole(0, 4).dipoleTypeCode, dtShuntC);
    EXPECT_NEAR(m.dipole(0, 4).dipoleC, 80e-12, 1e-24);
    EXPECT_EQ(m.dipole(0, 5).dipoleTypeCode, dtSeriesC);
    EXPECT_NEAR(m.dipole(0, 5).dipoleC, 40e-12, 1e-24);
    EXPECT_NEAR(m.dipole(0, 2).dipoleC, 80e-12, 1e-24);   // each tank 20 pF less
    EXPECT_NEAR(m.dipole(0, 6).dipoleC, 100e-12, 1e-24);
    EXPECT_EQ(m.undoDepth, 1);
    EXPECT_FALSE(m.replaceMode);
    const double w0 = 1 / std::sqrt(2.533e-6 * 110e-12);
    expectSameTwoPort(w0);
    expectUndoGivesBack();
}

TEST_F(SplitCapacitor, AgreesWithTheSimulator) {
    if (std::system("ngspice -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "ngspice not installed";
    prompt.replies.push_back(ScriptedPrompt::enter({"35p"}));
    splitC_Click(ctx);
    ASSERT_EQ(m.count(0), 8);
    const std::vector<double> hz{8e6, 9.5e6, 9.9e6, 10.2e6, 11e6, 14e6};
    const auto a = testing::simulateIdeal(before, hz);
    const auto b = testing::simulateIdeal(m, hz);
    ASSERT_EQ(a.size(), hz.size());
    ASSERT_EQ(b.size(), hz.size());
    for (std::size_t i = 0; i < hz.size(); ++i) {
        EXPECT_NEAR(std::abs(b[i]) / std::abs(a[i]), 1, 1e-5) << hz[i];
        EXPECT_NEAR(std::abs(b[i]) / std::abs(a[i]),
                    std::sqrt(testing::transducerGain(m, 0, 2 * M_PI * hz[i]) /
                              testing::transducerGain(before, 0, 2 * M_PI * hz[i])),
                    1e-5)
            << hz[i];
    }
}

TEST_F(SplitCapacitor, EntriesThatLeaveNoPositiveTAreRefused) {
    for (int i = 0; i < kUndoLevels; ++i) pushUndo(m, ui);
    keep();
    struct Case {
        const char* entry;
        const char* starts;
    };
    const Case cases[] = {
        {"10p", "Capacitance must be GREATER THAN  the default"},     // Cs = C0
        {"5p", "Capacitance must be GREATER THAN  the default"},
        {"20p", "Capacitance must be GREATER THAN  twice the default"},  // Cx would be 0
        {"15p", "Capacitance must be GREATER THAN  twice the default"},  // Cx negative
        {"120p", "Capacitance must be LESS THAN"},                     // the 100 pF tank would be 0
    };
    for (const Case& c : cases) {
        box.shown.clear();
        prompt.replies.push_back(ScriptedPrompt::enter({c.entry}));
        splitC_Click(ctx);
        ASSERT_EQ(box.shown.size(), 1u) << c.entry;
        EXPECT_EQ(box.shown[0].title, "Transform Error");
        EXPECT_EQ(box.shown[0].text.rfind(c.starts, 0), 0u) << box.shown[0].text;
        expectUnchanged();
    }
    prompt.replies.push_back(ScriptedPrompt::cancel());
    splitC_Click(ctx);
    expectUnchanged();
}

TEST(CapacitorT, IsThePiItReplaces) {
    // A T of cs, cx, cs equals a Pi of cg, c0, cg.
    for (double cs : {25e-12, 40e-12, 100e-12}) {
        const double c0 = 10e-12;
        const CapacitorT t = capacitorT(c0, cs);
        EXPECT_NEAR(cs * (cs + t.cx) / (2 * cs + t.cx) - c0, t.cg, 1e-24);
        EXPECT_NEAR(t.cg, cs - 2 * c0, 1e-24);
    }
}

// --- Swap Components ---

TEST_F(SplitSwap, SwapExchangesWholeRecordsAroundAPlaceholder) {
    DipoleRecord tank = testing::rec(dtShuntTank, 0, 1e-6, 100e-12);
    tank.dipoleQ = 80;
    tank.coilTurns = 12;
    load({testing::resistorRec(dtSeriesR, 50), testing::capRec(dtShuntC, 30e-12), testing::coilRec(dtSeriesL, 2e-6),
          tank, testing::rec(dtSeriesShort), testing::capRec(dtShuntC, 50e-12), testing::coilRec(dtSeriesL, 1e-6),
          testing::rec(dtShuntOpen), testing::capRec(dtSeriesC, 200e-12), testing::resistorRec(dtShuntR, 50)});
    keep();
    select(5);
    swap_Click(ctx);
    EXPECT_EQ(m.dipole(0, 4), before.dipole(0, 6));
    EXPECT_EQ(m.dipole(0, 6), before.dipole(0, 4));  // Q and winding travel along
    EXPECT_EQ(ui.helpLine[0], "Dipole 4 and  6");
    EXPECT_EQ(m.undoDepth, 1);
    expectSameTwoPort(1 / std::sqrt(1e-6 * 100e-12));  // two shunt dipoles in parallel commute
    select(5);
    swap_Click(ctx);
    for (int p = 1; p <= m.count(0); ++p) EXPECT_EQ(m.dipole(0, p), before.dipole(0, p)) << p;

    keep();
    select(8);  // two series dipoles around an open shunt commute too
    swap_Click(ctx);
    EXPECT_EQ(m.dipole(0, 7), before.dipole(0, 9));
    expectSameTwoPort(1 / std::sqrt(1e-6 * 100e-12));
    expectUndoGivesBack();
}

TEST_F(SplitSwap, SwapNeverMovesTheSourceOrTheLoad) {
    load({testing::resistorRec(dtSeriesR, 50), testing::rec(dtShuntOpen), testing::coilRec(dtSeriesL, 1e-6),
          testing::capRec(dtShuntC, 1e-9), testing::rec(dtSeriesShort), testing::resistorRec(dtShuntR, 75)});
    keep();
    for (int p : {2, 5}) {
        box.shown.clear();
        select(p);
        swap_Click(ctx);
        EXPECT_EQ(warnings().size(), 1u) << p;
        expectUnchanged();
    }
}

// --- Equalize Amplitude ---

TEST_F(SplitSwap, EqualizerCodeByPositionAndResponse) {
    struct Case {
        ResponseKind kind;
        int fromEnd;  // the position dipoleCount - fromEnd
        int code;
    };
    const Case cases[] = {{rkLowPass, 1, dtSeriesLCParR},     {rkHighPass, 2, dtShuntTankSerR},
                          {rkBandPass, 1, dtSeriesLCParLaCaParR}, {rkBandPass, 2, dtShuntTankSerTankASerR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m = CircuitModel();
        designButterworth(m, c.kind, 3);
        m.filterResponse = Variant::int16(c.kind);
        const int p = m.count(0) - c.fromEnd;
        m.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(p % 2 ? dtSeriesShort : dtShuntOpen);
        keep();
        // Cancelled: the placeholder comes back and nothing is saved.
        select(p);
        prompt.replies.push_back(ScriptedPrompt::cancel());
        equamp_Click(ctx);
        EXPECT_FALSE(m.replaceMode);
        expectUnchanged();
        EXPECT_EQ(ui.calls.back(), "drawSchematic 0");
        // Accepted: one undo state.  (1 lies in the range of every row; a
        // Qu of 1u would not.)
        select(p);
        prompt.replies.push_back(ScriptedPrompt::enter({"1", "1", "1", "1", "1", "1", "1"}));
        equamp_Click(ctx);
        EXPECT_EQ(m.dipole(0, p).dipoleTypeCode, c.code);
        EXPECT_EQ(m.undoDepth, 1);
        EXPECT_FALSE(m.designSaved);
        expectUndoGivesBack();
    }
}

}  // namespace
}  // namespace filter
