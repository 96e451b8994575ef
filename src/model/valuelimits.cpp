/*
 * Returns the value ranges as the user reads them; the text is written out by hand, so it changes
 * only when the range constants do.
 */
#include "model/valuelimits.h"

namespace filter {

std::string valueLimitsText() {
    return "The program designs and shows frequencies from 1 mHz to 100 GHz, impedances from "
           "1 micro-ohm to 1 Gohm, resistors from 1E-12 to 1E+15 ohm, inductors and capacitors from 1E-15 to "
           "1E+06 H or F, the Q of a lossy inductor from 1E-03 to 1E+09 and attenuations up to 1E+06 db.";
}

}  // namespace filter
