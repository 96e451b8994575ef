// What a finished design shows the user: its parts list and parameter
// lines must carry no "inf" or "nan", no value disguised as "0." with a unit
// letter, and no number wider than its field.
#pragma once

#include "model/circuitmodel.h"

namespace filter::testing {

// Prints the parts list and the parameter lines of slot 0 and checks each
// line (gtest failures name the line).
void expectShownTextsSound(CircuitModel& m);

}  // namespace filter::testing
