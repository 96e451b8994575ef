// The ladder evaluator: a filter slot compiled once into a compact ladder
// (type code and element values per position, nothing looked up per point)
// and evaluated at one frequency into a result, without touching the
// model's analysis registers and without asking the user anything.
//
// It computes what the two sweeps compute (sweep.h), to the last few bits;
// the sweeps run the same walks first and fall back to their step-by-step
// walk with the "ANALYSIS ERROR" box only at a point where a step fails.
// The plots, time responses and statistical passes sweep it through a
// LadderSweep (sweep.h), which compiles the slot once per curve.
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <optional>

#include "model/analysisregisters.h"
#include "model/circuitmodel.h"

namespace filter {

// How a walk evaluates a position: the plain two-terminal networks that
// make up most ladders by their formulas written out, every other code by
// the networks of the impedance routine (TwoPort: one that also acts on the
// impedance walked so far).  A plain kind is given only where its values are
// finite and of sizes (1e-30 to 1e30) at which none of its steps can divide
// by zero or overflow at a frequency of such a size.
enum class PlainKind : std::uint8_t { Network, TwoPort, None, R, L, SeriesC, ShuntC, LC, Tank, Short, Open };

// The plain kind of a record (None for a code that names no network).
PlainKind plainKindOf(const DipoleRecord& d);

// The element values of one position, as the networks read them.
// (No initializers: a compiled ladder sets the positions it walks.)
struct CompiledDipole {
    int dipoleTypeCode;
    PlainKind kind;
    double dipoleR, dipoleC, dipoleCa, dipoleL, dipoleQ, dipoleK;
    double dipoleLa, dipoleQa;
    double dipoleLs, dipoleCs, dipoleCp, dipoleRs;
};

// One arm of a plain ladder as a formula in w and 1/w with the element values
// folded into its coefficients (so that the frequency loop divides only by w
// and where an arm's impedance has to be inverted):
//   series L C branch, Z: z = (c0 + w c1) + j (w c2 - c3 / w)
//   series resistor or open, ZR: z = c0; coil, ZL: z = (c0 + w c1) + j w c2;
//   capacitor, ZC: z = c0 - j c3 / w
//   series tank, TankZ: y = (c0 + c1 / w) + j (w c2 - c3 / w), z = 1 / y
//   shunt tank, Y:      y = (c0 + c1 / w) + j (w c2 - c3 / w), a
//                       susceptance of exactly 0 taken as c5
//   shunt resistor, YR: y = c0; capacitor, YC: y = c0 + j w c2;
//   coil, YL: y = (c1 / w + c4 / w^2) - j c3 / w
//   shunt series-LC, LcY: z as for Z, y = 1 / z
//   shunt open, Open:   z = 1e12 (divides the voltage; passes no current)
// `absZ` is the frequency-independent |z| of a resistor or an open, else 0.
struct LeanArm {
    enum Form : std::uint8_t { Skip, Z, ZR, ZL, ZC, TankZ, Y, YR, YC, YL, LcY, Open };
    Form form = Skip;
    double c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
    double absZ = 0;
};

// The ladders whose two walks take every pair in one step, made of
// resistors, coils, capacitors, series L C branches and tanks of positive
// values (and shorts and opens) at an even count: the arms in pairs,
// series[i] at position 2i + 1 and shunt[i] at 2i + 2, shorts in series
// positions dropped.  `usable` is false for every other ladder.  The
// formulas leave out the minimum loss of a lossless coil in a shunt arm
// where it cannot show, which holds at wMin and above.
struct LeanLadder {
    bool usable = false;
    int pairs = 0;
    double wMin = 0;
    std::array<LeanArm, kMaxPositions / 2> series, shunt;
};

struct CompiledLadder {
    int slot = 0;
    int count = 0;  // dipoleCount: the last position is the load
    // False when the slot cannot be walked without a failure that the
    // sweeps report before any network is evaluated: a slot out of range or
    // positions beyond the 32 a slot holds.  Such a ladder evaluates to a
    // failed result.
    bool walkable = false;
    // The holder capacitance of the crystal set of the filter worked on,
    // which the tapped crystal reads; false when no filter is current.
    bool holderValid = false;
    double holderCp = 0;
    // Positions 1..count, and count + 1 when the count is odd (the
    // transfer walk evaluates a shunt position after every series one).
    // Positions beyond those are not set.
    std::array<CompiledDipole, kMaxPositions + 1> dipoles;
    LeanLadder lean;
};

// Whether a compiled ladder keeps the unloaded Q of its coils (dipoleQ and
// dipoleQa as stored) or takes every coil as lossless: the figures of a
// design describe its ladder without the losses of its parts.
enum class CoilLosses { Kept, Dropped };

// Copies what the networks of `slot` read from the model.
CompiledLadder compileLadder(const CircuitModel& model, int slot, CoilLosses losses = CoilLosses::Kept);

// The ladder at one angular frequency, as the sweeps define the values.
struct LadderResponse {
    // False when a step divided by zero, overflowed or had no defined
    // result (the sweeps show the error box for such a point); the values
    // are then meaningless.
    bool ok = false;
    double transfer = 1;     // |load voltage| / open-circuit source voltage
    double phase = 0;        // radians, a sum of principal-value angles
    double sourceR = 0;      // |impedance of position 1|
    double loadZ = 0;        // |impedance of the last position|
    double outputZ = 0;      // |output impedance| seen from the load's terminals
    std::complex<double> inputZ;  // seen from the source resistor
    // Power delivered to the load over the power available from the source.
    double powerGain() const { return 4 * transfer * transfer * sourceR / loadZ; }
};

LadderResponse evaluateLadder(const CompiledLadder& ladder, double omega);

// The loss (dB) of a ladder at one angular frequency as powerGain() counts
// it, by a walk from the load in extended precision that keeps no floor on
// the transfer (the sweeps hold it at 1e-12 and above, which stops their
// loss some 240 dB down, less the ratio of the terminations): for the
// depths of a stopband.  Each position is evaluated as the walks evaluate
// it.  Nothing for a ladder that cannot be walked so (a two-port, a
// position without a network, the load in a series place) or where a
// position cannot be evaluated.
std::optional<double> unflooredLoss(const CompiledLadder& ladder, double omega);

namespace detail {

// The two walks of the sweeps into a full set of registers, as the sweeps
// leave them; false when a step failed.  `r` holds the registers as they
// were before the walk: the values a walk does not reset are carried over.
// On a compiled ladder, or on the records of a slot of the model as they
// stand (the sweeps, which are called once per point).
bool walkTransfer(const CompiledLadder& ladder, double omega, AnalysisRegisters& r);
bool walkInput(const CompiledLadder& ladder, double omega, AnalysisRegisters& r);
bool walkTransfer(const CircuitModel& model, int slot, double omega, AnalysisRegisters& r);
bool walkInput(const CircuitModel& model, int slot, double omega, AnalysisRegisters& r);

// The two walks on a plain ladder, giving only their results: the transfer,
// phase, source, load and output impedances (inputZ untouched), or the
// input impedance.  False where the ladder is not plain, the frequency is
// not one the formulas take (not above 0, outside 1e-30 to 1e30, below
// wMin), or a result is not finite or not defined by the one-step formulas:
// the walks above then decide, and the step-by-step walks after them.
bool leanTransfer(const LeanLadder& ladder, double omega, LadderResponse& out);
bool leanInput(const LeanLadder& ladder, double omega, std::complex<double>& z);

}  // namespace detail

}  // namespace filter
