// The ladder of slot 0 simulated by ngspice with ideal elements (Q values
// are not modelled): the truth a synthesis is checked against, free of the
// minimum losses the analysis engine gives lossless parts (spicenetlist.h
// writes those).
#pragma once

#include <complex>
#include <string>
#include <vector>

#include "model/circuitmodel.h"

namespace filter::testing {

// The netlist, driven by a 1 V AC source at "in", writing the load voltage
// at each frequency (Hz) to dataFile followed by the frequency's index.
// The shunt transformer codes are ideal transformers.  Throws for a
// dipole code it has no ideal network for.
std::string idealNetlist(const CircuitModel& m, const std::vector<double>& hz, const std::string& dataFile);

// The load voltage over the source voltage at each frequency (Hz); empty
// when ngspice did not run.
std::vector<std::complex<double>> simulateIdeal(const CircuitModel& m, const std::vector<double>& hz);

}  // namespace filter::testing
