/*
 * Checks the crystal set and runs the specification prompts of the crystal ladder designs.
 * askCrystalLadder is the shared prompt: it fills its rows from the stored specification where its
 * own refusal rules accept it, loops until an entry passes, then writes the order, bandwidth and
 * ripple back into the current spec. getCL, getCLD and getCLDC differ only in the
 * CrystalLadderPrompt they fill, and getr0v3 asks separately for the Dishal offset parameter.
 * crystalsNotChosen pairs the crystal dialog with crystalSetUsable, so a design stops before it
 * builds from an unusable crystal.
 */
#include "crystals/crystalladder.h"

#include <cmath>
#include <optional>

#include "lcdesign/offereddefaults.h"
#include "model/valuetext.h"

namespace filter {

namespace {

// Rejects NaN and infinities as well as zero and negatives.
bool positive(double v) { return std::isfinite(v) && v > 0; }

void warn(DesignContext& ctx, const std::string& text) {
    ctx.box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
}

// The refusal of an entry, or nothing.
std::optional<std::string> refusal(const CrystalLadderPrompt& p, double order, double bandwidth,
                                   double apass) {
    const std::string max = std::to_string(kMaxCrystalLadderOrder);
    // The test is negated so that a NaN order is refused too, and the floor check fails a
    // fractional order such as 2.5. With lowOrdersTaken no lower bound is checked.
    if (!(order <= kMaxCrystalLadderOrder && order == std::floor(order)))
        return "The following must be true\nOrder = a whole number " +
               (p.lowOrdersTaken ? "up to " + max : "from 1 to " + max);
    if (!p.lowOrdersTaken && !(order >= 1))
        return "The following must be true\nOrder = a whole number from 1 to " + max;
    // Only prompts that set positiveBandwidth check the bandwidth; the negation again catches NaN.
    if (p.positiveBandwidth && !(bandwidth > 0))
        return std::string("The following must be true\nbandwidth > 0");
    // Checked last, so an order or bandwidth fault is reported before any ripple fault.
    if (p.ripple) return coupledRippleRefusal(apass);
    return std::nullopt;
}

}  // namespace

// Each value that fails adds its rule line; an empty result means all five pass.
std::vector<std::string> crystalSetFaults(const CrystalValues& c) {
    std::vector<std::string> lines;
    const std::pair<const char*, double> values[] = {
        {"Fs > 0", c.fs}, {"Q > 0", c.q}, {"Ls > 0", c.ls}, {"Cs > 0", c.cs}, {"Cp > 0", c.cp}};
    for (const auto& [line, v] : values)
        if (!positive(v)) lines.push_back(line);
    return lines;
}

bool crystalSetUsable(DesignContext& ctx) {
    const std::vector<std::string> faults = crystalSetFaults(crystalSet(ctx.model));
    if (faults.empty()) return true;
    std::string text = "These crystal parameters describe no crystal.\nThe following must be true";
    for (const auto& l : faults) text += "\n" + l;
    warn(ctx, text);
    return false;
}

// Returns nothing when the design may go on, Cancelled for an aborted measured-set entry, and
// Refused when the chosen set describes no crystal.
std::optional<Realized> crystalsNotChosen(DesignContext& ctx, CrystalDialogSeam& crystalDialog) {
    // The dialog reports only an entry aborted while it was open.
    if (crystalDialog.show()) return Realized::Cancelled;
    if (!crystalSetUsable(ctx)) return Realized::Refused;
    return std::nullopt;
}

std::optional<CrystalLadderEntry> askCrystalLadder(DesignContext& ctx,
                                                   const CrystalLadderPrompt& p) {
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    if (ctx.setHelpLine) ctx.setHelpLine(p.help);
    // While xtalUseDefaults is set, the order and bandwidth rows offer their defaults; the ripple
    // row ignores it.
    const bool stored = !m.xtalUseDefaults.toBool();
    // designBandwidth is held in rad/s and shown in Hz; the accepted entry is converted back
    // below.
    const double n = s.filterOrder.toDouble(), bw = s.designBandwidth.toDouble() / 2 / kPi,
                 ap = s.passbandRipple.toDouble();
    const bool nano = m.options.nanoUnits;
    // The stored specification may be another design's (an LC order of 16,
    // a Butterworth ripple of 3 dB): each row offers it only where this
    // prompt's own rules take it as its text reads back, else its default.
    const std::string bwText = formatValue(bw, nano), apText = formatValue(ap, nano);
    // The order is judged as its text would read back, so the value tested is the one the row will
    // show.
    const double storedOrder = parseValue(plainNumberText(n));
    const bool orderTaken = n > 0 && !refusal(p, storedOrder, 1, 1);
    const std::string orderText =
        orderTaken ? plainNumberText(heldOrder(static_cast<int>(storedOrder), 1, kMaxCrystalLadderOrder,
                                               p.heldOrders))
                   : std::string();
    // bwTaken and apTaken test the formatted text, not the raw stored value.
    const bool bwTaken = bw > 0 && !refusal(p, 1, parseValue(bwText), 1);
    const bool apTaken = ap > 0 && !refusal(p, 1, 1, parseValue(apText));
    PromptRequest request;
    request.rows = {
        {"Order =", "Order of the filter", stored && orderTaken ? orderText : p.defaultOrder},
        {"bandwidth", "Bandwidth of the filter", stored && bwTaken ? bwText : "2000"},
    };
    if (p.ripple)
        request.rows.push_back({"Apass =", "Passband ripple in db", apTaken ? apText : ".1"});
    // Cancel is disabled, yet a cancelled result still ends the prompt with nothing.
    request.cancelDisabled = true;
    request.pictureSource = ctx.pictureSource;
    request.picture = ctx.picture;
    request.dialogPicture = ctx.picture;
    for (;;) {
        const PromptResult result = ctx.prompt.show(request);
        if (result.cancelled) return std::nullopt;
        std::vector<double> v;
        for (std::size_t i = 0; i < request.rows.size(); ++i) {
            // Typed text is kept in the rows, so a refused entry shows again as typed; a row with
            // no returned text keeps its previous text.
            if (i < result.texts.size()) request.rows[i].text = result.texts[i];
            v.push_back(parseValue(request.rows[i].text));
        }
        // v[2] exists only when the ripple row was added.
        const CrystalLadderEntry entry{v[0], v[1], p.ripple ? v[2] : 0};
        if (const auto text = refusal(p, entry.order, entry.bandwidthHz, entry.ripple)) {
            warn(ctx, *text);
            continue;
        }
        // Clearing xtalUseDefaults makes the next prompt offer this entry's order and bandwidth.
        m.xtalUseDefaults = Variant::int16(0);
        s.filterOrder = entry.order;
        // Hz back to rad/s: 2000 Hz is stored as about 12566 rad/s.
        s.designBandwidth = entry.bandwidthHz * kTwoPi;
        if (p.ripple) s.passbandRipple = entry.ripple;
        return entry;
    }
}

bool getCL(DesignContext& ctx, const TableOrders& held) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    m.selectedCoupling = "TC";
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = 49;
    CrystalLadderPrompt p;
    p.help = {"Crystal Ladder Bandpass Filter",
              "The crystal parameters effect the bandwidth considerably.",
              "You can lie to the program and specify a phoney bandwidth that results in your "
              "desired bandwidth as shown by the analysis.",
              "Try your specified bandwidth first, then figure out what lie to use by trial and "
              "error."};
    p.heldOrders = held;
    // The offered default is order 5, passed through heldOrder against the table's held orders.
    p.defaultOrder = plainNumberText(heldOrder(5, 1, kMaxCrystalLadderOrder, held));
    // Only design code "CCL" adds the ripple row.
    p.ripple = m.cur().designCode.toString() == "CCL";
    return askCrystalLadder(ctx, p).has_value();
}

namespace {

bool askDishal(DesignContext& ctx, bool ripple) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CrystalLadderPrompt p;
    p.help = {"Dishal Crystal Ladder Bandpass Filter. ",
              "Enter the order of the filter which is also the number of crystal needed.",
              "Enter the 3db bandwidth desired.", ""};
    p.defaultOrder = "6";
    p.ripple = ripple;
    // Dishal ladders skip the lower order bound but require a bandwidth above zero.
    p.lowOrdersTaken = true;
    p.positiveBandwidth = true;
    const std::optional<CrystalLadderEntry> entry = askCrystalLadder(ctx, p);
    if (!entry) return false;
    // Kept in Hz, unlike designBandwidth, which askCrystalLadder has already stored in rad/s.
    ctx.model.dishalBandwidth = entry->bandwidthHz;
    return true;
}

}  // namespace

bool getCLD(DesignContext& ctx) { return askDishal(ctx, false); }
bool getCLDC(DesignContext& ctx) { return askDishal(ctx, true); }

bool getr0v3(DesignContext& ctx, std::optional<double> pole) {
    const TypedRows typed(ctx, PromptRows::R0v3);
    CircuitModel& m = ctx.model;
    if (ctx.setHelpLine)
        ctx.setHelpLine({"Dishal Crystal Ladder Bandpass Filter. ",
                         "Enter a value of r0v3, which sets the center frequency offset,",
                         "equal to or greater than 2", "and equal to or less than 10"});
    // A stored r0v3 of zero or below falls back to the default 5.
    const double stored = m.dishalR0v3.toDouble();
    PromptRequest request;
    request.rows = {{"r0v3 =", "Center frequency offset parameter.",
                     stored > 0 ? signedNumberText(stored) : "5"}};
    request.note = "Enter a value for r0v3, determine correct value by trial and error.";
    request.cancelDisabled = true;
    for (;;) {
        const PromptResult result = ctx.prompt.show(request);
        if (result.cancelled) return false;
        if (!result.texts.empty()) request.rows[0].text = result.texts[0];
        const double r = parseValue(request.rows[0].text);
        // The ladders' formulas divide by r, r^2 - 1 and, for the lower
        // sideband, r - K.
        if (r == 0 || r == 1 || r == -1) {
            warn(ctx, "The following must be true\nr0v3 not 0, 1 or -1");
            continue;
        }
        // The comparison is exact, so only a typed value equal to pole is refused.
        if (pole && r == *pole) {
            warn(ctx, "The following must be true\nr0v3 not k1 + k2 = " +
                          messageValueText(*pole, m.options.nanoUnits));
            continue;
        }
        m.dishalR0v3 = r;
        // The crystal series frequency fs, converted to rad/s, becomes the design frequency.
        m.cur().designFrequency = crystalSet(m).fs * 2 * kPi;
        // Outside 2..10 the value is still kept; the box only suggests.
        if (r < 2 || r > 10)
            ctx.box.show("SUGGESTION",
                         "The following should be true\n"
                         "2 > r0v3 < 10 but you can try this number.\n"
                         "If illegal negative component values will result.",
                         Buttons::Ok, BoxIcon::Warning);
        return true;
    }
}

}  // namespace filter
