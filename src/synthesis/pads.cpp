/*
 * Designs a resistive T or Pi attenuator pad in slot 0. attenuatorPad runs the steps in order:
 * getpad stores the two impedances, designPad searches the least attenuation at which every arm is
 * positive, getattn lets the user raise it, and designPad then writes and range-checks the arms.
 * padAttenuation is shared state: the search leaves the minimum there, getattn offers it and
 * overwrites it with the user's choice, and the final design reads it back.
 */
#include "synthesis/pads.h"

#include <cmath>

#include "model/valuelimits.h"
#include "model/valuetext.h"

namespace filter {
namespace {

constexpr int kPiPadPicture = 51;
constexpr int kTPadPicture = 52;

// Writes only the arms of the given kind into slot 0 (T: positions 3 to 5, Pi: 2 to 4), so the
// other positions keep what was there before.
void writeArms(CircuitModel& model, PadKind kind, const PadResistors& r) {
    if (kind == PadKind::T) {
        model.dipole(0, 3).dipoleR = r.r3;
        model.dipole(0, 4).dipoleR = r.r4;
        model.dipole(0, 5).dipoleR = r.r5;
    } else {
        model.dipole(0, 2).dipoleR = r.r2;
        model.dipole(0, 3).dipoleR = r.r3;
        model.dipole(0, 4).dipoleR = r.r4;
    }
}

// Checks only the three arms that the kind uses; the unused field stays 0 and is ignored.
bool allPositive(PadKind kind, const PadResistors& r) {
    return kind == PadKind::T ? (r.r3 > 0 && r.r4 > 0 && r.r5 > 0)
                              : (r.r2 > 0 && r.r3 > 0 && r.r4 > 0);
}

}  // namespace

// k is the voltage ratio, and at k = 1 (0 dB) the denominators vanish. For equal 50 ohm ends and k
// = 2 (6.02 dB), a T pad gives r3 = r5 = 16.67 and r4 = 66.67, and a Pi pad gives r2 = r4 = 150
// and r3 = 37.5. With unequal ends, an outer arm becomes negative below the minimum attenuation,
// which is why designPad searches upward.
PadResistors padResistors(PadKind kind, double zin, double zout, double k) {
    PadResistors r;
    const double k2 = k * k;
    if (kind == PadKind::T) {
        if (zin == zout) {
            r.r3 = r.r5 = zin * (k - 1) / (k + 1);
            r.r4 = 2 * zin * k / (k2 - 1);
        } else {
            const double g = std::sqrt(zin * zout);
            r.r3 = zin * (k2 + 1) / (k2 - 1) - 2 * g * k / (k2 - 1);
            r.r4 = 2 * g * k / (k2 - 1);
            r.r5 = zout * (k2 + 1) / (k2 - 1) - 2 * g * k / (k2 - 1);
        }
    } else {
        if (zin == zout) {
            r.r2 = r.r4 = zin * (k + 1) / (k - 1);
            r.r3 = zin * (k2 - 1) / (2 * k);
        } else {
            r.r2 = zin * (k2 - 1) / (k2 - 2 * k * std::sqrt(zin / zout) + 1);
            r.r3 = std::sqrt(zin * zout) * (k2 - 1) / (2 * k);
            r.r4 = zout * (k2 - 1) / (k2 - 2 * k * std::sqrt(zout / zin) + 1);
        }
    }
    return r;
}

double padMinimumAttenuation(double zin, double zout) {
    // rho is at least 1 whichever end is larger. For 50 and 75 ohm, rho = 1.5 and the result is 20
    // log10(1.2247 + 0.7071) = 5.72 dB; equal ends give 0 dB.
    const double rho = zin > zout ? zin / zout : zout / zin;
    return 20 * log10(std::sqrt(rho) + std::sqrt(rho - 1));
}

bool getpad(CircuitModel& model, PromptSeam& prompts, MessageBoxSeam& messages, int picture) {
    const bool nano = model.options.nanoUnits;
    PromptRequest request;
    request.pictureSource = PictureSource::Stock;
    request.picture = picture;
    request.rows = {
        {"Zin =", "Input impedance",
         model.padInputImpedance > 0 ? formatValue(model.padInputImpedance, nano) : "50"},
        {"Zout =", "Output impedance",
         model.padOutputImpedance > 0 ? formatValue(model.padOutputImpedance, nano) : "50"},
    };
    // Loops until both values lie in the range or the user cancels. The model's impedances change
    // only on acceptance.
    for (;;) {
        const PromptResult result = prompts.show(request);
        if (result.cancelled) return false;
        const double zin = parseValue(result.texts.at(0));
        const double zout = parseValue(result.texts.at(1));
        if (kImpedanceRange.holds(zin) && kImpedanceRange.holds(zout)) {
            model.padInputImpedance = zin;
            model.padOutputImpedance = zout;
            return true;
        }
        // A pad between impedances that are not positive has no resistor
        // values (and no minimum attenuation); between impedances beyond the
        // range the minimum is beyond any search: ask again.
        messages.show("WARNING",
                      zin > 0 && zout > 0
                          ? "Input and output impedances must lie between 1 micro-ohm and 1 Gohm."
                          : "Input and output impedances must be greater than zero.",
                      Buttons::Ok, BoxIcon::Warning);
        // The refused entries are offered again as typed, so the user can correct them.
        request.rows[0].text = result.texts.at(0);
        request.rows[1].text = result.texts.at(1);
    }
}

void getattn(CircuitModel& model, PromptSeam& prompts, MessageBoxSeam& messages, int picture) {
    const bool nano = model.options.nanoUnits;
    PromptRequest request;
    request.pictureSource = PictureSource::Stock;
    request.picture = picture;
    // Offers the minimum that designPad has just left in padAttenuation.
    request.rows = {{"Attn db =", "MINIMUM Attenuation in db", formatValue(model.padAttenuation, nano)}};
    for (;;) {
        const PromptResult result = prompts.show(request);
        if (result.cancelled) return;
        const double v = parseValue(result.texts.at(0));
        // Values equal to the minimum are accepted, so the 0.01 dB step value shown is accepted
        // unchanged.
        if (v >= model.padAttenuation) {
            model.padAttenuation = v;
            return;
        }
        messages.show("WARNING", "The attenuation MUST be greater than the MINIMUM shown.", Buttons::Ok,
                      BoxIcon::Warning);
        // After a refusal the minimum is offered again, not the value that was typed.
        request.rows[0].text = formatValue(model.padAttenuation, nano);
    }
}

bool designPad(CircuitModel& model, PadKind kind, PromptSeam& prompts, MessageBoxSeam& messages,
               int picture) {
    const double zin = model.padInputImpedance;
    const double zout = model.padOutputImpedance;

    // The least attenuation in steps of 0.01 dB at which every arm resistor
    // is positive.  The closed-form minimum bounds the search, so rounding
    // at the exact minimum cannot keep it going.  Each step is a whole
    // number of hundredths, so the minimum the prompt shows reads back as
    // itself and is accepted.
    const double bound = padMinimumAttenuation(zin, zout) + 0.02;
    for (long step = 1;; ++step) {
        // Dividing the whole step count, rather than adding 0.01 repeatedly, keeps each trial an
        // exact hundredth as printed.
        model.padAttenuation = static_cast<double>(step) / 100;
        const PadResistors r = padResistors(kind, zin, zout, std::pow(10.0, model.padAttenuation / 20));
        writeArms(model, kind, r);
        if (allPositive(kind, r) || model.padAttenuation > bound) break;
    }

    getattn(model, prompts, messages, picture);

    // Counts a new design and makes it the current slot; its code and name mark it as a pad.
    model.lastFilterIndex += 1;
    model.currentFilter = model.lastFilterIndex;
    model.cur().designCode = "PAD";
    model.cur().designName = "Attenuator Pad";

    model.spec[0].dipoleCount = 6;
    const bool t = kind == PadKind::T;
    // Index 0 is unused. Position 2 is an open shunt for T and position 5 a short series element
    // for Pi, matching the layout table in the header.
    const int codes[7] = {0, dtSeriesR, t ? dtShuntOpen : dtShuntR, dtSeriesR, dtShuntR,
                          t ? dtSeriesR : dtSeriesShort, dtShuntR};
    for (int p = 1; p <= 6; ++p) model.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(codes[p]);
    model.dipole(0, 1).dipoleR = zin;
    model.dipole(0, 6).dipoleR = zout;
    // The resistors are recomputed at the attenuation the user chose, because the search left the
    // arms of the minimum in slot 0.
    const PadResistors r = padResistors(kind, zin, zout, std::pow(10.0, model.padAttenuation / 20));
    writeArms(model, kind, r);
    // An attenuation so high that an arm leaves the range of resistors the
    // program works with keeps no pad.
    const double arms[3] = {kind == PadKind::T ? r.r5 : r.r2, r.r3, r.r4};
    for (double arm : arms) {
        if (kResistorRange.holds(arm)) continue;
        const bool nano = model.options.nanoUnits;
        messages.show("WARNING",
                      "The pad was not kept: at " + messageValueText(model.padAttenuation, nano, " db") +
                          " an arm resistor would be " +
                          (std::isfinite(arm) ? messageValueText(arm, nano, " ohm") : "beyond any number") +
                          ".\n" + valueLimitsText(),
                      Buttons::Ok, BoxIcon::Warning);
        return false;
    }
    // Marks the model as changed only when the pad is kept.
    model.designSaved = false;
    return true;
}

bool attenuatorPad(CircuitModel& model, PadKind kind, PromptSeam& prompts, MessageBoxSeam& messages,
                   HelpLineSeam* helpLine) {
    if (helpLine) {
        if (kind == PadKind::Pi)
            helpLine->show({"Allows you to design a Pi attenuator pad.",
                            "You should use Insertion Gain to analyze these.", "",
                            "Pads are sometimes useful to match filters of dissimilar impedances."});
        else
            helpLine->show({"Allows you to design a T attenuator pad.",
                            "You should use Insertion Gain to analyze these.", "",
                            "Pads are sometimes usefull to match filters of dissimilar impedances."});
    }
    // Both prompts show the stock picture of the chosen kind.
    const int picture = kind == PadKind::Pi ? kPiPadPicture : kTPadPicture;
    if (!getpad(model, prompts, messages, picture)) return false;
    return designPad(model, kind, prompts, messages, picture);
}

}  // namespace filter
