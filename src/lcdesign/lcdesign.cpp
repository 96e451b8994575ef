#include "lcdesign/lcdesign.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "lcdesign/offereddefaults.h"
#include "model/ladder.h"
#include "schematics/designlimits.h"
#include "synthesis/elliptic.h"
#include "synthesis/goldensection.h"
#include "synthesis/prototypes.h"
#include "synthesis/realize.h"
#include "synthesis/tablerealize.h"
#include "synthesis/tables.h"
#include "synthesis/transforms.h"
#include "ui/helpline.h"

namespace filter {

namespace {

struct ClosedFormInfo {
    const char* letter;
    int pictures[4];
    const char* names[4];
    std::array<const char*, 4> help;
};

const ClosedFormInfo& infoOf(ClosedFormFamily f) {
    static const ClosedFormInfo table[] = {
        {"B",
         {1, 2, 3, 4},
         {"Butterworth Low-Pass", "Butterworth High-Pass", "Butterworth Band-Pass",
          "Butterworth Band-Reject"},
         {"Butterworth Filter", "Butterworth filters exhibit a flat response in the passband,",
          "a user specified attenuation at the cutoff frequency (3 db is typical and the "
          "default),",
          "and a stopband rolloff of approximately 6db per octave per order of the filter."}},
        {"C",
         {5, 6, 7, 8},
         {"Chebyshev Low-Pass", "Chebyshev High-Pass", "Chebyshev Band-Pass",
          "Chebyshev Band-Reject"},
         {"Chebyshev Filter",
          "Chebyshev filters exhibit sharper rolloff in the stopband at the expense of ",
          "a user specified ripple in the passband. The greater the allowed ripple, the steeper "
          "the rolloff.",
          "These filters are normalized to an attenuation of 3db at the cutoff frequency."}},
        {"E",
         {27, 28, 29, 30},
         {"Elliptic Low-Pass", "Elliptic High-Pass", "Elliptic Band-Pass", "Elliptic Band-Reject"},
         {"Elliptic Filter. Elliptic filters exhibit sharper rolloff in the stopband ",
          "at the expense of a user specified ripples in the passband and stopband. The greater "
          "the allowed",
          "passband ripple, the steeper the rolloff.  The stopband attenuation has a user "
          "specified minimum.",
          "These filters are normalized to an attenuation equal to the ripple at the cutoff "
          "frequency."}},
    };
    return table[static_cast<int>(f)];
}

struct TabledInfo {
    const char* help;
    std::string_view table;
    const char* name;
};

const TabledInfo& infoOf(TabledFamily f) {
    static const TabledInfo table[] = {
        {"Bessel Filter", kBesselTable, "Bessel"},
        {"*Linear Phase (.05 degree ripple)", kLinearPhase05Table, "Linear Phase (.05 degree)"},
        {"*Linear Phase (.5 degree ripple)", kLinearPhase5Table, "Linear Phase (.5 degree)"},
        {"*Gaussian", kGaussianTable, "Gaussian"},
        {"*Legendre", kLegendreTable, "Legendre"},
        {"*Transitional Gaussian to 6 db", kGaussian6Table, "Transitional Gaussian"},
        {"*Transitional Gaussian to 12 db", kGaussian12Table, "Transitional Gaussian"},
    };
    return table[static_cast<int>(f)];
}

const char* kKindCodes[4] = {"LP", "HP", "BP", "BR"};

// The terminations the prompt stored, before the ladder moves either.
TypedTerminations typedTerminationsOf(const FilterSpec& s) {
    return {s.inputImpedance.toDouble(), s.outputImpedance.toDouble()};
}

// ---------------------------------------------------------------------------
// What a placed ladder reaches.  A ladder placed between other terminations
// than its prototype's (an odd elliptic ladder bisected between unequal
// terminations, an even one that keeps both, a singly terminated prototype
// closed by a termination 100 times the other) does not quite have the
// prototype's response.  The ladder as placed, with lossless parts, is
// swept by the program's own ladder walk (without the sweeps' floor on the
// transfer, see PlacedLadder) at the frequencies where its
// normalized low-pass frequency x runs over the passband (0 < x <= 1) and
// over the stopband (x >= the stopband edge): the band transforms are exact
// frequency mappings, so every extreme of the placed ladder lies at such a
// frequency.

// The angular frequencies of the placed ladder at the normalized low-pass
// frequency x: one for a low-pass or high-pass, the two sides of a band.
struct BandMap {
    int kind = rkLowPass;
    double w0 = 0;  // the design frequency, rad/s
    double q = 0;   // the band's centre over its width

    int at(double x, double (&w)[2]) const {
        switch (kind) {
        case rkLowPass: w[0] = w0 * x; return 1;
        case rkHighPass: w[0] = w0 / x; return 1;
        default: {
            // Band-pass: x = Q (u - 1/u), u = w/w0; band-reject: 1/x.
            const double h = kind == rkBandPass ? x / (2 * q) : 1 / (2 * q * x);
            const double u = h + std::sqrt(h * h + 1);
            w[0] = w0 * u;
            w[1] = w0 / u;
            return 2;
        }
        }
    }
};

struct Reached {
    double passbandLoss = 0;   // highest passband loss over the least, dB
    double stopbandLoss = 0;   // least stopband loss over the least passband loss, dB
    bool stopbandResolved = false;
};

// The placed ladder with lossless coils (the figures describe the design,
// not the losses of its parts), walked without the sweeps' floor on the
// transfer, so that a stopband deeper than some 240 dB is measured too.
class PlacedLadder {
public:
    PlacedLadder(const CircuitModel& m, int slot, const BandMap& map)
        : ladder_(compileLadder(m, slot, CoilLosses::Dropped)), map_(map) {}

    // The loss (dB) at x: the higher of the two sides of a band when
    // `highest`, else the lower.  Infinite where the walk fails.
    double loss(double x, bool highest) {
        double w[2];
        const int sides = map_.at(x, w);
        double out = highest ? -HUGE_VAL : HUGE_VAL;
        for (int i = 0; i < sides; ++i) {
            const std::optional<double> l = unflooredLoss(ladder_, w[i]);
            if (!l) failed_ = true;
            out = highest ? std::max(out, l.value_or(HUGE_VAL)) : std::min(out, l.value_or(HUGE_VAL));
        }
        return out;
    }
    bool failed() const { return failed_; }
    void forgetFailures() { failed_ = false; }

private:
    CompiledLadder ladder_;
    BandMap map_;
    bool failed_ = false;
};

// The extremes of f over a grid of t, each refined by a golden-section
// search between its neighbours: the largest when `maximum`, else the
// smallest.
template <class F>
double extreme(F f, const std::vector<double>& t, bool maximum) {
    const double sign = maximum ? -1 : 1;  // searched as a minimum of sign f
    auto g = [&](double x) { return sign * f(x); };
    std::vector<double> v(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) v[i] = g(t[i]);
    double best = *std::min_element(v.begin(), v.end());
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (!(v[i] <= v[i - 1] && v[i] <= v[i + 1])) continue;
        best = std::min(best, goldenSectionLeast(g, t[i - 1], t[i + 1], 60));
    }
    return sign * best;
}

// The placed ladder of the current slot measured over its passband and,
// when `stopbandEdge` is above 1, from that normalized edge on.  Nothing
// when the passband cannot be walked.
std::optional<Reached> measurePlacedLadder(const CircuitModel& m, const BandMap& map, int order,
                                           double stopbandEdge) {
    PlacedLadder ladder(m, m.currentFilter, map);
    // The passband on a grid even in arccos x, on which the ripple of an
    // order-N response has N equal lobes: some 40 points to each.
    const int points = 40 * std::max(order, 1) + 40;
    const double quarter = std::acos(0.0);
    std::vector<double> phi;
    for (int i = 0; i <= points; ++i) phi.push_back(quarter * i / points);
    auto x = [quarter](double p) { return std::max(std::cos(std::min(p, quarter)), 1e-6); };
    const double highest = extreme([&](double p) { return ladder.loss(x(p), true); }, phi, true);
    const double least = extreme([&](double p) { return ladder.loss(x(p), false); }, phi, false);
    if (ladder.failed() || !std::isfinite(highest) || !std::isfinite(least)) return std::nullopt;
    Reached reached;
    reached.passbandLoss = highest - least;
    if (!(stopbandEdge > 1) || !std::isfinite(stopbandEdge)) return reached;
    // The stopband in log x, from the edge over four decades (every notch
    // of the ladders designed lies well inside them; beyond the last one
    // the loss only rises): 400 points to the decade.
    std::vector<double> logX;
    const double from = std::log(stopbandEdge), decades = 4 * std::log(10.0);
    for (int i = 0; i <= 1600; ++i) logX.push_back(from + decades * i / 1600);
    ladder.forgetFailures();
    const double stop =
        extreme([&](double lx) { return ladder.loss(std::exp(std::max(lx, from)), false); }, logX, false);
    if (std::isfinite(stop)) {
        reached.stopbandLoss = stop - least;
        reached.stopbandResolved = true;
    }
    return reached;
}

// What a figure may differ from the one asked for before the design shows
// the one reached (dB): well inside what the figures shown promise.
constexpr double kShownTolerance = 0.005;

// The placed ladder of the current slot shows and saves the passband loss
// it reaches where that exceeds the ripple asked for, and the stopband
// attenuation it reaches where that falls short of the one stored; the
// next prompt offers the figures typed.
void showWhatTheLadderReaches(CircuitModel& m, const BandMap& map, double stopbandEdge, double typedAp,
                              double typedAs) {
    FilterSpec& s = m.cur();
    const std::optional<Reached> reached = measurePlacedLadder(m, map, s.filterOrder.toInt(), stopbandEdge);
    if (!reached) return;
    if (reached->passbandLoss > s.passbandRipple.toDouble() + kShownTolerance) {
        s.passbandRipple = reached->passbandLoss;
        m.typedRipple = {true, reached->passbandLoss, typedAp};
    }
    const double stored = s.stopbandAttenuation.toDouble();
    if (stored > 0 && reached->stopbandResolved && reached->stopbandLoss < stored - kShownTolerance) {
        s.stopbandAttenuation = reached->stopbandLoss;
        m.typedAttenuation = {true, reached->stopbandLoss, typedAs};
    }
}

void setHelp(DesignContext& ctx, const std::array<const char*, 4>& h) {
    if (ctx.setHelpLine) ctx.setHelpLine({h[0], h[1], h[2], h[3]});
}

void abandon(LcDesignHooks& hooks) {
    if (hooks.newFilter) hooks.newFilter();
}

// The design is refused: the workspace is reset and the members that the
// prompts did not take from the user put back.
void refuse(LcDesignHooks& hooks, const OfferedDefaults& before) {
    abandon(hooks);
    before.putBack();
}

}  // namespace

bool keptWithinLimits(DesignContext& ctx, LcDesignHooks& hooks, const std::string& whatToChange,
                      const std::optional<TypedTerminations>& typed) {
    const std::optional<std::string> fault = designOutsideLimits(ctx.model, ctx.model.currentFilter, typed);
    if (!fault) return true;
    ctx.box.show("WARNING", whatToChange.empty() ? *fault : *fault + "\n" + whatToChange, Buttons::Ok,
                 BoxIcon::Warning);
    abandon(hooks);
    return false;
}

void startDesign(CircuitModel& m, const char* code) {
    m.lastFilterIndex += 1;
    m.currentFilter = m.lastFilterIndex;
    m.cur().designCode = code;
}

void designFrequencies(CircuitModel& m, SynthesisState& work, int response) {
    FilterSpec& s = m.cur();
    const double F1 = s.edge1.toDouble(), F2 = s.edge2.toDouble(), F3 = s.edge3.toDouble(),
                 F4 = s.edge4.toDouble();
    switch (response) {
    case rkLowPass:
        s.designFrequency = F1;
        m.omega = F2 / F1;
        break;
    case rkHighPass:
        s.designFrequency = F2;
        m.omega = F2 / F1;
        break;
    case rkBandPass: {
        const double w0 = std::sqrt(F2 * F3);
        s.designFrequency = w0;
        const double bw = F3 - F2;
        const double lower = (w0 * w0 - F1 * F1) / (F1 * bw);
        const double upper = (F4 * F4 - w0 * w0) / (F4 * bw);
        m.omega = lower < upper ? lower : upper;
        work.bandpassQ = w0 / bw;
        break;
    }
    case rkBandReject: {
        const double w0 = std::sqrt(F1 * F4);
        s.designFrequency = w0;
        const double bw = F4 - F1;
        // A side whose stopband edge sits on the centre has no usable edge.
        const double lower = (w0 == F2) ? 1e12 : bw * F2 / (w0 * w0 - F2 * F2);
        const double upper = (w0 == F3) ? 1e12 : bw * F3 / (F3 * F3 - w0 * w0);
        m.omega = (lower > 0 && lower < upper) ? lower : upper;
        work.bandpassQ = w0 / bw;
        break;
    }
    default: break;
    }
}

void designClosedForm(ClosedFormFamily family, DesignContext& ctx, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    SynthesisState& work = ctx.synthesis;
    const ClosedFormInfo& info = infoOf(family);
    setHelp(ctx, info.help);
    if (family == ClosedFormFamily::Elliptic && ctx.setFirstHelpText)
        ctx.setFirstHelpText("*Elliptic");
    startDesign(m, info.letter);
    if (hooks.selectFunction && !hooks.selectFunction()) return;
    if (family == ClosedFormFamily::Elliptic && ctx.setHelpLine)
        ctx.setHelpLine(
            {"Odd order elliptic filters can have input and output impedances that are "
             "different.\u00a0 This is accomplished by",
             "using Bartletts Bisection Theorem. While this is supposed to work only for third "
             "order elliptic filters results",
             "seem to indicate fairly minimal damage to higher order responses.\u00a0 Some "
             "increase in passband ripple.\u00a0 The effect",
             "is probably less than that produced by using inexact component values in the "
             "actual filter."});
    const int kind = m.selectedResponse;
    OfferedDefaults before(ctx);
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = info.pictures[kind];
    m.cur().designCode = std::string(info.letter) + kKindCodes[kind];
    bool accepted = false;
    switch (kind) {
    case rkLowPass:
    case rkHighPass: accepted = getdesign2(ctx); break;
    case rkBandPass: accepted = getdesign4b(ctx); break;
    default: accepted = getdesign4(ctx); break;
    }
    // Cancelled: the specification stays as the prompt left it.
    if (!accepted) {
        abandon(hooks);
        return;
    }
    const double typedAp = m.cur().passbandRipple.toDouble();
    const double typedAs = m.cur().stopbandAttenuation.toDouble();
    const TypedTerminations typedZ = typedTerminationsOf(m.cur());
    // An aborted Qu prompt is caught after the prototype, as a refusal is.
    const bool quAccepted = getQu(ctx, work.inductorQu);
    m.cur().designName = info.names[kind];
    designFrequencies(m, work, kind);
    HelpLineFunction help(ctx.setHelpLine);
    bool ok = false;
    switch (family) {
    case ClosedFormFamily::Butterworth: ok = butterworthproto(m, work, ctx.box); break;
    case ClosedFormFamily::Chebyshev: ok = chebyshevproto(m, work, ctx.box, &help); break;
    case ClosedFormFamily::Elliptic: {
        const EllipticDialogs dialogs{ctx.box, hooks.askTermination, ctx.setHelpLine};
        ok = !ellipticproto(m, work.elliptic, dialogs);  // true means refused
        break;
    }
    }
    if (!ok) {
        refuse(hooks, before);
        return;
    }
    // Cancelled at the Qu prompt: the order the prototype estimated stays.
    if (!quAccepted) {
        abandon(hooks);
        return;
    }
    if (family == ClosedFormFamily::Elliptic)
        ellipticrealize(m, work.elliptic);
    else
        schematicrealize(m, work);
    transformLowPass(m, work, static_cast<ResponseKind>(kind));
    // The stopband edge as a normalized low-pass frequency: where an even
    // elliptic order reaches its attenuation, else the edge asked for.
    const double stopbandEdge =
        family == ClosedFormFamily::Elliptic ? work.elliptic.stopbandEdge : m.omega.toDouble();
    showWhatTheLadderReaches(m, BandMap{kind, m.cur().designFrequency.toDouble(), work.bandpassQ},
                             stopbandEdge, typedAp, typedAs);
    if (!keptWithinLimits(ctx, hooks, {}, typedZ)) {
        before.putBack();
        return;
    }
    m.designSaved = false;
    if (hooks.drawSchematic) hooks.drawSchematic();
}

void designTabled(TabledFamily family, DesignContext& ctx, LcDesignHooks& hooks) {
    CircuitModel& m = ctx.model;
    const TabledInfo& info = infoOf(family);
    // Only the first line changes; the help line is not painted again.
    if (ctx.setFirstHelpText) ctx.setFirstHelpText(info.help);
    startDesign(m, "T");
    if (hooks.selectFunction && !hooks.selectFunction()) return;
    m.cur().designName = info.name;
    tabledesign(ctx, hooks, tablePath(m, info.table));
}

void tabledesign(DesignContext& ctx, LcDesignHooks& hooks, const std::string& tableFile) {
    CircuitModel& m = ctx.model;
    SynthesisState& work = ctx.synthesis;
    FilterSpec& s = m.cur();
    OfferedDefaults before(ctx);
    m.designSaved = false;
    s.stopbandAttenuation = 0;
    s.passbandRipple = 3;
    static const char* names[4] = {" Low-Pass", " High-Pass", " Band-Pass", " Band-Reject"};
    static const int pictures[4] = {31, 32, 33, 34};
    const int kind = m.selectedResponse;
    s.designCode = std::string("T") + kKindCodes[kind];
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = pictures[kind];
    // The prompt offers only an order the table holds.
    const TableOrders held = tableOrders(tableFile);
    bool accepted = false;
    switch (kind) {
    case rkLowPass:
    case rkHighPass: accepted = getdesign2a(ctx, held); break;
    case rkBandPass: accepted = getdesign4c(ctx, held); break;
    default: accepted = getdesign4a(ctx, held); break;
    }
    // Cancelled: the Astop and Apass set above stay with what the prompt left.
    if (!accepted) {
        abandon(hooks);
        return;
    }
    const TypedTerminations typedZ = typedTerminationsOf(s);
    const bool quAccepted = getQu(ctx, work.inductorQu);
    s.designName = s.designName.toString() + names[kind];
    if (kind == rkLowPass || kind == rkHighPass) {
        s.designFrequency = s.edge1.toDouble();
    } else {
        const double F1 = s.edge1.toDouble(), F2 = s.edge2.toDouble();
        s.designFrequency = std::sqrt(F1 * F2);
        work.bandpassQ = s.designFrequency.toDouble() / (F2 - F1);
    }
    if (s.filterOrder.toDouble() > kMaxTabledOrder) {
        ctx.box.show("WARNING", "Maximum order is 10.", Buttons::Ok, BoxIcon::Warning);
        refuse(hooks, before);
        return;
    }
    GValueArray g{};
    double ratio = 0;
    int oddOrder = 0;
    if (!gettabledata(m, tableFile, g, ratio, oddOrder, ctx.box)) {
        refuse(hooks, before);
        return;
    }
    tablerealize(m, g, ratio, oddOrder);
    // Cancelled at the Qu prompt: what the table settled stays.
    if (!quAccepted) {
        abandon(hooks);
        return;
    }
    transformLowPass(m, work, static_cast<ResponseKind>(kind));
    if (!keptWithinLimits(ctx, hooks, {}, typedZ)) {
        before.putBack();
        return;
    }
    if (hooks.drawSchematic) hooks.drawSchematic();
}

}  // namespace filter
