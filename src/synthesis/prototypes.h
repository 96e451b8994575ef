// Closed-form low-pass prototypes: Butterworth and Chebyshev element values
// g1..gN for equal, unequal and single terminations, the order estimate and
// the stopband attenuation the order reaches.  The prototype is normalized
// to a passband edge of 1 rad/s at the passband attenuation Apass and to
// 1 ohm.
//
// Both read from the current slot filterOrder (0: estimate), passbandRipple,
// stopbandAttenuation, inputImpedance, outputImpedance, and the normalized
// stopband frequency Ws from the model's omega; they write the order (when
// estimated), the stopband attenuation reached, and the prototype work state
// `work`.  A specification the prototype cannot serve is refused
// with a "WARNING" box and the function returns false (the caller abandons
// the design); true means the prototype is ready for the realization.
#pragma once

#include "model/circuitmodel.h"
#include "synthesis/synthesisstate.h"
#include "ui/helpline.h"
#include "ui/userseams.h"

namespace filter {

bool butterworthproto(CircuitModel& model, SynthesisState& work, MessageBoxSeam& messages);

// Even orders explain the minimum termination ratio in the help line (when
// a help line is given) and, where the entered terminations are closer than
// that minimum, move the input impedance to meet it.
bool chebyshevproto(CircuitModel& model, SynthesisState& work, MessageBoxSeam& messages,
                    HelpLineSeam* helpLine = nullptr);

// The minimum termination ratio sqrt(Zlarger/Zsmaller) of an even-order
// Chebyshev ladder with passband reflection magnitude rho: the ratio the
// ladder has at DC, where the response sits at the bottom of a ripple.
double chebyshevMinimumRatio(double rho);

}  // namespace filter
