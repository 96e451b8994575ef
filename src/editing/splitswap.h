// EDIT commands that rework the ladder around the selected dipole: a coil
// or capacitor split into two equal halves, a series capacitor between two
// tanks turned into a T, the dipoles on both sides of a placeholder
// swapped, and an amplitude equalizer put in a placeholder near the load.
#pragma once

#include "editing/editframe.h"

namespace filter {

// "Split component": a series or shunt L or C becomes two halves with a
// placeholder between them (two series halves in series, two shunt halves
// in parallel), so that a transformer can later go between them.
void split_Click(EditContext& ctx);

// "Split Capacitor": the series capacitor C0 between two shunt tanks becomes
// a T of Cs, Cx, Cs for an entered Cs; the tanks give up the capacitance the
// T adds at each side.  Cs must lie between 2 C0 and 2 C0 + the smaller tank
// capacitance, so that Cx and both tanks stay positive.
void splitC_Click(EditContext& ctx);

// The shunt capacitance and the capacitance each tank gives up for a T of
// series value cs replacing a series capacitor c0: the T of cs, cx, cs
// equals a Pi of cg, c0, cg with cx = cs (cs - 2 c0) / c0 and cg = cs - 2 c0.
struct CapacitorT {
    double cx;
    double cg;
};
CapacitorT capacitorT(double c0, double cs);

// "Swap Components": the whole dipoles on the two sides of a placeholder
// change places; the source and the load stay where they are.
void swap_Click(EditContext& ctx);

// "Equalize Amplitude": the placeholder becomes an equalizer network (an LC
// with R for low- and high-pass designs, the two-tank form for band
// designs) and its values are asked for.
void equamp_Click(EditContext& ctx);

}  // namespace filter
