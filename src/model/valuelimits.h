// The ranges of values within which the program designs, shows and
// analyses a circuit.  A design command that computes a value outside them
// (a part that is not finite or beyond its range, a frequency or impedance
// the windows cannot show) keeps no design.
#pragma once

#include <string>

namespace filter {

struct ValueRange {
    double low, high;
    // NaN is in no range.
    bool holds(double v) const { return v >= low && v <= high; }
};

// Frequencies in Hz: 1 mHz to 100 GHz.
inline constexpr ValueRange kFrequencyRange{1e-3, 100e9};
// Terminations and impedances in ohm: 1 micro-ohm to 1 gigohm.
inline constexpr ValueRange kImpedanceRange{1e-6, 1e9};
// Resistors in ohm: 1E-12 to 1E+15, wider than the terminations, since an
// attenuator pad near its least loss has an arm near open or short.
inline constexpr ValueRange kResistorRange{1e-12, 1e15};
// Inductors in henry and capacitors in farad: 1E-15 to 1E+06, so that the
// parts list shows each one with its digits (1 fF is ".001p").
inline constexpr ValueRange kReactanceRange{1e-15, 1e6};
// The unloaded Q of a lossy inductor (0 or less: lossless): 1E-03 to 1E+09.
inline constexpr ValueRange kInductorQRange{1e-3, 1e9};
// Attenuations in dB (Apass, Astop, a pad's loss): 0 to 1E+06.
inline constexpr ValueRange kAttenuationRange{0, 1e6};

// The values of a crystal set (model/crystalvalues.h): the holder and
// motional capacitances Cp and Cs in farad, 1E-17 (the least the parts list
// shows with a digit) to 1E-06; the motional inductance Ls as inductors;
// the motional resistance Rs as impedances; Fs and Fp as frequencies; the
// Q as an inductor's; the bandwidth Fs / Q in Hz, 1E-12 to 1E+14, as those
// ranges of Fs and Q give it.
inline constexpr ValueRange kCrystalCapacitanceRange{1e-17, 1e-6};
inline constexpr ValueRange kCrystalBandwidthRange{1e-12, 1e14};

// The ranges as the user reads them.
std::string valueLimitsText();

}  // namespace filter
