/*
 * Turns a slot of the circuit model into the Text and layout lines of a LineWriter: the parts
 * list, the coil, tap, crystal and tuning lines under it, and the parameter block with capacitance
 * and inductance spreads. printPartsList drives a PartsListPrinter whose run walks the positions,
 * skips placeholders and hands each part line to its own printer, calling the free printCrystal
 * and printTuning. It then sets m.badValueSeen from a scan of the loaded slots.
 * printFilterParameters picks its block through parameterKindOf and ends with computeSpreads. The
 * writer's colour and bold persist between calls, so printers set black again after coloured
 * lines.
 */
#include "schematics/schematictext.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/designtag.h"
#include "model/valuetext.h"

namespace filter {

namespace {

// The text shown where a resonance, centre frequency or spread ratio cannot be computed; it
// carries no unit.
const std::string kNotAvailable = "n/a";

// The type code at a position of a slot; positions outside 1..count hold no
// dipole.
int codeAt(const CircuitModel& m, int slot, int p) {
    // Returning 0 for positions 0 and count+1 lets the neighbour rules of printTuning test the
    // ends of a ladder without reading past it.
    if (p < 1 || p > m.count(slot)) return 0;
    return m.dipole(slot, p).dipoleTypeCode;
}

// Plain decimal text as the list writes numbers: no zero before the
// decimal point (0.5 gives ".5", -0.5 gives "-.5").
std::string plain(double v) {
    std::string s = numberText(v);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

// A C, Ca, L or La that is not positive: the list prints it in red, and
// the analyses refuse a ladder whose list shows one.
bool notPositive(double v) { return !(v > 0); }

// The list of a slot shows such a value.
bool listsValueNotPositive(const CircuitModel& m, int slot) {
    // Checks the same placeholders and part lines as PartsListPrinter::run, so it reports exactly
    // the values printCapacitor and printCoil colour red; a NaN counts, since !(v > 0) holds for
    // it.
    const int n = m.count(slot);
    for (int p = 1; p <= n; ++p) {
        const DipoleRecord& d = m.dipole(slot, p);
        if (dipoleInfo(d.dipoleTypeCode).placeholder) continue;
        for (PartLine line : partLinesOf(d.dipoleTypeCode)) {
            switch (line) {
            case PartLine::C: if (notPositive(d.dipoleC)) return true; break;
            case PartLine::Ca: if (notPositive(d.dipoleCa)) return true; break;
            case PartLine::L: if (notPositive(d.dipoleL)) return true; break;
            case PartLine::La: if (notPositive(d.dipoleLa)) return true; break;
            default: break;
            }
        }
    }
    return false;
}

// The same with one blank for the sign of a number that is not negative.
std::string signedText(double v) {
    const std::string s = plain(v);
    // Example: 3 gives " 3", so printR writes "R 3=..."; -2 keeps "-2" unchanged.
    return s[0] == '-' ? s : " " + s;
}

// Prints the list of one slot; the model is read through it for the whole run and the nano-unit
// flag is fixed when the printer is built.
class PartsListPrinter {
public:
    PartsListPrinter(CircuitModel& m, int slot, LineWriter& out)
        : m_(m), slot_(slot), out_(out), nano_(m.options.nanoUnits) {}

    std::string fv(double x) const { return formatValue(x, nano_); }

    void printR(int p) {
        out_.print("R" + signedText(p) + "=" + fv(m_.dipole(slot_, p).dipoleR));
    }

    void printCapacitor(int p, bool second) {
        const DipoleRecord& d = m_.dipole(slot_, p);
        const double v = second ? d.dipoleCa : d.dipoleC;
        // Red applies to this one line only; black is restored right after, whatever colour the
        // writer held before.
        if (notPositive(v)) out_.colour = colours::red;
        out_.print(std::string(second ? "Ca" : "C") + signedText(p) + "=" + fv(v) + "F");
        out_.colour = colours::black;
    }

    void printCoil(int p, bool second) {
        const DipoleRecord& d = m_.dipole(slot_, p);
        const double v = second ? d.dipoleLa : d.dipoleL;
        const double q = second ? d.dipoleQa : d.dipoleQ;
        const std::string& form = second ? d.coilFormA : d.coilForm;
        const double diameter = second ? d.coilDiameterA : d.coilDiameter;
        const double awg = second ? d.coilAwgA : d.coilAwg;
        const double turns = second ? d.coilTurnsA : d.coilTurns;
        const double length = second ? d.coilLengthA : d.coilLength;

        if (notPositive(v)) out_.colour = colours::red;
        out_.print(std::string(second ? "La" : "L") + signedText(p) + "=" + fv(v) + "Hy");
        out_.colour = colours::black;
        // The Q line appears only for a positive Q, in the colour now in force, black.
        if (q > 0) out_.print("Qu~" + fv(q));

        // Winding lines appear only when the coil has a form text and Show Coil is on; a form of
        // "error" prints ERROR and returns before any tap line, also after the second coil.
        if (!form.empty() && m_.options.showCoil) {
            if (form == "error") {
                out_.colour = colours::red;
                out_.print("ERROR");
                out_.colour = colours::black;
                return;
            }
            out_.colour = colours::orange;
            const std::string turnsLine = oneDecimalText(turns) + " turns AWG" + signedText(awg);
            // A named form prints the turns then the form; the air form first states the spacing,
            // Spacewind with its length when the length is positive, else Closewind, then turns
            // and diameter.
            if (form != "air") {
                out_.print(turnsLine);
                out_.print("on " + form);
            } else {
                if (length > 0) {
                    out_.print("Spacewind, to a");
                    out_.print("Length of " + oneDecimalText(length) + " inches,");
                } else {
                    out_.print("Closewind");
                }
                out_.print(turnsLine);
                out_.print("on a " + signedText(diameter) + " inch form");
            }
            // The first coil's tap is printed here, inside the shown winding; for the second coil
            // it comes after the whole block below.
            if (!second) printTap(p);
        }
        // The tap belongs to the first coil but is listed after the second
        // coil too, whether or not the winding is shown.
        if (second) printTap(p);
        out_.colour = colours::black;
    }

    void printTap(int p) {
        const DipoleRecord& d = m_.dipole(slot_, p);
        // The K of coupled coils is their coupling, listed on its own line.
        if (!(d.dipoleK > 0) || dipoleInfo(d.dipoleTypeCode).twoPort == TwoPort::CoupledCoils)
            return;
        // A small allowance keeps 0.29 from reading as 28.999...%.
        constexpr double eps = 1e-9;
        // Taps are counted in whole quarters of the first coil's turns, rounded down: K = 0.29 and
        // 10 turns give 4 x 0.29 x 10 = 11.6, floored to 11, so 2.75 turns; without a turn count K
        // is shown as a rounded-down percentage.
        if (d.coilTurns != 0) {
            const double tapTurns = std::floor(4 * d.dipoleK * d.coilTurns + eps) / 4;
            out_.print("Tapped " + plain(tapTurns) + " turns");
        } else {
            out_.print("Tapped " + plain(std::floor(100 * d.dipoleK + eps)) + "%");
        }
        out_.print("from the bottom");
    }

    void run() {
        // Each run opens with one StartList marker, even when every position is a placeholder and
        // no group follows.
        out_.startList();
        const int n = m_.count(slot_);
        for (int p = 1; p <= n; ++p) {
            const int t = m_.dipole(slot_, p).dipoleTypeCode;
            if (dipoleInfo(t).placeholder) continue;
            // A dipole's lines stand in the column of its heading: a heading
            // never ends a column without its values, and lines that do not
            // name their dipole (a crystal's, a winding's, the coupling)
            // never lose it.
            const PartLines parts = partLinesOf(t);
            // Black is set after opening the group so the heading never inherits the colour left
            // by the previous dipole's crystal, coil or tuning lines.
            out_.beginGroup();
            out_.colour = colours::black;
            out_.print("DIPOLE " + plain(p));
            for (PartLine line : parts) {
                switch (line) {
                case PartLine::R: printR(p); break;
                case PartLine::C: printCapacitor(p, false); break;
                case PartLine::Ca: printCapacitor(p, true); break;
                case PartLine::L: printCoil(p, false); break;
                case PartLine::La: printCoil(p, true); break;
                case PartLine::Crystal: printCrystal(m_, slot_, p, out_); break;
                }
            }
            // Coupled types list their K on a coupling line of its own, which is why printTap
            // skips them.
            if (dipoleInfo(t).couplingLine)
                out_.print("coupling = " + signedText(m_.dipole(slot_, p).dipoleK));
            printTuning(m_, slot_, p, out_);
            out_.endGroup();
            // The blank separating dipoles is written outside the group, so it is not one of the
            // group's lines.
            out_.blank();
        }
    }

private:
    CircuitModel& m_;
    int slot_;
    LineWriter& out_;
    // Read once from the options at construction; it is not read again during the run.
    bool nano_;
};

}  // namespace

std::vector<std::string> LineWriter::texts() const {
    std::vector<std::string> t;
    for (const auto& l : lines)
        if (l.kind == SchematicLine::Kind::Text) t.push_back(l.text);
    return t;
}

SpreadTrackers computeSpreads(const CircuitModel& m, int slot) {
    SpreadTrackers s;
    // Minima start at infinity so the first C or L met always becomes the minimum, even a negative
    // one.
    const double inf = std::numeric_limits<double>::infinity();
    s.minC = inf;
    s.minL = inf;
    // Example: C values 10n, 2n, 5n at positions 1 to 3 leave maxC 10n at 1 and minC 2n at 2; Ca
    // values compete in the same C trackers, La in the L ones.
    auto track = [](double v, int p, double& mx, int& mxPos, double& mn, int& mnPos) {
        if (v > mx) {
            mx = v;
            mxPos = p;
        }
        if (v < mn) {
            mn = v;
            mnPos = p;
        }
    };
    const int n = m.count(slot);
    // Unlike the parts list, this loop does not test placeholder types; it tracks whatever part
    // lines their type code returns.
    for (int p = 1; p <= n; ++p) {
        const DipoleRecord& d = m.dipole(slot, p);
        for (PartLine line : partLinesOf(d.dipoleTypeCode)) {
            switch (line) {
            case PartLine::C: track(d.dipoleC, p, s.maxC, s.maxCPosition, s.minC, s.minCPosition); break;
            case PartLine::Ca: track(d.dipoleCa, p, s.maxC, s.maxCPosition, s.minC, s.minCPosition); break;
            case PartLine::L: track(d.dipoleL, p, s.maxL, s.maxLPosition, s.minL, s.minLPosition); break;
            case PartLine::La: track(d.dipoleLa, p, s.maxL, s.maxLPosition, s.minL, s.minLPosition); break;
            default: break;
            }
        }
    }
    // With no capacitance met the minimum is still infinity; resetting it to 0 keeps infinity out
    // of any text, and the zero position already makes the ratio n/a.
    if (s.minCPosition == 0) s.minC = 0;
    if (s.minLPosition == 0) s.minL = 0;
    return s;
}

std::optional<double> resonance(double l, double c) {
    const double lc = l * c;
    // The negated test also catches NaN, and a product that overflows to infinity gives no
    // resonance either. Example: L = 1 uH, C = 1 nF give LC = 1e-15, root 3.16e-8, about 5.03 MHz.
    if (!(lc > 0) || !std::isfinite(lc)) return std::nullopt;
    return 1 / 2.0 / kPi / std::sqrt(lc);
}

std::string oneDecimalText(double v) { return applyPattern(v, 1); }

void printPartsList(CircuitModel& m, int slot, LineWriter& out) {
    if (m.options.partsList) PartsListPrinter(m, slot, out).run();
    // The analyses refuse while the lists on show hold a value that is not
    // positive: this one, or that of the other loaded design.  A value
    // mended since is no longer shown, and the analyses run again.
    bool shown = false;
    if (m.options.partsList) {
        // Scans slot 0 up to the larger of this slot and the last loaded one, clamped to the slot
        // table: slot 0 with lastFilterIndex 1 scans slots 0 and 1, with lastFilterIndex -1 only
        // slot 0. The loop stops at the first slot showing a bad value.
        const int last = std::min(std::max(slot, m.lastFilterIndex), kSlotCount - 1);
        for (int s = 0; s <= last && !shown; ++s) shown = listsValueNotPositive(m, s);
    }
    m.badValueSeen = shown;
}

void printCrystal(const CircuitModel& m, int slot, int position, LineWriter& out) {
    const bool nano = m.options.nanoUnits;
    auto fv = [nano](double x) { return formatValue(x, nano); };
    // at() throws std::out_of_range for a slot outside the spec table.
    const FilterSpec& s = m.spec.at(static_cast<std::size_t>(slot));
    out.colour = colours::magenta;
    out.print("Crystal");
    // Fs and Fp come from the slot's specification, not the dipole, so every crystal of a slot
    // lists the same pair.
    out.print("Fs=" + fv(s.crystalFs.toDouble()) + "Hz");
    out.print("Fp=" + fv(s.crystalFp.toDouble()) + "Hz");
    // The dipole's own motional values follow only with Show Crystal on.
    if (!m.options.showCrystal) return;
    const DipoleRecord& d = m.dipole(slot, position);
    out.print("Ls=" + fv(d.dipoleLs) + "Hy");
    out.print("Cs=" + fv(d.dipoleCs) + "F");
    out.print("Cp=" + fv(d.dipoleCp) + "F");
    out.print("Qu=" + fv(d.dipoleQx));
    out.print("Rs=" + fv(d.dipoleRs) + "ohms");
}

void printTuning(const CircuitModel& m, int slot, int p, LineWriter& out) {
    // Position 1 and below print nothing, not even their own resonance.
    if (!m.options.showTuning || p < 2) return;
    const bool nano = m.options.nanoUnits;
    // A frequency with its unit word, or "n/a" (and no unit) when the pair
    // has no real resonance.
    auto freq = [nano](std::optional<double> f, const char* unit) {
        return f ? formatValue(*f, nano) + unit : kNotAvailable;
    };
    // The capacitance of C and Ca in series; nothing when they cancel.
    auto seriesPair = [](double c, double ca) -> std::optional<double> {
        // Equal and opposite values would divide by zero. Example: C = Ca = 100p give 100p x 100p
        // / 200p = 50p.
        if (c + ca == 0) return std::nullopt;
        return c * ca / (c + ca);
    };
    auto resonanceWith = [](double l, std::optional<double> c) -> std::optional<double> {
        if (!c) return std::nullopt;
        return resonance(l, *c);
    };

    const DipoleRecord& d = m.dipole(slot, p);
    const int t = codeAt(m, slot, p);
    const int left = codeAt(m, slot, p - 1);
    const int right = codeAt(m, slot, p + 1);
    const std::string n = plain(p);
    const std::string nl = plain(p - 1);
    const std::string nr = plain(p + 1);
    auto cAt = [&](int q) { return m.dipole(slot, q).dipoleC; };
    auto lAt = [&](int q) { return m.dipole(slot, q).dipoleL; };

    // Blue covers all tuning lines and is reset to black at the end; on the early return above the
    // pen is left unchanged.
    out.colour = colours::blue;

    // Each label and its value take two lines; the series-pair case prints its value without a
    // unit word.
    switch (dipoleInfo(t).tuning) {
    case Tuning::LC:
        out.print("F(L" + n + "C" + n + ")=");
        out.print(" " + freq(resonance(d.dipoleL, d.dipoleC), "Hz"));
        break;
    case Tuning::LCandLCa:
        out.print("F(L" + n + "C" + n + ")=");
        out.print("  " + freq(resonance(d.dipoleL, d.dipoleC), "Hz"));
        out.print("F(L" + n + "Ca" + n + ")=");
        out.print("  " + freq(resonance(d.dipoleL, d.dipoleCa), "Hz"));
        break;
    case Tuning::LCandLaCa:
        out.print("F(L" + n + "C" + n + ")=");
        out.print("  " + freq(resonance(d.dipoleL, d.dipoleC), "Hz"));
        out.print("F(La" + n + "Ca" + n + ")=");
        out.print("  " + freq(resonance(d.dipoleLa, d.dipoleCa), "Hz"));
        break;
    case Tuning::LCandLaC:
        out.print("F(L" + n + "C" + n + ")=");
        out.print("  " + freq(resonance(d.dipoleL, d.dipoleC), "Hz"));
        out.print("F(La" + n + "C" + n + ")=");
        out.print("  " + freq(resonance(d.dipoleLa, d.dipoleC), "Hz"));
        break;
    case Tuning::LWithCInSeriesCa:
        out.print("F[L" + n + "(C" + n + "Ca" + n + "/(C" + n + "+Ca" + n + ")]");
        out.print("  " + freq(resonanceWith(d.dipoleL, seriesPair(d.dipoleC, d.dipoleCa)), ""));
        break;
    case Tuning::None: break;
    }

    // Resonances with the neighbours; the first rule that holds is printed.
    const std::string tap = "(C" + n + "Ca" + n + "/(C" + n + "+Ca" + n + ")";
    // A capacitor alone after a coil alone, in either arm.
    const bool capacitor = networkOf(t) == dtSeriesC, coilLeft = networkOf(left) == dtSeriesL;
    // Only the first matching rule prints, so a dipole gets at most one neighbour resonance after
    // its own lines.
    if (capacitor && coilLeft) {
        out.print("F(C" + n + "L" + nl + ")=");
        out.print("  " + freq(resonance(lAt(p - 1), cAt(p)), "Hz"));
    } else if (networkOf(t) == dtSeriesL && networkOf(left) == dtSeriesC) {
        out.print("F(L" + n + "C" + nl + ")=");
        out.print("  " + freq(resonance(lAt(p), cAt(p - 1)), "Hz"));
    } else if (t == dtShuntTank && left == dtSeriesC && right == dtSeriesC) {
        out.print("F[L" + n + "(C" + nl + "+C" + n + "+C" + nr + ")]");
        out.print("  " + freq(resonance(lAt(p), cAt(p - 1) + cAt(p) + cAt(p + 1)), ""));
    } else if (t == dtShuntTank && left == dtSeriesR && right == dtSeriesC) {
        out.print("F[L" + n + "(C" + n + "+C" + nr + ")]");
        out.print("  " + freq(resonance(lAt(p), cAt(p) + cAt(p + 1)), ""));
    } else if (t == dtShuntTank && left == dtSeriesC && right == dtSeriesShort) {
        out.print("F[L" + n + "(C" + nl + "+C" + n + ")]");
        out.print("  " + freq(resonance(lAt(p), cAt(p - 1) + cAt(p)), ""));
    } else if (t == dtShuntCapTapInput && right == dtSeriesC) {
        out.print("F[L" + n + tap + "+C" + nr + ")]");
        auto c = seriesPair(d.dipoleC, d.dipoleCa);
        if (c) *c += cAt(p + 1);
        out.print("  " + freq(resonanceWith(d.dipoleL, c), ""));
    } else if (t == dtShuntCapTapOutput && left == dtSeriesC) {
        out.print("F[L" + n + tap + "+C" + nl + ")]");
        auto c = seriesPair(d.dipoleC, d.dipoleCa);
        if (c) *c += cAt(p - 1);
        out.print("  " + freq(resonanceWith(d.dipoleL, c), ""));
    }

    out.colour = colours::black;
}

// The parse decides the kind; the exact code text matters only for sideband designs.
ParameterKind parameterKindOf(const std::string& code) {
    const DesignTag tag = parseDesignTag(code);
    const bool tabled = tag.family == DesignFamily::Tabled;
    switch (tag.kind) {
    case DesignKind::LowPass: return ParameterKind::LowPass;
    case DesignKind::HighPass: return tabled ? ParameterKind::HighPassTabled : ParameterKind::HighPass;
    case DesignKind::BandPass: return tabled ? ParameterKind::BandPassTabled : ParameterKind::BandPass;
    case DesignKind::BandReject: return tabled ? ParameterKind::BandRejectTabled : ParameterKind::BandReject;
    case DesignKind::CoupledResonator: return ParameterKind::CoupledResonator;
    case DesignKind::CrystalLadder: return ParameterKind::CrystalLadder;
    case DesignKind::Sideband:
        // The Dishal designs: "DLSB" the lower, "DUSB" the upper sideband.
        if (code == "DLSB") return ParameterKind::DishalLower;
        if (code == "DUSB") return ParameterKind::DishalUpper;
        return ParameterKind::None;
    case DesignKind::None: break;
    }
    // Codes with no kind fall through here, and only the pad family gets a block.
    return tag.family == DesignFamily::Pad ? ParameterKind::Pad : ParameterKind::None;
}

void printFilterParameters(const CircuitModel& m, int slot, const std::string& caption,
                           LineWriter& out) {
    if (!m.options.showParameters) return;
    const bool nano = m.options.nanoUnits;
    auto fv = [nano](double x) { return formatValue(x, nano); };
    // hz turns an angular frequency into Hz: 2 pi x 1e6 becomes 1e6.
    auto hz = [](double w) { return w / 2 / kPi; };
    const FilterSpec& s = m.spec.at(static_cast<std::size_t>(slot));
    const int n = m.count(slot);

    // The block starts in a new column 50 pixels right of the widest line so far, in bold.
    out.bold = true;
    out.newColumn(50);

    const double apass = s.passbandRipple.toDouble();
    const double astop = s.stopbandAttenuation.toDouble();
    const double f1 = s.edge1.toDouble(), f2 = s.edge2.toDouble();
    const double f3 = s.edge3.toDouble(), f4 = s.edge4.toDouble();
    const double w0 = s.designFrequency.toDouble();
    const double bw = s.designBandwidth.toDouble();

    auto order = [&] {
        // Order 3 alone reads "3rd"; every other order takes "th", so 5 gives "5th order".
        if (s.filterOrder.toDouble() == 3)
            out.print("3rd order " + caption);
        else
            out.print(fv(s.filterOrder.toDouble()) + "th order " + caption);
    };
    auto cutoff = [&](double f) {
        out.print("  Cutoff = " + fv(apass) + " db @ " + fv(hz(f)) + "hz");
    };
    auto stopband = [&](double f) {
        out.print("  Stopband = " + fv(astop) + " db minimum @ " + fv(hz(f)) + "hz");
    };
    auto stopband2 = [&](double fa, double fb) {
        out.print("  Stopband = " + fv(astop) + " db minimum @ " + fv(hz(fa)) + "hz and " +
                  fv(hz(fb)) + "hz");
    };
    auto center = [&](std::optional<double> f) {
        out.print("  Center Frequency = " + (f ? fv(*f) + "hz" : kNotAvailable));
    };
    auto bandwidth3db = [&](double b) { out.print("  Bandwidth = " + fv(b) + "hz @ 3db"); };
    // Same line as bandwidth3db but written "3 db" with a blank; the coupled-resonator,
    // crystal-ladder and Dishal blocks use this spelling.
    auto bandwidth3_db = [&](double b) { out.print("  Bandwidth = " + fv(b) + "hz @ " + "3 db"); };
    auto bandwidthApass = [&](double b) {
        out.print("  Bandwidth = " + fv(b) + "hz @ " + fv(apass) + " db");
    };
    auto design = [&] { out.print("  Design Impedance=" + fv(s.designImpedance.toDouble()) + " ohms"); };
    auto input = [&] { out.print("  Input Impedance = " + fv(m.dipole(slot, n >= 1 ? 1 : 0).dipoleR) + " ohms"); };
    auto output = [&] { out.print("  Output Impedance = " + fv(m.dipole(slot, n).dipoleR) + " ohms"); };
    auto r0v3 = [&] { out.print("  r0v3 = " + signedText(m.dishalR0v3.toDouble())); };

    const double fs = s.crystalFs.toDouble();
    const double r = m.dishalR0v3.toDouble();
    // K of the Dishal formulas below is the sum of the couplings at indices 1 and 2.
    const double dishalK = m.xtalCoupling[1] + m.xtalCoupling[2];
    const double dishalB = m.dishalBandwidth;

    switch (parameterKindOf(s.designCode.toString())) {
    case ParameterKind::LowPass:
        order();
        cutoff(f1);
        if (astop > 0) stopband(f2);
        design(); input(); output();
        break;
    case ParameterKind::HighPass:
        order();
        stopband(f1);
        cutoff(f2);
        design(); input(); output();
        break;
    case ParameterKind::HighPassTabled:
        // F1 is the cutoff of a tabled high-pass; F2 is left from an
        // earlier specification.
        order();
        cutoff(f1);
        design(); input(); output();
        break;
    case ParameterKind::BandPassTabled:
    case ParameterKind::BandRejectTabled:
        // The band of a tabled design runs from F1 to F2, 3 dB down.
        order();
        center(hz(w0));
        bandwidth3db(hz(f2 - f1));
        design(); input(); output();
        break;
    case ParameterKind::BandPass:
        order();
        center(hz(w0));
        // The passband from F2 to F3 gives the Apass bandwidth, while F1 and F4 are the stopband
        // edges.
        bandwidthApass(hz(f3 - f2));
        stopband2(f1, f4);
        design(); input(); output();
        break;
    case ParameterKind::BandReject:
        // F1 and F4 are Apass down.
        order();
        center(hz(w0));
        bandwidthApass(hz(f4 - f1));
        stopband2(f2, f3);
        design(); input(); output();
        break;
    case ParameterKind::CoupledResonator:
        order();
        center(hz(w0));
        bandwidth3_db(hz(bw));
        design(); input(); output();
        break;
    case ParameterKind::CrystalLadder:
        order();
        bandwidth3_db(hz(bw));
        design(); input(); output();
        break;
    case ParameterKind::DishalLower: {
        order();
        // Centre of the lower-sideband Dishal ladder below the series
        // resonance; undefined when r0v3 equals the coupling sum.
        std::optional<double> cf;
        if (r != dishalK) {
            // Example: r = 2 and K = 0.25 give offset (1 - 0.5) / (2 - 0.25), about 0.286, so the
            // centre lies 0.143 B below Fs.
            double offset = (1 - r * dishalK) / (r - dishalK);
            // An r0v3 so large that r K overflows: the same ratio divided
            // through by r.
            if (!std::isfinite(offset)) offset = (1 / r - dishalK) / (1 - dishalK / r);
            cf = fs - (dishalB / 2) * offset;
        }
        center(cf);
        bandwidth3_db(hz(bw));
        design();
        r0v3();
        break;
    }
    case ParameterKind::DishalUpper:
        order();
        center(fs + r * dishalB / 2);
        bandwidth3_db(hz(bw));
        design();
        r0v3();
        break;
    case ParameterKind::Pad:
        // A pad's block takes its attenuation and impedances from the model's pad fields, not the
        // slot's specification, and has no order line.
        out.print(fv(m.padAttenuation) + "db " + caption);
        out.print("  Input Impedance = " + fv(m.padInputImpedance) + " ohms");
        out.print("  Output Impedance = " + fv(m.padOutputImpedance) + " ohms");
        break;
    case ParameterKind::None:
        break;
    }

    bool anyInductance = false;
    // The spread lines appear only when some dipole has an L above 0; La values alone do not
    // count, and the loop stops at the first one found.
    for (int p = 1; p <= n && !anyInductance; ++p) anyInductance = m.dipole(slot, p).dipoleL > 0;
    if (!anyInductance) return;

    const SpreadTrackers sp = computeSpreads(m, slot);
    // Positions print through signedText as "C 3"; a missing position prints nothing, giving "C :
    // C = n/a".
    auto position = [](int p) { return p > 0 ? signedText(p) : std::string(); };
    auto ratio = [&](double mx, int mxPos, double mn, int mnPos) {
        // Example: maxC 10n and minC 2n give "5"; a zero minimum or a missing position gives n/a
        // instead of a division.
        if (mxPos == 0 || mnPos == 0 || mn == 0) return kNotAvailable;
        return fv(mx / mn);
    };
    out.colour = colours::red;
    out.print("  Capacitance Spread = C" + position(sp.maxCPosition) + " : C" +
              position(sp.minCPosition) + " = " +
              ratio(sp.maxC, sp.maxCPosition, sp.minC, sp.minCPosition));
    out.print("  Inductance Spread = L" + position(sp.maxLPosition) + " : L" +
              position(sp.minLPosition) + " = " +
              ratio(sp.maxL, sp.maxLPosition, sp.minL, sp.minLPosition));
    out.bold = false;
    out.colour = colours::black;
}

}  // namespace filter
