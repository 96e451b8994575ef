#include "crystals/clrealize.h"

#include <charconv>
#include <cmath>

#include "model/valuetext.h"
#include "synthesis/realize.h"

namespace filter {

namespace {

bool tunedKind(const std::string& kind) {
    const CouplingKindRow* row = couplingKindRow(kind);
    return row && row->tuned;
}

bool inductive(const std::string& kind) { return kind == "UL" || kind == "TL"; }

// The fewest crystals a kind can be built with: the "TC" reference sums the
// first two coupling capacitors, "TL" tunes against the first coupling coil.
int fewestCrystals(const std::string& kind) {
    if (kind == "TC") return 3;
    if (kind == "TL") return 2;
    return 1;
}

double centre(const CrystalValues& c) { return 1 / std::sqrt(c.ls * c.cs); }

// The coupling element between crystals i and i+1, i = 1 .. N-1: a
// capacitance for the capacitor kinds, an inductance for the others.
std::array<double, 17> couplingElements(const ClassicLadderSpec& s, double w0) {
    std::array<double, 17> e{};
    for (int i = 1; i <= s.order - 1; ++i) {
        const double k = s.coupling[static_cast<std::size_t>(i)];
        e[static_cast<std::size_t>(i)] = inductive(s.kind) ? k * s.bandwidth * s.crystal.ls / w0
                                                           : w0 * s.crystal.cs / (k * s.bandwidth);
    }
    return e;
}

// The tuning capacitor of each crystal 1 .. N, 0 where it stays plain.
std::array<double, 17> tuningCapacitors(const ClassicLadderSpec& s, double w0) {
    std::array<double, 17> t{};
    const int n = s.order;
    if (n < fewestCrystals(s.kind)) return t;
    const std::array<double, 17> e = couplingElements(s, w0);
    auto at = [&t](int i) -> double& { return t[static_cast<std::size_t>(i)]; };
    auto el = [&e](int i) { return e[static_cast<std::size_t>(i)]; };
    if (s.kind == "TC") {
        const double x = 1 / (1 / el(1) + 1 / el(2));
        const double first = 1 / (1 / x - 1 / el(1));
        if (first > 0) at(1) = first;
        for (int i = 2; i <= n - 1; ++i) {
            const double d = 1 / x - 1 / el(i - 1) - 1 / el(i);
            // Meshes that reach x or nearly so keep the crystal plain: in a
            // symmetric ladder d of crystals 2 and N-1 is 0 up to rounding.
            if (d > 0 && 1 / d < 1000 * x) at(i) = 1 / d;
        }
        const double last = 1 / (1 / x - 1 / el(n - 1));
        if (last > 0) at(n) = last;
    } else if (s.kind == "TL") {
        const double w2 = w0 * w0;
        at(1) = 1 / (w2 * el(1));
        for (int i = 2; i <= n - 1; ++i) at(i) = 1 / (w2 * (el(i - 1) + el(i)));
        at(n) = 1 / (w2 * el(n - 1));
    }
    return t;
}

// The capacitive tap that matches termination z across an end crystal whose
// tuning capacitor c it replaces.  With n = sqrt(R / z), the divider of Ca
// and C = n c, resonated by L, presents toward the crystal, at w0, exactly R
// in series with c: for n > 1 the termination sits across Ca = n (n - 1) c
// and L = 1 / ((n - 1) w0^2 c) is across the crystal side; for n < 1 the
// coil L = 1 / ((1 - n) n w0^2 c) is across the termination and Ca = (1 - n) c
// across the crystal side.  57 has its Ca side toward the source, 58 toward
// the load, so an output match uses the mirror image of an input match.
DipoleRecord tapMatch(double r, double z, double c, double w0, double qu, bool input) {
    const double n = std::sqrt(r / z);
    DipoleRecord d;
    if (n > 1) {
        d.dipoleTypeCode = static_cast<int16_t>(input ? dtShuntCapTapInput : dtShuntCapTapOutput);
        d.dipoleCa = n * (n - 1) * c;
        d.dipoleL = 1 / ((n - 1) * w0 * w0 * c);
    } else {
        d.dipoleTypeCode = static_cast<int16_t>(input ? dtShuntCapTapOutput : dtShuntCapTapInput);
        d.dipoleCa = (1 - n) * c;
        d.dipoleL = 1 / ((1 - n) * n * w0 * w0 * c);
    }
    d.dipoleC = n * c;
    d.dipoleQ = qu;
    return d;
}

// Two decimals, whatever the locale.
std::string twoDecimals(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return std::string(buf, res.ptr);
}

}  // namespace

double narrowestBandwidth(const CrystalValues& c, int order) { return 2 * order * c.fs / c.q; }

double sourceEndImpedance(const ClassicLadderSpec& s) { return s.crystal.ls * s.bandwidth / s.q1; }

double loadEndImpedance(const ClassicLadderSpec& s) {
    return s.crystal.ls * s.bandwidth / (s.qn > 0 ? s.qn : s.q1);
}

bool endMatched(double r, double termination) {
    // The coupling prompt offers R as formatValue shows it: above 1 Mohm
    // its text keeps whole ohms only, rounded, and may read back one ohm
    // above R's whole part.  Kept as offered, it is R all the same.
    return std::floor(r) != std::floor(termination) && termination != parseValue(formatValue(r));
}

bool inputMatched(const ClassicLadderSpec& s) {
    return tunedKind(s.kind) && endMatched(sourceEndImpedance(s), s.zin);
}

bool outputMatched(const ClassicLadderSpec& s) {
    return tunedKind(s.kind) && endMatched(loadEndImpedance(s), s.zout);
}

std::vector<std::string> ladderRefusals(const ClassicLadderSpec& s) {
    std::vector<std::string> lines;
    const int n = s.order;
    const int fewest = fewestCrystals(s.kind);
    if (n < fewest)
        return {"Order >= " + std::to_string(fewest) + " for " + s.kind + " coupling"};
    const std::string whole = plainNumberText(std::floor(sourceEndImpedance(s))) + " ohms";
    const std::string wholeLoad = plainNumberText(std::floor(loadEndImpedance(s))) + " ohms";
    const bool in = inputMatched(s), out = outputMatched(s);
    if (2 * n + 2 > kMaxPositions)
        return {"Order <= " + std::to_string((kMaxPositions - 2) / 2)};
    // An output match takes two more positions.
    if (out && 2 * n + 4 > kMaxPositions)
        lines.push_back("Zout = " + wholeLoad + " (no output match) when Order = " +
                        std::to_string(n));
    // A match takes over the tuning capacitor of its end crystal.
    const std::array<double, 17> t = tuningCapacitors(s, centre(s.crystal));
    if (in && !(t[1] > 0))
        lines.push_back("Zin = " + whole + ": the first crystal has no tuning capacitor to match");
    if (out && !(t[static_cast<std::size_t>(n)] > 0))
        lines.push_back("Zout = " + wholeLoad + ": the last crystal has no tuning capacitor to match");
    return lines;
}

ClassicLadder buildClassicLadder(const ClassicLadderSpec& s) {
    ClassicLadder lad;
    const int n = s.order;
    const double w0 = centre(s.crystal);
    const double r = sourceEndImpedance(s), rLoad = loadEndImpedance(s);
    lad.w0 = w0;
    lad.r = r;
    lad.rLoad = rLoad;
    const bool tuned = tunedKind(s.kind);
    const std::array<double, 17> e = couplingElements(s, w0);
    const std::array<double, 17> t = tuningCapacitors(s, w0);
    auto place = [&lad](int position, int code) -> DipoleRecord& {
        DipoleRecord& d = lad.at[static_cast<std::size_t>(position)];
        d = DipoleRecord();
        d.dipoleTypeCode = static_cast<int16_t>(code);
        return d;
    };

    place(1, dtSeriesR).dipoleR = tuned ? s.zin : r;
    place(2, dtShuntOpen);
    for (int i = 1; i <= n; ++i) {
        const double c = t[static_cast<std::size_t>(i)];
        DipoleRecord& x = place(2 * i + 1, c > 0 ? dtSeriesCrystalSerC : dtSeriesCrystal);
        x.dipoleC = c;
        x.dipoleLs = s.crystal.ls;
        x.dipoleCs = s.crystal.cs;
        x.dipoleCp = s.crystal.cp;
        x.dipoleRs = s.crystal.rs;
        x.dipoleQx = s.crystal.q;
        if (i == n) break;
        const double v = e[static_cast<std::size_t>(i)];
        if (inductive(s.kind)) {
            DipoleRecord& l = place(2 * i + 2, dtShuntL);
            l.dipoleL = v;
            l.dipoleQ = s.couplingQu;
        } else {
            place(2 * i + 2, dtShuntC).dipoleC = v;
        }
    }
    const int load = 2 * n + 2;
    place(load, dtShuntR).dipoleR = rLoad;
    lad.count = load;

    lad.inputMatched = inputMatched(s);
    lad.outputMatched = outputMatched(s);
    if (lad.inputMatched) {
        lad.at[2] = tapMatch(r, s.zin, t[1], w0, s.matchQu, true);
        DipoleRecord& first = lad.at[3];  // the crystal without its tuning capacitor
        first.dipoleTypeCode = dtSeriesCrystal;
        first.dipoleC = 0;
    }
    if (lad.outputMatched) {
        lad.at[static_cast<std::size_t>(load)] =
            tapMatch(rLoad, s.zout, t[static_cast<std::size_t>(n)], w0, s.matchQu, false);
        DipoleRecord& last = lad.at[static_cast<std::size_t>(load - 1)];
        last.dipoleTypeCode = dtSeriesCrystal;
        last.dipoleC = 0;
        place(load + 1, dtSeriesShort);
        place(load + 2, dtShuntR).dipoleR = s.zout;
        lad.count = load + 2;
    }
    return lad;
}

Realized CLnormal(DesignContext& ctx, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    SynthesisState& syn = ctx.synthesis;
    FilterSpec& s = m.cur();
    auto abandon = [&hooks](Realized end) {
        if (hooks.newFilter) hooks.newFilter();
        return end;
    };

    ClassicLadderSpec spec;
    spec.order = s.filterOrder.toInt();
    spec.bandwidth = s.designBandwidth.toDouble();
    spec.crystal = crystalSet(m);
    spec.q1 = syn.q1;
    spec.qn = syn.qn;
    spec.coupling = m.xtalCoupling;

    // The crystals' unloaded Q must be at least 2N times the filter's own
    // Q, Fs / BW; below that their loss eats the passband.
    const double narrowest = narrowestBandwidth(spec.crystal, spec.order);
    if (spec.bandwidth / kTwoPi * spec.crystal.q / spec.crystal.fs < 2 * spec.order) {
        ctx.box.show("WARNING",
                     "The Q of the crystals is insufficient for the specifed bandwidth.\n"
                     "Use a lower bandwidth or higher frequency crystal.\n"
                     "The narrowest bandwidth obtainable for this crystal is " +
                         twoDecimals(narrowest) + "Hz",
                     Buttons::Ok, BoxIcon::Warning);
        return abandon(Realized::Refused);
    }
    const double w0 = centre(spec.crystal);
    s.designFrequency = w0;
    s.designImpedance = sourceEndImpedance(spec);

    const CouplingKindRow* offered = couplingKindRow(m.selectedCoupling);
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = offered ? offered->picture : 23;
    const CouplingRule rule = [spec](const std::string& kind, double zin, double zout) {
        ClassicLadderSpec choice = spec;
        choice.kind = kind;
        choice.zin = zin;
        choice.zout = zout;
        return ladderRefusals(choice);
    };
    if (!getZ(ctx, rule, loadEndImpedance(spec))) return abandon(Realized::Cancelled);
    spec.kind = m.selectedCoupling;
    spec.zin = s.inputImpedance.toDouble();
    spec.zout = s.outputImpedance.toDouble();

    // An abandoned Qu prompt leaves the Qu that stood.
    if (spec.kind == "UL") getQu(ctx, syn.inductorQu);
    spec.couplingQu = syn.inductorQu;
    if (inputMatched(spec) || outputMatched(spec)) getQu(ctx, syn.inductorQu);
    spec.matchQu = syn.inductorQu;

    const ClassicLadder ladder = buildClassicLadder(spec);
    const int slot = m.currentFilter;
    for (int p = 1; p <= ladder.count; ++p) m.dipole(slot, p) = ladder.at[static_cast<std::size_t>(p)];
    clearPositions(m, slot, ladder.count + 1);
    s.dipoleCount = ladder.count;
    s.edge1 = w0 / 2;
    s.edge4 = 2 * w0;
    if (!keptWithinLimits(ctx, hooks)) return Realized::Refused;
    m.designSaved = false;
    if (hooks.drawSchematic) hooks.drawSchematic();
    return Realized::Drawn;
}

}  // namespace filter
