/*
 * Every command takes the selected position from selectedOperand, checks the type codes around it,
 * and makes its change inside a runEdit callback whose false result abandons the edit. split_Click
 * and swap_Click show their help only after runEdit reports success. Value prompts go through
 * enterDipoleValues.
 */
#include "editing/splitswap.h"

#include <algorithm>
#include <cmath>

#include "editing/recordmoves.h"
#include "editing/valueeditor.h"
#include "model/dipolecatalog.h"
#include "model/valuetext.h"

namespace filter {

namespace {

void transformError(EditContext& ctx, const std::string& text) {
    ctx.box.show("Transform Error", text, Buttons::Ok, BoxIcon::Warning);
}

}  // namespace

void split_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    const int code = m.dipole(0, p).dipoleTypeCode;
    // The single L or C that the catalog lets split, the placeholder that
    // keeps the arms alternating between the halves, and the value of each
    // half: in a series arm L/2 + L/2 and 2C in series with 2C, in a shunt
    // arm 2L parallel 2L and C/2 parallel C/2.
    if (!allows(code, edit::Split)) return;
    const DipoleArm arm = dipoleInfo(code).arm;
    const int placeholder = placeholderBetween(arm);
    const bool inductor = uses(code, field::L);
    // Half in a series L or a shunt C, double otherwise: a series 10 µH coil becomes two 5 µH
    // halves in series, and a shunt 100 pF capacitor becomes two 50 pF halves in parallel.
    const double factor = (arm == DipoleArm::Series) == inductor ? 0.5 : 2;
    const bool split = runEdit(ctx, [&] {
        // A full ladder is warned of and the callback returns false, so nothing is split and no
        // help follows.
        if (!shiftright2(m, p)) {
            warnNoRoomForTwo(ctx);
            return false;
        }
        // p + 2 holds a full copy of p; p + 1 keeps its old record under the new code.
        m.dipole(0, p + 1).dipoleTypeCode = static_cast<int16_t>(placeholder);
        // Only the L or the C of each half is scaled; every other field keeps the value of the
        // original.
        for (int half : {p, p + 2}) {
            DipoleRecord& d = m.dipole(0, half);
            if (inductor) d.dipoleL *= factor;
            else d.dipoleC *= factor;
        }
        return true;
    });
    if (!split) return;
    showHelp(ctx, {"Dipole" + signedNumberText(p) + " has been split into two equal parts.",
                   "This allows insertion of a step-up or step-down Norton Transformer.", "",
                   "You can UNDO this change from the UTILITIES menu."});
}

// With c0 = 100 pF and cs = 220 pF: cg = 20 pF and cx = 220 × 20 / 100 = 44 pF.
CapacitorT capacitorT(double c0, double cs) { return {cs * (cs - 2 * c0) / c0, cs - 2 * c0}; }

void splitC_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    // Only a series capacitor with a shunt tank on each side qualifies; anything else returns
    // without a message.
    if (p < 2 || p + 1 > m.count(0) || m.dipole(0, p).dipoleTypeCode != dtSeriesC ||
        m.dipole(0, p - 1).dipoleTypeCode != dtShuntTank || m.dipole(0, p + 1).dipoleTypeCode != dtShuntTank)
        return;
    // Checked before the prompt, so that no value is asked for that could not be placed.
    if (m.count(0) > kMaxPositions - 2) {
        warnNoRoomForTwo(ctx);
        return;
    }
    // Read before enterDipoleValues writes the entered value into this same record.
    const double c0 = m.dipole(0, p).dipoleC;
    const double smallerTank = std::min(m.dipole(0, p - 1).dipoleC, m.dipole(0, p + 1).dipoleC);
    runEdit(ctx, [&] {
        if (!enterDipoleValues(ctx, p, dtSeriesC, false,
                               std::string("Enter a series capacitance greater than the default shown.")))
            return false;
        const double cs = m.dipole(0, p).dipoleC;
        if (!(cs > c0)) {
            transformError(ctx, "Capacitance must be GREATER THAN  the default, try again");
            return false;
        }
        // Below 2 C0 the shunt capacitor of the T would be 0 or negative;
        // beyond 2 C0 plus the smaller tank C a tank would be.
        if (!(cs > 2 * c0)) {
            transformError(ctx, "Capacitance must be GREATER THAN  twice the default (" +
                                    formatValue(2 * c0, m.options.nanoUnits) + "), try again");
            return false;
        }
        // With c0 = 100 pF and a smaller tank of 50 pF, Cs must lie strictly between 200 and 250
        // pF.
        if (!(cs < 2 * c0 + smallerTank)) {
            transformError(ctx, "Capacitance must be LESS THAN " +
                                    formatValue(2 * c0 + smallerTank, m.options.nanoUnits) +
                                    ", or a tank capacitor would become negative; try again");
            return false;
        }
        // After the shift, p and p + 2 both hold the series record with Cs, p + 1 still holds the
        // right tank's record and becomes the shunt Cx, and the right tank sits at p + 3.
        if (!shiftright2(m, p)) return false;
        const CapacitorT t = capacitorT(c0, cs);
        m.dipole(0, p + 2).dipoleC = cs;
        DipoleRecord& shunt = m.dipole(0, p + 1);
        shunt.dipoleTypeCode = dtShuntC;
        shunt.dipoleC = t.cx;
        // Both tanks lose cg: with cg = 20 pF, a 50 pF tank drops to 30 pF.
        m.dipole(0, p - 1).dipoleC -= t.cg;
        m.dipole(0, p + 3).dipoleC -= t.cg;
        return true;
    });
}

void swap_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    const int code = m.dipole(0, p).dipoleTypeCode;
    if (code != dtSeriesShort && code != dtShuntOpen) return;
    // Position 1 is the source and the last position the load, so the placeholder needs a real
    // dipole on each side.
    if (p - 1 <= 1 || p + 1 >= m.count(0)) {
        warn(ctx, "The source and the load resistors stay at the ends of the ladder; they cannot be swapped.");
        return;
    }
    const bool swapped = runEdit(ctx, [&] {
        std::swap(m.dipole(0, p - 1), m.dipole(0, p + 1));
        return true;
    });
    if (!swapped) return;
    showHelp(ctx, {"Dipole" + signedNumberText(p - 1) + " and " + signedNumberText(p + 1),
                   "have been swapped. This can provide the optimium configuration for inserting",
                   "a Norton transformer between them.", "You can UNDO this by swapping them back."});
}

void equamp_Click(EditContext& ctx) {
    CircuitModel& m = ctx.model;
    int p = 0;
    if (!selectedOperand(m, p)) return;
    showHelp(ctx, {"Insert amplitude equalization network in dipole " + signedNumberText(p),
                   "To compensate for rounding of the filter corner due to inadequate Qu.", "", ""});
    // Without a selection in replace mode, only the help has been shown.
    if (!m.replaceMode) return;
    const int response = m.filterResponse.toInt();
    // Every response other than low-pass and high-pass takes the band form.
    const bool band = response != rkLowPass && response != rkHighPass;
    const bool series = isSeriesPosition(p);
    const int code = series ? (band ? dtSeriesLCParLaCaParR : dtSeriesLCParR)
                            : (band ? dtShuntTankSerTankASerR : dtShuntTankSerR);
    runEdit(ctx, [&] {
        m.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(code);
        // Cancelled: the placeholder comes back.
        return enterDipoleValues(ctx, p, code, false);
    });
    if (m.replaceMode) {  // cancelled: runEdit left the selection and the drawing
        m.replaceMode = false;
        ctx.ui.drawSchematic(0);
    }
}

}  // namespace filter
