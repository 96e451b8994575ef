// Elliptic (Cauer) low-pass prototypes: the order from the attenuations,
// the critical frequencies from the nome and theta series, the termination
// mode, the even-order transformations that move the attenuation pole at
// the highest frequency to infinity (type b keeps the DC mismatch and
// adjusts one termination, type c keeps both terminations), the ladder by
// zero shifting, and its realization as dipoles in the current slot.
//
// Reference: R. Saal and E. Ulbrich, "On the design of filters by
// synthesis", IRE Trans. Circuit Theory, 1958 (theta series of the
// critical frequencies, zero-shifting extraction); A. I. Zverev, Handbook
// of Filter Synthesis, ch. 3.
#pragma once

#include <string>

#include "model/circuitmodel.h"
#include "model/userseams.h"
#include "synthesis/helpline.h"

namespace filter {

// The termination dialog of an even-order design: which termination to
// keep, "Zin", "Zout" or "BOTH".
class TerminationSeam {
public:
    virtual ~TerminationSeam() = default;
    virtual std::string chooseTermination(const CircuitModel& model) = 0;
};

// Computes the normalized elliptic prototype of the current slot from its
// passbandRipple, stopbandAttenuation, filterOrder (0: estimate it),
// inputImpedance, outputImpedance, edge1 and the normalized stopband
// frequency Ws in the model's omega.  Writes the order (when estimated),
// the attenuation reached, the adjusted terminations, designImpedance, for
// even low-pass orders the stopband edge reached in edge2, and the element
// values model.synthesis.ellipticC / ellipticL.  An even order asks which
// termination to keep (through `terminations`, when given) after
// explaining the choice in the help line.  A specification it cannot serve
// is refused with a "WARNING" box and the function returns false.
bool ellipticproto(CircuitModel& model, MessageBoxSeam& messages, TerminationSeam* terminations = nullptr,
                   HelpLineSeam* helpLine = nullptr);

// Places the prototype's elements as dipoles of the current slot: shunt-first
// ("Pi", "SPPi") or series-first ("T", "SPT", the dual values), from the
// source or from the load.  An odd order between unequal terminations has
// been synthesized for them by the prototype and is placed as it is.
void ellipticrealize(CircuitModel& model);

}  // namespace filter
