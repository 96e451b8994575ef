// The order a tabled design's prompt offers: one of which its prototype
// table holds a row.  A stored order (left by another design, of another
// family or kind) that the table lacks, below its least order or above its
// greatest, is offered as the nearest order the table holds, so that the
// design accepted as offered is kept.  The LC designs, the coupled
// resonators and the classic crystal ladders read the same tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clfixture.h"
#include "crystals/cldesign.h"
#include "crystals/crdesign.h"
#include "lcdesign/lcdesign.h"
#include "lcdesign/selection.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::ScriptedPrompt;

struct TabledOrders : testing::ClFixture {
    // The LC command of `family` with `kind` chosen in the selection dialog.
    void lcDesign(TabledFamily family, int kind) {
        hooks.selectFunction = [this, kind] {
            ResponseSelection sel;
            sel.activate(m);
            sel.chooseResponse(m, kind);
            sel.accept(m);
            return true;
        };
        designTabled(family, ctx, hooks);
    }

    // The order the first prompt of the design offered.
    std::string offeredOrder() const {
        if (prompt.requests.empty()) return "no prompt";
        for (const PromptRow& row : prompt.requests[0].rows)
            if (row.caption.rfind("Or", 0) == 0) return row.text;
        return "no order row";
    }

    // A design kept as offered: drawn, nothing refused or reset.
    void expectKept(const std::string& where) {
        EXPECT_EQ(draws, 1) << where;
        EXPECT_EQ(resets, 0) << where;
        for (const auto& shown : box.shown) ADD_FAILURE() << where << ": " << shown.text;
        EXPECT_TRUE(prompt.refusals.empty()) << where;
    }
};

// Each command offers the order stored before it (as another design or a
// file leaves it in slot 0) where its table holds it, else the nearest one.
// The LC designs take orders up to 10, the coupled resonators from their
// minimum order up to 14, the crystal ladders up to 15.
TEST_F(TabledOrders, StoredOrderOfferedOnlyWhereTheTableHoldsIt) {
    struct Stored {
        int order;
        int offered;
    };
    struct Command {
        std::string name;
        std::function<void(TabledOrders&)> run;
        std::vector<Stored> orders;  // below the least order held, inside, above the greatest
    };
    std::vector<Command> commands;
    struct Table {
        const char* name;
        TabledFamily lc;
        CoupledResonatorFamily cr;
        ClassicCrystalFamily cl;
        // The table's rows run from order `least` to `most`.
        int least, most;
    };
    const Table tables[] = {
        {"Bessel", TabledFamily::Bessel, CoupledResonatorFamily::Bessel, ClassicCrystalFamily::Bessel, 1, 15},
        {"Linear Phase .05", TabledFamily::LinearPhase05, CoupledResonatorFamily::LinearPhase05,
         ClassicCrystalFamily::LinearPhase05, 2, 10},
        {"Linear Phase .5", TabledFamily::LinearPhase5, CoupledResonatorFamily::LinearPhase5,
         ClassicCrystalFamily::LinearPhase5, 2, 10},
        {"Gaussian", TabledFamily::Gaussian, CoupledResonatorFamily::Gaussian, ClassicCrystalFamily::Gaussian, 1, 15},
        {"Legendre", TabledFamily::Legendre, CoupledResonatorFamily::Legendre, ClassicCrystalFamily::Legendre, 1, 15},
        {"Gaussian to 6 dB", TabledFamily::Gaussian6, CoupledResonatorFamily::Gaussian6,
         ClassicCrystalFamily::Gaussian6, 3, 10},
        {"Gaussian to 12 dB", TabledFamily::Gaussian12, CoupledResonatorFamily::Gaussian12,
         ClassicCrystalFamily::Gaussian12, 3, 10},
    };
    const char* const kinds[] = {"LOW-PASS", "HIGH-PASS", "BAND-PASS", "BAND-REJECT"};
    for (const Table& t : tables) {
        // LC: orders 1 to 10; with no order below the table's least, a stored
        // order the prompt does not take (none) gives the built-in 3.
        const Stored lowLc = t.least > 1 ? Stored{t.least - 1, t.least} : Stored{0, 3};
        for (int kind = rkLowPass; kind <= rkBandReject; ++kind)
            commands.push_back({std::string("LC ") + t.name + " " + kinds[kind],
                                [&t, kind](TabledOrders& f) {
                                    f.m.filterResponse = Variant::int16(kind);  // no defaults reloaded
                                    f.lcDesign(t.lc, kind);
                                },
                                {lowLc, {5, 5}, {12, 10}}});
        // Coupled resonator: from the minimum order (2, 3 for Gaussian and
        // Legendre, 4 for the transitional Gaussians) up to 14.
        const int crLeast = std::max(t.least, coupledResonatorMember(t.cr).minimumOrder);
        const int crMost = std::min(t.most, 14);
        commands.push_back({std::string("Coupled Resonator ") + t.name,
                            [&t](TabledOrders& f) {
                                f.m.crUseDefaults = false;
                                f.prompt.replies = {ScriptedPrompt::enter({}), ScriptedPrompt::enter({}),
                                                    ScriptedPrompt::enter({})};
                                designCoupledResonator(t.cr, f.ctx, f.hooks);
                            },
                            {{crLeast - 1, crLeast}, {5, 5}, {crMost + 1, crMost}}});
        // Crystal ladder: orders 1 to 15; the tuned coupling "TL" takes two
        // crystals on.
        commands.push_back({std::string("Crystal Ladder ") + t.name,
                            [&t](TabledOrders& f) {
                                f.m.xtalUseDefaults = Variant::int16(0);
                                ScriptedPrompt::Reply coupling = ScriptedPrompt::enter({});
                                coupling.selectedCoupling = "TL";
                                f.prompt.replies = {ScriptedPrompt::enter({}), coupling};
                                designClassicCrystalLadder(t.cl, f.ctx, f.crystals, f.hooks);
                            },
                            {t.least > 1 ? Stored{t.least - 1, t.least} : Stored{2, 2}, {5, 5},
                             t.most < 15 ? Stored{t.most + 1, t.most} : Stored{15, 15}}});
    }
    for (const Command& c : commands) {
        for (const Stored& s : c.orders) {
            const std::string where = c.name + ", order " + std::to_string(s.order) + " stored";
            SetUp();
            m.spec[0].filterOrder = s.order;
            c.run(*this);
            EXPECT_EQ(parseValue(offeredOrder()), s.offered) << where << ": offered " << offeredOrder();
            EXPECT_EQ(m.spec[0].filterOrder.toInt(), s.offered) << where;
            expectKept(where);
        }
    }
}

// DESIGN > Coupled Resonator > Butterworth with its defaults (order 2), FILE
// > New, then a transitional Gaussian LC design of each kind with its
// defaults: the tables start at order 3, which the prompt offers.
TEST_F(TabledOrders, TransitionalGaussianAfterTheCoupledResonatorDefaults) {
    for (TabledFamily family : {TabledFamily::Gaussian12, TabledFamily::Gaussian6}) {
        for (int kind = rkLowPass; kind <= rkBandReject; ++kind) {
            const std::string where = std::string(family == TabledFamily::Gaussian12 ? "12" : "6") +
                                      " dB, kind " + std::to_string(kind);
            SetUp();
            m.filterResponse = Variant::int16(kind);  // as an earlier LC design of this kind left it
            prompt.replies = {ScriptedPrompt::enter({}), ScriptedPrompt::enter({}), ScriptedPrompt::enter({})};
            designCoupledResonator(CoupledResonatorFamily::Butterworth, ctx, hooks);
            ASSERT_EQ(draws, 1) << where;
            ASSERT_EQ(m.spec[0].filterOrder.toInt(), 2);
            newfilter_Click(m, ui);
            prompt.requests.clear();
            draws = resets = 0;
            lcDesign(family, kind);
            EXPECT_EQ(offeredOrder(), "3.") << where;
            expectKept(where);
        }
    }
}

}  // namespace
}  // namespace filter
