/*
 * Copies slot 0's specification and the shared design defaults when constructed, and writes back
 * either the two computed values or the whole set. restoreAll begins with restoreComputed, so both
 * paths restore the design impedance and the resonator inductance the same way.
 */
#include "crystals/offereddefaults.h"

namespace filter {

// The whole FilterSpec is copied, but restoreAll writes back only the members it lists.
OfferedDefaults::OfferedDefaults(const DesignContext& ctx)
    : spec_(ctx.model.spec[0]),
      resonatorL_(ctx.synthesis.resonatorL),
      inductorQu_(ctx.synthesis.inductorQu),
      xtalUseDefaults_(ctx.model.xtalUseDefaults),
      dishalR0v3_(ctx.model.dishalR0v3),
      dishalBandwidth_(ctx.model.dishalBandwidth) {}

void OfferedDefaults::restoreComputed(DesignContext& ctx) const {
    ctx.model.spec[0].designImpedance = spec_.designImpedance;
    ctx.synthesis.resonatorL = resonatorL_;
}

void OfferedDefaults::restoreAll(DesignContext& ctx) const {
    restoreComputed(ctx);
    FilterSpec& s = ctx.model.spec[0];
    // The crystal set stays: it was chosen in its own dialog, which offers
    // it again.
    for (auto member : {&FilterSpec::edge1, &FilterSpec::edge2, &FilterSpec::edge3,
                        &FilterSpec::edge4, &FilterSpec::filterOrder, &FilterSpec::passbandRipple,
                        &FilterSpec::designFrequency, &FilterSpec::designBandwidth,
                        &FilterSpec::inputImpedance, &FilterSpec::outputImpedance})
        s.*member = spec_.*member;
    ctx.synthesis.inductorQu = inductorQu_;
    ctx.model.xtalUseDefaults = xtalUseDefaults_;
    ctx.model.dishalR0v3 = dishalR0v3_;
    ctx.model.dishalBandwidth = dishalBandwidth_;
}

}  // namespace filter
