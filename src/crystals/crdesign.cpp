#include "crystals/crdesign.h"

#include "crystals/crprototypes.h"
#include "crystals/crrealize.h"
#include "lcdesign/offereddefaults.h"
#include "synthesis/tables.h"

namespace filter {

const CoupledResonatorMember& coupledResonatorMember(CoupledResonatorFamily family) {
    static const CoupledResonatorMember members[] = {
        {"BCR", "", 2, 17, "Butterworth Coupled Resonator Band-Pass Filter",
         "Butterworth Coupled-Resonator Band-Pass"},
        {"CCR", "", 2, 18, "Chebyshev Coupled Resonator Band-Pass Filter",
         "Chebyshev Coupled-Resonator Band-Pass"},
        {"TCR", "bessel.tbl", 2, 17, "Bessel coupled Resonator Band-Pass Filter",
         "Bessel Coupled Resonator"},
        {"TCR", "linph05.tbl", 2, 17, "Linear Phase (.05degree) Coupled Resonator Band-Pass Filter",
         "Linear Phase (.05 degree)Coupled Resonator"},
        {"TCR", "linph5.tbl", 2, 17, "Linear Phase (.5degree) Coupled Resonator Band-Pass Filter",
         "Linear Phase (.5 degree)Coupled Resonator"},
        {"TCR", "gaussian.tbl", 3, 17, "Gaussian Coupled Resonator Band-Pass Filter",
         "Gaussian Coupled Resonator"},
        {"TCR", "legendre.tbl", 3, 17, "Legrande Coupled Resonator Band-Pass Filter",
         "Legendre Coupled Resonator"},
        {"TCR", "gauss6.tbl", 4, 17, "Transitional Gaussian (6db) Coupled Resonator Filter",
         "Transitional Gaussian (6db) Coupled Resonator"},
        {"TCR", "gauss12.tbl", 4, 17,
         "Transitional Gaussian (12db) Coupled Resonator Band-Pass Filter",
         "Transitional Gaussian (12db) Coupled Resonator"},
    };
    return members[static_cast<int>(family)];
}

void designCoupledResonator(CoupledResonatorFamily family, DesignContext& ctx,
                            LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    const CoupledResonatorMember& member = coupledResonatorMember(family);
    const bool chebyshev = family == CoupledResonatorFamily::Chebyshev;
    if (ctx.setHelpLine)
        ctx.setHelpLine(
            {member.help,
             chebyshev ? "Chebyshev coupled resonator band-pass filters exhibit sharper rolloff in "
                         "the stopbands at the expense of ripple in the passband."
                       : "",
             chebyshev ? "The greater the allowed ripple, the steeper the rolloff.  Attenuation at "
                         "the cutoff frequencies is 3db."
                       : "",
             "Number of resonators = order of the filter. Only order can be specified.  Try "
             "various orders to obtain the desired stopband Attn."});
    SynthesisState& syn = ctx.synthesis;
    // The inductance decides the design impedance w0^2 q1 Li / BW, from
    // which the next design's inductance and terminations are offered: a
    // design that is not kept puts it back, so that an inductance typed in
    // henries instead of microhenries (and the megohms it gives) never
    // becomes a default.  The centre, bandwidth, order, ripple and Qu typed
    // stay for the next prompt.
    OfferedDefaults before(ctx);
    startDesign(m, member.designCode);
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = member.picture;
    auto abandon = [&](Realized end) {
        if (hooks.newFilter) hooks.newFilter();
        before.putBackAfter(end);
    };
    // A tabled member offers only an order its table holds.
    const TableOrders held = *member.table != '\0' ? tableOrders(tablePath(m, member.table)) : everyOrder();
    if (!getdesignCRa(ctx, member.minimumOrder, held)) {
        abandon(Realized::Cancelled);
        return;
    }
    FilterSpec& s = m.cur();
    s.designName = member.designName;
    const int n = s.filterOrder.toInt();
    switch (family) {
    case CoupledResonatorFamily::Butterworth: syn.gValues = butterworthGValues(n); break;
    case CoupledResonatorFamily::Chebyshev:
        keepChebyshev(syn, chebyshevGValues(n, s.passbandRipple.toDouble()));
        break;
    default: {
        // The first row of the order, whatever its termination ratio.  A
        // table that cannot be read or has no such row has been reported;
        // nothing is built from the values of an earlier design.
        GValueArray g{};
        double ratio = 0;
        if (!getCRtabledata(m, tablePath(m, member.table), g, ratio, ctx.box)) {
            abandon(Realized::Refused);
            return;
        }
        // Taken as equally terminated, as the first rows of the tables are:
        // the load loading is g(N).
        g[0] = 1;
        g[n + 1] = 1;
        syn.gValues = g;
        break;
    }
    }
    keepLoadings(syn, endLoadingsAndCouplings(syn.gValues, n), n, syn.resonatorCoupling);
    // A cancelled or refused realization has reset the workspace.
    before.putBackAfter(CRrealize(ctx, hooks));
}

}  // namespace filter
