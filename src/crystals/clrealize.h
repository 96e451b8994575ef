// The classic crystal-ladder realization: N identical crystals in the series
// arms of a ladder, joined by shunt coupling capacitors or inductors, with
// the source and load resistors at the ends.
//
//   position  1        2        2i+1 (i=1..N)   2i+2 (i=1..N-1)    2N+2     2N+3    2N+4
//             R / Zin  open     crystal          C or L coupling    load R   short   Zout
//                      / match  (+ tuning C)                        / match  (only with an output match)
//
// The crystals resonate at w0 = 1/sqrt(Ls Cs) and the band is BW wide.  The
// end loading q1 is the loaded Q of the source end mesh times BW/w0, so the
// source end sees R = w0 Ls / (q1 w0 / BW) = Ls BW / q1, and the load end,
// loaded to qn = g(N) g(N+1), sees Ls BW / qn (the same R where the
// prototype is symmetric; a tabled prototype's qn is up to 17 times q1).  Two series resonators are coupled
// by Cs / C through a shunt capacitor C and by L / Ls through a shunt
// inductor L; the normalized coupling k(i) is that times w0/BW, which gives
// the capacitor w0 Cs / (k BW) and the inductor k BW Ls / w0 (the coupled-
// resonator relations of Dishal, Proc. IRE, 1951).
//
// The four coupling kinds (CouplingKind):
// - "UC", "UL": plain crystals, capacitor or inductor coupling, each end
//   terminated for its own loading.
// - "TC": capacitor coupling; each crystal gets a series tuning capacitor t
//   chosen so that t in series with the coupling capacitors beside it equals
//   x, the series value of the first two coupling capacitors, so that every
//   mesh resonates at the same frequency.  A crystal whose meshes already
//   reach x, or would need a t above 1000 x, stays plain.
// - "TL": inductor coupling; each crystal gets the series capacitor that
//   resonates at w0 with the coupling inductance beside it.
// The tuned kinds are driven from Zin.  An end whose termination differs from
// its R in its whole ohms is matched by a capacitive tap (type 57 or 58) of
// ratio n = sqrt(R / Z), which takes over that end crystal's tuning capacitor.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lcdesign/lcdesign.h"
#include "lcdesign/specprompts.h"
#include "model/crystalvalues.h"

namespace filter {

// Everything a classic crystal ladder is built from.
struct ClassicLadderSpec {
    int order = 0;                     // N, the number of crystals
    double bandwidth = 0;              // BW, rad/s
    CrystalValues crystal;             // the crystal set
    double q1 = 0;                     // normalized loading of the source end
    double qn = 0;                     // of the load end; 0: as the source end
    std::array<double, 17> coupling{}; // k(1) .. k(N-1)
    std::string kind;                  // "UC", "UL", "TC" or "TL"
    double zin = 0, zout = 0;          // terminations, used by the tuned kinds
    double couplingQu = 0;             // Q of the coupling inductors; 0 lossless
    double matchQu = 0;                // Q of the match inductors; 0 lossless
};

struct ClassicLadder {
    double w0 = 0;      // rad/s
    double r = 0;       // design impedance, ohm: the source end's R
    double rLoad = 0;   // the load end's R, ohm
    int count = 0;      // positions in use; the last is the load
    bool inputMatched = false, outputMatched = false;
    std::array<DipoleRecord, kMaxPositions + 1> at{};  // positions 1 .. count
};

// The narrowest 3 dB bandwidth (Hz) N crystals of this Q can give: 2 N Fs / Q.
double narrowestBandwidth(const CrystalValues& crystal, int order);

// The R each end of the ladder is loaded by: Ls BW / q1 at the source and
// Ls BW / qn at the load.
double sourceEndImpedance(const ClassicLadderSpec& spec);
double loadEndImpedance(const ClassicLadderSpec& spec);

// An end is matched when its termination differs from its R in its whole
// ohms and is not R as the coupling prompt offers it (formatValue of R,
// read back).
bool endMatched(double r, double termination);

// Whether a tuned ladder of this kind and these terminations matches its
// input and its output end.
bool inputMatched(const ClassicLadderSpec& spec);
bool outputMatched(const ClassicLadderSpec& spec);

// The reasons the ladder cannot be built (lines under "The following must
// be true"), empty when it can: "TC" needs 3 crystals, "TL" 2; the
// positions must fit the slot; a matched end needs the tuning capacitor of
// its crystal, which the match takes over.
std::vector<std::string> ladderRefusals(const ClassicLadderSpec& spec);

// The ladder of a spec that ladderRefusals accepts.
ClassicLadder buildClassicLadder(const ClassicLadderSpec& spec);

// The realization of a classic crystal ladder in the current slot, from its
// order, bandwidth, the crystal set, synthesis.q1, synthesis.qn and
// model.xtalCoupling:
// 1. a bandwidth the crystals' Q cannot give is refused with a "WARNING"
//    (the narrowest bandwidth in Hz) and the workspace is reset;
// 2. designFrequency = w0 and designImpedance = R of the source end;
// 3. the coupling and termination prompt (getZ, Zout offered as the load
//    end's R) on the picture of the
//    coupling kind offered, then the Qu prompt for "UL" and once for the
//    matches of a tuned kind; the "TL" coupling inductors keep the Qu that
//    stood before;
// 4. the ladder, edge1 = w0/2, edge4 = 2 w0; designSaved cleared; the
//    schematic drawn.
// Says whether the ladder was drawn, or the design abandoned
// (hooks.newFilter has run) because the prompt was cancelled or the ladder
// refused.
Realized CLnormal(DesignContext& ctx, LcDesignHooks& hooks);

}  // namespace filter
