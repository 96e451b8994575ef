#include "crystals/crystalladder.h"

#include <cmath>
#include <optional>

#include "model/valuetext.h"

namespace filter {

namespace {

bool positive(double v) { return std::isfinite(v) && v > 0; }

void warn(DesignContext& ctx, const std::string& text) {
    ctx.box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
}

// The refusal of an entry, or nothing.
std::optional<std::string> refusal(double order, double apass, bool ripple) {
    if (!(order >= 1 && order <= kMaxCrystalLadderOrder && order == std::floor(order)))
        return "The following must be true\nOrder = a whole number from 1 to " +
               std::to_string(kMaxCrystalLadderOrder);
    // The equal-ripple prototype has values only for 0 < Apass < 3 dB.
    if (ripple && !(apass < 3))
        return std::string(
            "The specified passband ripple must be less than 3db.\n"
            "In fact, values greater than 1db are not recommended.");
    if (ripple && !(apass > 0))
        return std::string("The specified passband ripple must be greater than 0db.");
    return std::nullopt;
}

}  // namespace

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

bool askCrystalLadder(DesignContext& ctx, const CrystalLadderPrompt& p) {
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    if (ctx.setHelpLine) ctx.setHelpLine(p.help);
    const bool stored = !m.xtalUseDefaults.toBool();
    const double n = s.filterOrder.toDouble(), bw = s.designBandwidth.toDouble() / 2 / kPi,
                 ap = s.passbandRipple.toDouble();
    const bool nano = m.options.nanoUnits;
    PromptRequest request;
    request.rows = {
        {"Order =", "Order of the filter", stored && n > 0 ? plainNumberText(n) : p.defaultOrder},
        {"bandwidth", "Bandwidth of the filter", stored && bw > 0 ? formatValue(bw, nano) : "2000"},
    };
    if (p.ripple)
        request.rows.push_back(
            {"Apass =", "Passband ripple in db", ap > 0 ? formatValue(ap, nano) : ".1"});
    request.cancelDisabled = true;
    request.pictureSource = ctx.pictureSource;
    request.picture = ctx.picture;
    request.dialogPicture = ctx.picture;
    for (;;) {
        const PromptResult result = ctx.prompt.show(request);
        if (result.cancelled) return false;
        std::vector<double> v;
        for (std::size_t i = 0; i < request.rows.size(); ++i) {
            if (i < result.texts.size()) request.rows[i].text = result.texts[i];
            v.push_back(parseValue(request.rows[i].text));
        }
        const double apass = p.ripple ? v[2] : 0;
        if (const auto text = refusal(v[0], apass, p.ripple)) {
            warn(ctx, *text);
            continue;
        }
        m.xtalUseDefaults = Variant::int16(0);
        s.filterOrder = v[0];
        s.designBandwidth = v[1] * kTwoPi;
        if (p.ripple) s.passbandRipple = apass;
        return true;
    }
}

bool getCL(DesignContext& ctx) {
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
    p.defaultOrder = "5";
    p.ripple = m.cur().designCode.toString() == "CCL";
    return askCrystalLadder(ctx, p);
}

}  // namespace filter
