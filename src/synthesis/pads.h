// Resistive Pi and T attenuator pads between a source impedance Zin and a
// load impedance Zout.  Two different impedances impose a minimum
// attenuation; the design finds it in steps of 0.01 dB and lets the user
// choose any attenuation at or above it.  The pad is built in slot 0:
//
//   position  T pad                 Pi pad
//   1         source R = Zin        source R = Zin
//   2         open                  shunt R2 at the input
//   3         series R3             series R3
//   4         shunt R4              shunt R4 at the output
//   5         series R5             short
//   6         load R = Zout         load R = Zout
#pragma once

#include "model/circuitmodel.h"
#include "ui/helpline.h"
#include "ui/prompt.h"
#include "ui/userseams.h"

namespace filter {

enum class PadKind { Pi, T };

// The arm resistors of a pad at the voltage ratio K = 10^(A/20).  A T pad
// uses r3, r4, r5, a Pi pad r2, r3, r4.
struct PadResistors {
    double r2 = 0, r3 = 0, r4 = 0, r5 = 0;
};
PadResistors padResistors(PadKind kind, double zin, double zout, double k);

// The least attenuation (dB) of a resistive pad between zin and zout:
// 20 log10(sqrt(rho) + sqrt(rho - 1)), rho = Zlarger/Zsmaller.
double padMinimumAttenuation(double zin, double zout);

// The menu command: help line, impedance prompt, minimum search,
// attenuation prompt and the pad in slot 0.  Returns false when the
// impedance prompt was cancelled (nothing changed) or the pad was refused
// (the caller abandons it); true when the pad was built and the schematic
// is to be drawn.
bool attenuatorPad(CircuitModel& model, PadKind kind, PromptSeam& prompts,
                   MessageBoxSeam& messages, HelpLineSeam* helpLine = nullptr);

// The impedance prompt: rows "Zin =" and "Zout =" offering the previous
// pad's impedances (50 at the first pad).  Impedances that are not above 0,
// or lie outside 1 micro-ohm to 1 Gohm, are refused and asked again.
// Returns false when cancelled.
bool getpad(CircuitModel& model, PromptSeam& prompts, MessageBoxSeam& messages, int picture);

// The attenuation prompt: offers the minimum held in padAttenuation and
// leaves the chosen attenuation there; a value below the minimum is refused
// and asked again; a cancel keeps the minimum.
void getattn(CircuitModel& model, PromptSeam& prompts, MessageBoxSeam& messages, int picture);

// Searches the minimum attenuation, asks for the attenuation and builds the
// pad in slot 0 from padInputImpedance and padOutputImpedance.  An
// attenuation at which an arm resistor leaves 1 micro-ohm to 1 Gohm (or is
// not finite) is refused with a "WARNING": false, and the pad is not kept.
bool designPad(CircuitModel& model, PadKind kind, PromptSeam& prompts, MessageBoxSeam& messages,
               int picture);

}  // namespace filter
