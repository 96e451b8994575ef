/*
 * Drives each classic crystal-ladder design command from one table of members, indexed by family,
 * that holds the member's design code, prototype table, help lines and design name. The command
 * snapshots the offered defaults, then prompts for the crystal set and for the order and
 * bandwidth. It computes g-values in closed form or reads them from the member's table, turns them
 * into end loadings and couplings in the synthesis state, and hands over to CLnormal for the
 * realization. Every exit passes its outcome to the snapshot, which restores what that outcome
 * calls for.
 */
#include "crystals/cldesign.h"

#include "crystals/clrealize.h"
#include "crystals/crprototypes.h"
#include "crystals/crystalladder.h"
#include "lcdesign/offereddefaults.h"
#include "synthesis/tables.h"

namespace filter {

namespace {

// Help-line texts shared among the members; each member shows four of them in order.
constexpr const char* kAmateur =
    "These crystal ladder filters utilized identical crystals making them ideal for amateur "
    "construction";
constexpr const char* kSurplus =
    "using surplus or inexpensive microprocessor crystals.  Designs can be tuned or untuned, "
    "capacitor or";
constexpr const char* kImpedanceMatching =
    "inductor coupling. The tuned versions allow some impedance matching but with degraded "
    "passband.";
constexpr const char* kTunedOrUntuned =
    "Designs can be tuned or untuned, capacitor or inductor coupling. ";
constexpr const char* kDegraded =
    "The tuned versions allow some impedance matching but with degraded passband.";
constexpr const char* kOnlyTuned =
    "Any coupling other than TUNED may not return a suitable design response.";

}  // namespace

const ClassicCrystalMember& classicCrystalMember(ClassicCrystalFamily family) {
    static const ClassicCrystalMember members[] = {
        {"BCL", "",
         {"Butterworth Crystal Ladder Band-Pass Filter", kAmateur, kSurplus, kImpedanceMatching},
         "Butterworth Crystal Ladder Band-Pass"},
        {"CCL", "",
         {"Chebyshev Crystal Ladder Band-Pass Filter", kAmateur, kSurplus, "inductor coupling."},
         "Chebyshev Crystal Ladder Band-Pass"},
        {"MCL", "",
         {"Cohn Crystal Ladder Band-Pass Filter", kTunedOrUntuned, kDegraded, kOnlyTuned},
         "Min-Loss (Cohn) Crystal Ladder Band-Pass"},
        {"TCL", kBesselTable,
         {"Bessel Crystal Ladder Band-Pass Filter", kAmateur, kSurplus, kImpedanceMatching},
         "Bessel Crystal Ladder Band-Pass"},
        {"TCL", kLinearPhase05Table,
         {"Linear Phase to .05 db Crystal Ladder Band-Pass Filter", kTunedOrUntuned, kDegraded,
          kOnlyTuned},
         "Linear Phase to .05 db Crystal Ladder Band-Pass"},
        {"TCL", kLinearPhase5Table,
         {"Linear Phase to .5 db Crystal Ladder Band-Pass Filter", kTunedOrUntuned, kDegraded,
          kOnlyTuned},
         "Linear Phase to .5 db Crystal Ladder Band-Pass"},
        {"TCL", kGaussianTable,
         {"Gaussian Crystal Ladder Band-Pass Filter", kTunedOrUntuned, kDegraded, kOnlyTuned},
         "Gaussian Crystal Ladder Band-Pass"},
        {"TCL", kLegendreTable,
         {"Legendre Crystal Ladder Band-Pass Filter", kTunedOrUntuned, kDegraded, kOnlyTuned},
         "Legendre Crystal Ladder Band-Pass"},
        {"TCL", kGaussian6Table,
         {"Gaussian to 6 db Crystal Ladder Band-Pass Filter", kAmateur, kSurplus,
          kImpedanceMatching},
         "Gaussian to 6 db Crystal Ladder Band-Pass"},
        {"TCL", kGaussian12Table,
         {"Gaussian to 12 db Crystal Ladder Band-Pass Filter", kAmateur, kSurplus,
          kImpedanceMatching},
         "Gaussian to 12 db Crystal Ladder Band-Pass"},
    };
    // Rows follow the order of ClassicCrystalFamily, so Bessel (ordinal 3) gets the fourth row. A
    // new family needs its row at the same place.
    return members[static_cast<int>(family)];
}

void designClassicCrystalLadder(ClassicCrystalFamily family, DesignContext& ctx,
                                CrystalDialogSeam& crystalDialog, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    SynthesisState& syn = ctx.synthesis;
    const ClassicCrystalMember& member = classicCrystalMember(family);
    // A refused design keeps the order, bandwidth and ripple typed and puts
    // back what it computed from them; a cancelled one puts back the design
    // impedance.
    OfferedDefaults before(ctx);
    // Used for every exit before CLnormal: the workspace is reset first, then the snapshot
    // restores according to the outcome.
    auto abandon = [&](Realized end) {
        if (hooks.newFilter) hooks.newFilter();
        before.putBackAfter(end);
    };
    if (ctx.setHelpLine)
        ctx.setHelpLine({member.help[0], member.help[1], member.help[2], member.help[3]});
    startDesign(m, member.designCode);
    // A tabled ladder is offered only an order its table holds.
    const TableOrders held = member.table.empty() ? everyOrder() : tableOrders(tablePath(m, member.table));
    // A value here means the crystal dialog has ended the command, with that outcome.
    if (const std::optional<Realized> end = crystalsNotChosen(ctx, crystalDialog)) {
        abandon(*end);
        return;
    }
    if (!getCL(ctx, held)) {
        abandon(Realized::Cancelled);
        return;
    }
    FilterSpec& s = m.cur();
    s.designName = member.designName;
    // The order as typed drives both the g-values and the couplings below.
    const int n = s.filterOrder.toInt();
    switch (family) {
    case ClassicCrystalFamily::Butterworth:
        syn.gValues = butterworthGValues(n);
        keepLoadings(syn, endLoadingsAndCouplings(syn.gValues, n), n, m.xtalCoupling);
        break;
    case ClassicCrystalFamily::Chebyshev:
        // The Chebyshev g-values depend on the ripple as well as the order; the next line reads
        // them back from syn.gValues.
        keepChebyshev(syn, chebyshevGValues(n, s.passbandRipple.toDouble()));
        keepLoadings(syn, endLoadingsAndCouplings(syn.gValues, n), n, m.xtalCoupling);
        break;
    case ClassicCrystalFamily::MinLoss:
        // Min-Loss takes its loadings straight from the order, with no g-values.
        keepLoadings(syn, minLossLoadings(n), n, m.xtalCoupling);
        break;
    default: {
        // The row of equal terminations.  A table that cannot be read or has
        // no such row has been reported; nothing is built from the values of
        // an earlier design.
        s.inputImpedance = 1;
        s.outputImpedance = 1;
        GValueArray g{};
        double ratio = 0;
        int oddOrder = 0;
        // Fills g, ratio and oddOrder from the table; a false return has already been reported
        // through ctx.box.
        if (!gettabledata(m, tablePath(m, member.table), g, ratio, oddOrder, ctx.box)) {
            abandon(Realized::Refused);
            return;
        }
        // Unit terminations at both ends, in line with the impedances of 1 set above.
        g[0] = 1;
        g[static_cast<std::size_t>(n) + 1] = 1;
        syn.gValues = g;
        syn.oddOrder = oddOrder;
        // The ladder reads q1 = g(1), qn = g(N) g(N+1) and the couplings:
        // the rows are not symmetric, and each end is loaded for its own
        // element.
        keepLoadings(syn, endLoadingsAndCouplings(g, n), n, m.xtalCoupling);
        break;
    }
    }
    // A realization that was not drawn has reset the workspace.
    before.putBackAfter(CLnormal(ctx, hooks));
}

}  // namespace filter
