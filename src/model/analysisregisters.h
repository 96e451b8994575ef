// The registers of the network analysis: the impedance and admittance of the
// dipole evaluated last, and the accumulators and results of a ladder sweep.
// A sweep leaves every result here; the caller reads them right after it.
#pragma once

namespace filter {

struct AnalysisRegisters {
    // The dipole evaluated last: Z = zR + j zX (ohm), Y = yG + j yB (S).
    double zR = 0, zX = 0;
    double yG = 0, yB = 0;
    // Squared magnitude used by the latest impedance/admittance inversion.
    double magSquared = 0;

    // Accumulated impedance of everything walked so far, and its admittance.
    double accR = 0, accX = 0;
    double accG = 0, accB = 0;
    // Magnitude of the accumulated impedance after the latest series step
    // (after a transfer sweep: the output impedance).
    double accZ = 0;
    // Magnitude of the impedance of position 1 (the source resistor).
    double sourceR = 0;
    // Magnitude of the latest shunt arm, and the accumulated impedance plus
    // that arm (resistance, reactance, magnitude).
    double shuntZ = 0;
    double sumR = 0, sumX = 0, sumZ = 0;
    // Load voltage over the open-circuit source voltage, and its angle in
    // radians (a sum of principal-value arctangents, not unwrapped).
    double transfer = 1;
    double phase = 0;
    // Impedance scale of the transformer dipole evaluated last (1 otherwise).
    double turnsRatio = 1;
};

}  // namespace filter
