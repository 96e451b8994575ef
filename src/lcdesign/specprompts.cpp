#include "lcdesign/specprompts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "lcdesign/offereddefaults.h"
#include "model/defaultspec.h"
#include "model/valuelimits.h"
#include "model/valuetext.h"

namespace filter {

namespace {

std::string hzText(const CircuitModel& m, double radPerSecond) {
    return formatValue(radPerSecond / 2 / kPi, m.options.nanoUnits);
}

std::string fv(const CircuitModel& m, double v) { return formatValue(v, m.options.nanoUnits); }

double member(const Variant& v) { return v.toDouble(); }

// A figure of the slot as a design prompt offers it: the one typed where
// the last design shows what its ladder reaches instead.
double offered(const CircuitModel::TypedFigure& typed, const Variant& v) {
    const double shown = member(v);
    return typed.held && shown == typed.shown ? typed.typed : shown;
}

// A refused entry: the box to show, and the rows the prompt writes again
// before it shows itself once more (the others keep what the user typed).
struct Refusal {
    std::string title;
    std::string text;
    std::vector<std::pair<std::size_t, std::string>> rewrites;
};

Refusal warning(const std::string& text) { return {"WARNING", text, {}}; }

// The shared prompt road: rows shown, cancel tested, every row read, then
// `check`, which may store what it read and returns the refusal of the first
// broken rule.  Returns the values of the accepted rows, nothing when the
// user aborted.
std::optional<std::vector<double>> askUntilAccepted(
    DesignContext& ctx, PromptRequest request,
    const std::function<std::optional<Refusal>(const std::vector<double>&)>& check) {
    request.pictureSource = ctx.pictureSource;
    request.picture = ctx.picture;
    for (;;) {
        const PromptResult result = ctx.prompt.show(request);
        if (result.cancelled) return std::nullopt;
        std::vector<double> values;
        for (std::size_t i = 0; i < request.rows.size(); ++i) {
            if (i < result.texts.size()) request.rows[i].text = result.texts[i];
            values.push_back(parseValue(request.rows[i].text));
        }
        const std::optional<Refusal> refusal = check(values);
        if (!refusal) return values;
        ctx.box.show(refusal->title, refusal->text, Buttons::Ok, BoxIcon::Warning);
        for (const auto& [row, text] : refusal->rewrites) request.rows.at(row).text = text;
    }
}

// A closed-form prompt's result: accepted, the figures typed now stand in
// place of those the last ladder reached.
bool figuresTyped(CircuitModel& m, bool accepted) {
    if (accepted) m.typedRipple = m.typedAttenuation = {};
    return accepted;
}

// The LC prompts: every row stored, then the rules, whose broken lines are
// listed under "The following must be true".
bool runPrompt(DesignContext& ctx, std::vector<PromptRow> rows,
               const std::function<void(const std::vector<double>&)>& store,
               const std::function<std::vector<std::string>()>& rules) {
    PromptRequest request;
    request.rows = std::move(rows);
    return askUntilAccepted(ctx, request, [&](const std::vector<double>& values)
                                -> std::optional<Refusal> {
        store(values);
        const std::vector<std::string> lines = rules();
        if (lines.empty()) return std::nullopt;
        std::string text = "The following must be true";
        for (const auto& l : lines) text += "\n" + l;
        return warning(text);
    }).has_value();
}

// An order is 0 (computed from the attenuations) or a whole number from 1
// up to the family's maximum.
bool badOrder(double order, int maxOrder) {
    return order < 0 || order > maxOrder || order != std::floor(order);
}

// The order a prompt offers for a stored order above 0: the stored one
// while the family can design it; beyond the family's highest (another
// family's design may have left it) that highest, below its least that
// least.
double orderWithin(double order, int maxOrder, int minOrder = 1) {
    if (!(order >= minOrder)) return minOrder;
    return std::min(std::floor(order), static_cast<double>(maxOrder));
}

std::string orderLine(int maxOrder) {
    return "Order a whole number <= " + std::to_string(maxOrder);
}

// The last lines of every closed-form and tabled low-pass check: a usable
// order and two terminations above zero.
void orderAndTerminations(std::vector<std::string>& lines, const FilterSpec& s, double order,
                          int maxOrder) {
    if (badOrder(order, maxOrder)) lines.push_back(orderLine(maxOrder));
    if (member(s.inputImpedance) <= 0 || member(s.outputImpedance) <= 0)
        lines.push_back("Zin/Zout > 0");
}

// The stopband edge over the cutoff of the start-up specification (10 MHz
// and 15 MHz): the ratio at which a prompt offers an edge of its own.
constexpr double kStartupEdgeRatio = 1.5;

// A frequency member (rad/s) as the text in Hz that a prompt offers reads
// back: a value too small for its text ("0.p") reads as 0.
double shownHz(const CircuitModel& m, double radPerSecond) { return parseValue(hzText(m, radPerSecond)); }

// The text of a stored value above 0 where it reads back above 0, else
// the prompt's built-in `fallback` (an impedance, a ripple, an attenuation).
std::string positiveText(const CircuitModel& m, double v, const char* fallback) {
    const std::string text = fv(m, v);
    return parseValue(text) > 0 ? text : fallback;
}

// The text of a stored termination where it reads back inside the range of
// impedances, else 50 ohm: an LC ladder's source and load resistors are
// kept only inside that range, while a coupled-resonator or crystal ladder
// keeps the terminations it was built for (a resonator tapped down to
// 1E-09 ohm), which an LC design after it would refuse.
std::string terminationText(const CircuitModel& m, double v) {
    const std::string text = fv(m, v);
    return kImpedanceRange.holds(parseValue(text)) ? text : "50";
}

// Two edges F1 < F2 (rad/s) as the low-pass, high-pass and tabled
// band-reject prompts offer them: the stored ones while their texts read
// back above 0 with F1 below F2.  A tabled design asks only for its cutoff,
// in F1, and leaves F2 as it was; then the stored F1 stays the cutoff (F1
// of a low-pass or of a band, F2 of a high-pass, `highPass`) and the other
// edge stands the start-up ratio beyond it, the pair kept on the
// frequencies the program designs.  Without an F1 the prompt takes (a
// refused entry may have left 0), a usable F2 stays with F1 the start-up
// ratio below it; with neither, the start-up edges.
std::pair<double, double> offeredEdges(const CircuitModel& m, double F1, double F2, bool highPass) {
    const double f1 = shownHz(m, F1), f2 = shownHz(m, F2);
    if (f1 > 0 && f2 > f1) return {F1, F2};
    const double low = kFrequencyRange.low * kTwoPi, high = kFrequencyRange.high * kTwoPi;
    if (!(f1 > 0)) {
        if (!(f2 > 0)) return {kStartupEdges[0], kStartupEdges[1]};
        const double upper = std::clamp(F2, low * kStartupEdgeRatio, high);
        return {upper / kStartupEdgeRatio, upper};
    }
    double cutoff = std::clamp(F1, low, high);
    if (highPass) cutoff = std::max(cutoff, low * kStartupEdgeRatio);
    else cutoff = std::min(cutoff, high / kStartupEdgeRatio);
    return highPass ? std::pair{cutoff / kStartupEdgeRatio, cutoff} : std::pair{cutoff, cutoff * kStartupEdgeRatio};
}

// The four edges (rad/s) the closed-form band-reject prompt offers: the
// stored ones while their texts read back rising from above 0 with the
// centre sqrt(F1 F4) below F3, as its rule takes them; else the start-up
// edges.
std::array<double, 4> offeredRejectEdges(const CircuitModel& m, const std::array<double, 4>& F) {
    double f[4];
    for (int i = 0; i < 4; ++i) f[i] = shownHz(m, F[static_cast<std::size_t>(i)]);
    if (0 < f[0] && f[0] < f[1] && f[1] < f[2] && f[2] < f[3] && std::sqrt(f[0] * f[3]) < f[2]) return F;
    return {kStartupEdges[0], kStartupEdges[1], kStartupEdges[2], kStartupEdges[3]};
}

// The centre and bandwidth texts (Hz) a band-pass prompt offers for the
// cutoffs `lower` and `upper` (rad/s): the arithmetic centre and the width.
// Where the prompt would refuse them as they read back (CF and BW above 0,
// BW below 2 CF), those of the start-up cutoffs `startLower`, `startUpper`.
std::pair<std::string, std::string> offeredBand(const CircuitModel& m, double lower, double upper,
                                                double startLower, double startUpper) {
    auto texts = [&m](double lo, double hi) {
        return std::pair{fv(m, (lo + (hi - lo) / 2) / kPi / 2), fv(m, (hi - lo) / 2 / kPi)};
    };
    auto band = texts(lower, upper);
    const double cf = parseValue(band.first), bw = parseValue(band.second);
    if (lower > 0 && upper > 0 && cf > 0 && bw > 0 && bw < 2 * cf) return band;
    return texts(startLower, startUpper);
}

// The order a tabled prompt offers: a stored whole order from 1 up, one
// above the highest as the highest (orderWithin); where its rule would
// refuse the stored order (none, below 1, not whole) the built-in 3.  Either
// as the nearest order of which the table holds a row (`held`).
std::string tabledOrderText(const CircuitModel& m, double n, const TableOrders& held) {
    auto inTable = [&held](double order) {
        return heldOrder(static_cast<int>(order), 1, kMaxTabledOrder, held);
    };
    if (n >= 1 && (n == std::floor(n) || n > kMaxTabledOrder))
        return fv(m, inTable(orderWithin(n, kMaxTabledOrder)));
    return plainNumberText(inTable(3));
}

}  // namespace

TableOrders everyOrder() { return TableOrders().set(); }

int heldOrder(int order, int least, int most, const TableOrders& held) {
    auto holds = [&](int o) {
        return o >= least && o <= most && o < static_cast<int>(held.size()) &&
               held[static_cast<std::size_t>(o)];
    };
    // Outward from `order` (from the nearer end where it lies outside), the
    // lower side first at each distance.
    const int from = std::clamp(order, least, most);
    for (int d = 0; d <= most - least; ++d)
        for (int o : {from - d, from + d})
            if (holds(o)) return o;
    return order;
}

int maxOrderOfFamily(DesignFamily family) {
    if (family == DesignFamily::Elliptic) return kMaxEllipticOrder;
    if (family == DesignFamily::Tabled) return kMaxTabledOrder;
    return kMaxClosedFormOrder;
}

void writeRowTexts(std::vector<PromptRow>& rows, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < rows.size() && i < texts.size(); ++i) {
        rows[i].text = texts[i];
        if (i == 0 || texts[i].empty()) continue;  // a change in row 0 links nothing
        if (rows[i].caption == "Astop =" && i + 1 < rows.size() && rows[i + 1].caption == "Order =")
            rows[i + 1].text.clear();
        if (rows[i].caption == "Order =" && rows[i - 1].caption == "Astop =")
            rows[i - 1].text.clear();
    }
}

bool getdesign2(DesignContext& ctx) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const DesignFamily family = designTagOf(s).family;
    const bool butterworth = family == DesignFamily::Butterworth;
    const int maxOrder = maxOrderOfFamily(family);
    const auto [F1, F2] = offeredEdges(m, member(s.edge1), member(s.edge2),
                                       designTagOf(s).kind == DesignKind::HighPass);
    const double ap = offered(m.typedRipple, s.passbandRipple),
                 as = offered(m.typedAttenuation, s.stopbandAttenuation), n = member(s.filterOrder),
                 zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    std::vector<PromptRow> rows = {
        {"F1 =", "Cutoff Frequency", ""},       {"F2 =", "Stopband Frequency", ""},
        {"Apass =", "passband ripple", ""},     {"Astop =", "Stopband attenuation", ""},
        {"Order =", "Order of the filter", ""}, {"Zin =", "input impedance", ""},
        {"Zout =", "output impedance", ""},
    };
    writeRowTexts(rows, {hzText(m, F1), hzText(m, F2), butterworth ? "3" : positiveText(m, ap, ".1"),
                         as > 0 ? fv(m, as) : "See Notes", n > 0 ? plainNumberText(orderWithin(n, maxOrder)) : "5",
                         terminationText(m, zin), terminationText(m, zout)});
    return figuresTyped(m, runPrompt(
        ctx, rows,
        [&](const std::vector<double>& v) {
            s.edge1 = v[0] * kTwoPi;
            s.edge2 = v[1] * kTwoPi;
            s.passbandRipple = std::fabs(v[2]);
            s.stopbandAttenuation = std::fabs(v[3]);
            s.filterOrder = v[4];
            s.inputImpedance = v[5];
            s.outputImpedance = v[6];
        },
        [&]() -> std::vector<std::string> {
            const double f1 = member(s.edge1), f2 = member(s.edge2), a = member(s.passbandRipple),
                         b = member(s.stopbandAttenuation), order = member(s.filterOrder);
            // Equal edges and equal attenuations leave nothing to design.
            if (f1 >= f2 || (order == 0 && a >= b))
                return {"F1 < F2", "Apass < Astop or order > 0"};
            std::vector<std::string> lines;
            if (f1 <= 0) lines.push_back("F1 > 0");
            if (a <= 0) lines.push_back("Apass > 0");
            orderAndTerminations(lines, s, order, maxOrder);
            return lines;
        }));
}

bool getdesign2a(DesignContext& ctx, const TableOrders& held) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const double F1 = member(s.edge1), n = member(s.filterOrder), zin = member(s.inputImpedance),
                 zout = member(s.outputImpedance);
    std::vector<PromptRow> rows = {
        {"F1 =", "Cutoff frequency", ""},
        {"Order", "Order of the filter", ""},
        {"Zin =", "Input Impedance", ""},
        {"Zout =", "Output Impedance", ""},
    };
    // The cutoff where the prompt takes it as its text reads back, else the
    // start-up one.
    writeRowTexts(rows, {hzText(m, shownHz(m, F1) > 0 ? F1 : kStartupEdges[0]), tabledOrderText(m, n, held),
                         terminationText(m, zin), terminationText(m, zout)});
    return runPrompt(
        ctx, rows,
        [&](const std::vector<double>& v) {
            s.edge1 = v[0] * kTwoPi;
            s.filterOrder = v[1];
            s.inputImpedance = v[2];
            s.outputImpedance = v[3];
        },
        [&]() -> std::vector<std::string> {
            const double f1 = member(s.edge1), order = member(s.filterOrder);
            if (f1 <= 0 || order <= 0) return {"F1 > 0, Order > 0"};
            std::vector<std::string> lines;
            orderAndTerminations(lines, s, order, kMaxTabledOrder);
            return lines;
        });
}

bool getdesign4(DesignContext& ctx) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const DesignFamily family = designTagOf(s).family;
    const bool butterworth = family == DesignFamily::Butterworth;
    const int maxOrder = maxOrderOfFamily(family);
    const std::array<double, 4> F =
        offeredRejectEdges(m, {member(s.edge1), member(s.edge2), member(s.edge3), member(s.edge4)});
    const double ap = offered(m.typedRipple, s.passbandRipple),
                 as = offered(m.typedAttenuation, s.stopbandAttenuation),
                 n = member(s.filterOrder), zin = member(s.inputImpedance),
                 zout = member(s.outputImpedance);
    std::vector<PromptRow> rows = {
        {"F1 =", "Low cutoff frequency", ""},    {"F2 =", "Low stopband frequency", ""},
        {"F3 =", "High stopband frequency", ""}, {"F4 =", "High cutoff frequency", ""},
        {"Apass =", "Passband ripple", ""},      {"Astop =", "Stopband attenuation", ""},
        {"Order =", "Order of the filter", ""},  {"Zin =", "Input Impedance", ""},
        {"Zout =", "Output Impedance", ""},
    };
    const std::string apText = butterworth ? "3" : positiveText(m, ap, ".1");
    // A stored order is offered (Astop then empties), at least 2, since
    // without an Astop the rule asks for that.  Without one the order is
    // computed from the stored Astop, offered with an empty Order row where
    // it lies above Apass; else the order of the start-up specification.
    const std::string asText = fv(m, as);
    const bool astopTaken = parseValue(asText) > parseValue(apText);
    const std::string orderText = n > 0 ? fv(m, orderWithin(n, maxOrder, 2)) : (astopTaken ? "" : "5");
    writeRowTexts(rows, {hzText(m, F[0]), hzText(m, F[1]), hzText(m, F[2]), hzText(m, F[3]), apText,
                         astopTaken ? asText : "See Notes", orderText, terminationText(m, zin),
                         terminationText(m, zout)});
    return figuresTyped(m, runPrompt(
        ctx, rows,
        [&](const std::vector<double>& v) {
            s.edge1 = v[0] * kTwoPi;
            s.edge2 = v[1] * kTwoPi;
            s.edge3 = v[2] * kTwoPi;
            s.edge4 = v[3] * kTwoPi;
            s.passbandRipple = std::fabs(v[4]);
            s.stopbandAttenuation = std::fabs(v[5]);
            s.filterOrder = v[6];
            s.inputImpedance = v[7];
            s.outputImpedance = v[8];
        },
        [&]() -> std::vector<std::string> {
            const double f1 = member(s.edge1), f2 = member(s.edge2), f3 = member(s.edge3),
                         f4 = member(s.edge4), a = member(s.passbandRipple),
                         b = member(s.stopbandAttenuation), order = member(s.filterOrder);
            if (f1 <= 0 || !(f1 < f2) || !(f2 < f3) || !(f3 < f4) || (order < 2 && b == 0) ||
                a <= 0)
                return {"0 < F1 < F2 < F3 < F4", "Apass > 0", "Astop > 0 or Order > 1"};
            std::vector<std::string> lines;
            // A centre at or above F3 leaves no usable stopband edge: the
            // upper side turns negative and the lower one is never taken.
            if (std::sqrt(f1 * f4) >= f3) lines.push_back("sqrt(F1 F4) < F3");
            if (order < 2 && a >= b) lines.push_back("Apass < Astop or Order > 1");
            orderAndTerminations(lines, s, order, maxOrder);
            return lines;
        }));
}

bool getdesign4b(DesignContext& ctx) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    if (ctx.setHelpLine)
        ctx.setHelpLine({"Enter the center frequency and bandwidth.",
                         "Enter the shape factor from Apass to Astop.",
                         "It is defined as the ratio of Frequency at Astop divided by Frequency "
                         "at Apass.",
                         ""});
    const DesignFamily family = designTagOf(s).family;
    const bool butterworth = family == DesignFamily::Butterworth;
    const int maxOrder = maxOrderOfFamily(family);
    const double F2 = member(s.edge2), F3 = member(s.edge3), F4 = member(s.edge4);
    const double ap = offered(m.typedRipple, s.passbandRipple),
                 as = offered(m.typedAttenuation, s.stopbandAttenuation),
                 zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    const auto [cfText, bwText] = offeredBand(m, F2, F3, kStartupEdges[1], kStartupEdges[2]);
    // A shape factor of 1 leaves no stopband: the start-up one instead.
    const std::string storedSf = F3 > 0 ? fv(m, F4 / F3) : "";
    const double sfShown = parseValue(storedSf);
    const std::string sfText = sfShown > 0 && sfShown != 1 ? storedSf : fv(m, kStartupEdges[3] / kStartupEdges[2]);
    // The order is left to the synthesis, so Astop must lie above Apass.
    // Where it does not, a ripple of 60 dB or more gives way to the built-in
    // .1, then an Astop not above the ripple to the built-in 60.
    std::string apText = butterworth ? "3" : positiveText(m, ap, ".1");
    std::string asText = positiveText(m, as, "60");
    if (!(parseValue(asText) > parseValue(apText))) {
        if (!(parseValue(apText) < 60)) apText = ".1";
        if (!(parseValue(asText) > parseValue(apText))) asText = "60";
    }
    std::vector<PromptRow> rows = {
        {"CF =", "Center Frequency", ""},       {"BW =", "Bandwidth", ""},
        {"SF =", "Shape Factor", ""},           {"Apass =", "Passband ripple", ""},
        {"Astop =", "Stopband attenuation", ""}, {"Order =", "Order of the filter", ""},
        {"Zin =", "Input impedance", ""},       {"Zout =", "Output Impedance", ""},
    };
    writeRowTexts(rows, {cfText, bwText, sfText, apText, asText, "", terminationText(m, zin),
                         terminationText(m, zout)});
    double cf = 0, bw = 0, sf = 0;
    return figuresTyped(m, runPrompt(
        ctx, rows,
        [&](const std::vector<double>& v) {
            cf = v[0];
            bw = v[1];
            sf = v[2];
            // A shape factor may be entered as a ratio below or above 1.
            if (sf != 0 && sf < 1) sf = 1 / sf;
            const double f2 = (cf - bw / 2) * kTwoPi, f3 = (cf + bw / 2) * kTwoPi;
            s.edge2 = f2;
            s.edge3 = f3;
            s.designFrequency = cf * kTwoPi;
            if (sf > 0) {
                s.edge1 = f2 / sf;
                s.edge4 = sf * f3;
            }
            s.passbandRipple = std::fabs(v[3]);
            s.stopbandAttenuation = std::fabs(v[4]);
            s.filterOrder = v[5];
            s.inputImpedance = v[6];
            s.outputImpedance = v[7];
        },
        [&]() -> std::vector<std::string> {
            const double a = member(s.passbandRipple), b = member(s.stopbandAttenuation),
                         order = member(s.filterOrder);
            if (a <= 0 || (order < 2 && b == 0)) return {"Apass > 0", "Astop > 0 or Order > 1"};
            std::vector<std::string> lines;
            if (cf <= 0 || bw <= 0 || bw >= 2 * cf) lines.push_back("0 < BW < 2 CF");
            // The elliptic prototype always needs a stopband beyond the passband.
            const bool elliptic = designTagOf(s).family == DesignFamily::Elliptic;
            if (sf <= 0 || (sf == 1 && (order < 2 || elliptic))) lines.push_back("SF > 1");
            if (order < 2 && a >= b) lines.push_back("Apass < Astop or Order > 1");
            orderAndTerminations(lines, s, order, maxOrder);
            return lines;
        }));
}

bool getdesign4a(DesignContext& ctx, const TableOrders& held) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const auto [F1, F2] = offeredEdges(m, member(s.edge1), member(s.edge2), false);
    const double n = member(s.filterOrder), zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    std::vector<PromptRow> rows = {
        {"F1 =", "Low Cutoff frequency", ""}, {"F2 =", "High cutoff frequency", ""},
        {"Order =", "Order of filter", ""},   {"Zin =", "Input impedance", ""},
        {"Zout =", "Output Impedance", ""},
    };
    writeRowTexts(rows, {hzText(m, F1), hzText(m, F2), tabledOrderText(m, n, held), terminationText(m, zin),
                         terminationText(m, zout)});
    return runPrompt(
        ctx, rows,
        [&](const std::vector<double>& v) {
            s.edge1 = v[0] * kTwoPi;
            s.edge2 = v[1] * kTwoPi;
            s.filterOrder = v[2];
            s.inputImpedance = v[3];
            s.outputImpedance = v[4];
        },
        [&]() -> std::vector<std::string> {
            const double f1 = member(s.edge1), f2 = member(s.edge2), order = member(s.filterOrder);
            if (f1 <= 0 || f1 >= f2 || order <= 0 || member(s.inputImpedance) <= 0 ||
                member(s.outputImpedance) <= 0)
                return {"0 < F1 < F2", "order > 0", "Zin/Zout > 0"};
            if (badOrder(order, kMaxTabledOrder)) return {orderLine(kMaxTabledOrder)};
            return {};
        });
}

bool getdesign4c(DesignContext& ctx, const TableOrders& held) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    if (ctx.setHelpLine) ctx.setHelpLine({"Enter the center frequency and bandwidth.", "", "", ""});
    const double F1 = member(s.edge1), F2 = member(s.edge2), n = member(s.filterOrder),
                 zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    const auto [cfText, bwText] = offeredBand(m, F1, F2, kStartupEdges[0], kStartupEdges[1]);
    std::vector<PromptRow> rows = {
        {"CF =", "Center Frequency", ""},       {"BW =", "Bandwidth", ""},
        {"Order =", "Order of the filter", ""}, {"Zin =", "Input impedance", ""},
        {"Zout =", "Output impedance", ""},
    };
    writeRowTexts(rows, {cfText, bwText, tabledOrderText(m, n, held), terminationText(m, zin),
                         terminationText(m, zout)});
    double cf = 0, bw = 0;
    return runPrompt(
        ctx, rows,
        [&](const std::vector<double>& v) {
            cf = v[0];
            bw = v[1];
            if (cf > 0) {
                // Cutoffs placed geometrically about CF, BW apart.
                const double h = bw / 2 / cf;
                const double root = std::sqrt(1 + h * h);
                s.edge1 = cf * (root - h) * 2 * kPi;
                s.edge2 = cf * (root + h) * 2 * kPi;
                s.designFrequency = cf * 2 * kPi;
            }
            s.filterOrder = v[2];
            s.inputImpedance = v[3];
            s.outputImpedance = v[4];
        },
        [&]() -> std::vector<std::string> {
            if (member(s.inputImpedance) <= 0 || member(s.outputImpedance) <= 0)
                return {"Zin/Zout > 0"};
            std::vector<std::string> lines;
            if (cf <= 0 || bw <= 0) lines.push_back("CF > 0, BW > 0");
            const double order = member(s.filterOrder);
            if (order < 1 || badOrder(order, kMaxTabledOrder))
                lines.push_back(orderLine(kMaxTabledOrder));
            return lines;
        });
}

bool getQu(DesignContext& ctx, double& inductorQu) {
    const TypedRows typed(ctx, PromptRows::Qu);
    return getQu(ctx.prompt, inductorQu);
}

bool getQu(PromptSeam& prompt, double& inductorQu) {
    PromptRequest request;
    request.rows = {{"Qu =", "Inductor Q", "Lossless", true, true, "Lossless"}};
    request.pictureSource = PictureSource::SeriesPicker;
    request.picture = dtSeriesL;
    const PromptResult result = prompt.show(request);
    if (result.cancelled) return false;
    inductorQu = parseValue(result.texts.empty() ? std::string() : result.texts[0]);
    return true;
}

// --- coupled-resonator prompts ---

std::optional<std::string> coupledRippleRefusal(double apass) {
    if (!(apass < 3))
        return std::string(
            "The specified passband ripple must be less than 3db.\n"
            "In fact, values greater than 1db are not recommended.");
    // The equal-ripple prototype has no values for a ripple of 0 or below.
    if (!(apass > 0)) return std::string("The specified passband ripple must be greater than 0db.");
    if (!(apass >= kLeastCoupledRipple))
        return "The specified passband ripple must be at least " + numberText(kLeastCoupledRipple) +
               "db.";
    return std::nullopt;
}

bool getdesignCRa(DesignContext& ctx, int minimumOrder, const TableOrders& held) {
    const TypedRows typed(ctx, PromptRows::Specification);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const FilterSpec& s0 = m.spec[0];
    const bool chebyshev = designTagOf(s0).family == DesignFamily::Chebyshev;
    const double F1 = member(s.edge1), F2 = member(s.edge2), n = member(s0.filterOrder),
                 ap = member(s0.passbandRipple);
    const bool stored = !m.crUseDefaults;
    // The orders offered lie from the minimum to the highest order, and
    // where the design reads a table, among the orders it holds.
    auto inTable = [&](double order) {
        return heldOrder(static_cast<int>(order), minimumOrder, kMaxCoupledResonatorOrder, held);
    };
    const std::string minimum = plainNumberText(inTable(minimumOrder));
    // The stored specification may be another design's (an LC band, a
    // Butterworth ripple of 3 dB): each row offers it only where this
    // prompt's rules take it as its text reads back, else its own default.
    const std::string cfText = fv(m, (F1 + (F2 - F1) / 2) / kPi / 2), bwText = fv(m, (F2 - F1) / 2 / kPi);
    const double cfShown = parseValue(cfText), bwShown = parseValue(bwText);
    const bool band = stored && F1 > 0 && F2 > 0 && bwShown > 0 && bwShown / cfShown <= 0.1 &&
                      cfShown - bwShown / 2 > 0;
    const std::string apText = fv(m, ap);
    PromptRequest request;
    request.rows = {
        {"CF =", "Center Frequency", band ? cfText : fv(m, 100000000)},
        {"BW =", "Bandwidth", band ? bwText : fv(m, 1000000)},
        {"Order =", "Order of the filter",
         stored && n != 0 ? fv(m, inTable(orderWithin(n, kMaxCoupledResonatorOrder, minimumOrder))) : minimum},
    };
    const double apShown = parseValue(apText);
    if (chebyshev)
        request.rows.push_back(
            {"Apass =", "Passband ripple", stored && !coupledRippleRefusal(apShown) ? apText : ".1"});
    const std::pair<std::size_t, std::string> orderReset{2, minimum};
    return askUntilAccepted(ctx, request, [&](const std::vector<double>& v)
                                -> std::optional<Refusal> {
        const double cf = v[0], bw = v[1], order = v[2];
        const double f1 = (cf - bw / 2) * kTwoPi, f2 = (cf + bw / 2) * kTwoPi;
        s.edge1 = f1;
        s.edge2 = f2;
        s.filterOrder = order;
        if (chebyshev) {
            const double apass = v[3];
            s.passbandRipple = apass;
            if (const auto text = coupledRippleRefusal(apass)) return warning(*text);
        }
        if (order < minimumOrder)
            return Refusal{"Minimum Order Error",
                           "The following must be true\nOrder = > " + signedNumberText(minimumOrder),
                           {orderReset}};
        // N resonators take 2N + 4 ladder positions.
        if (badOrder(order, kMaxCoupledResonatorOrder))
            return warning("The following must be true\n" + orderLine(kMaxCoupledResonatorOrder));
        if (cf > 0 && bw / cf > 0.1)
            return Refusal{"Bandwidth too wide",
                           "Coupled resonator filters are best for bandwidths less than 10% of "
                           "center frequency",
                           {orderReset}};
        if (!(0 < f1 && f1 < f2) || order == 0)
            return warning("The following must be true\n0 < F1 < F2\nOrder > 1");
        return std::nullopt;
    }).has_value();
}

bool getLC(DesignContext& ctx) {
    const TypedRows typed(ctx, PromptRows::Qu);
    CircuitModel& m = ctx.model;
    FilterSpec& s0 = m.spec[0];
    SynthesisState& syn = ctx.synthesis;
    const double w0 = member(s0.designFrequency), bw = member(s0.designBandwidth);
    // The inductance of the last design's impedance, while it lies in the
    // range of inductors as its text reads back: a design impedance kept
    // for another band may ask an inductance no inductor takes, and the
    // prompt would refuse its own offer.  Otherwise 10/w0, with no least.
    const bool known = syn.resonatorL != 0 && kReactanceRange.holds(parseValue(fv(m, syn.resonatorL)));
    const std::string liDefault = fv(m, known ? syn.resonatorL : 10 / w0);
    // The least inductance is the default as its text reads back.
    const double least = known ? parseValue(liDefault) : 0;
    // With loss, the end resonators reach their loaded Q only when the
    // unloaded Q is above it (external Q = 1 / (BW / (q w0) - 1 / Qu)).
    const double leastQu = w0 * std::max(syn.q1, syn.qn) / bw;
    PromptRequest request;
    request.rows = {{"Li =", "Inductance", liDefault}, {"Qu =", "Inductor Q", "Lossless", true, true, "Lossless"}};
    const std::optional<std::vector<double>> v =
        askUntilAccepted(ctx, request, [&](const std::vector<double>& v) -> std::optional<Refusal> {
            const double li = v[0], qu = v[1];
            if (li < least)
                return Refusal{"WARNING", "The inductance must be greater than the default shown.",
                               {{0, liDefault}, {1, "Lossless"}}};
            if (!(li > 0)) return warning("The following must be true\nLi > 0");
            // Li is the inductance of every resonator.
            if (!kReactanceRange.holds(li))
                return warning("The following must be true\nLi from " +
                               plainNumberText(kReactanceRange.low) + " to " +
                               plainNumberText(kReactanceRange.high) + " H");
            if (!(qu >= 0)) return warning("The following must be true\nQu >= 0 (0 is lossless)");
            if (qu > 0 && !(qu > leastQu))
                return warning("The following must be true\nQu > " + fv(m, leastQu) +
                               " or Qu = Lossless");
            return std::nullopt;
        });
    if (!v) return false;
    const double li = (*v)[0];
    syn.resonatorL = li;
    // w0^2 q1 Li / BW, written as the realization computes R.
    s0.designImpedance = (w0 / bw) * syn.q1 * w0 * li;
    syn.inductorQu = (*v)[1];  // "Lossless" reads as 0: lossless tanks
    return true;
}

bool getZCR(DesignContext& ctx, double loadImpedance) {
    const TypedRows typed(ctx, PromptRows::Terminations);
    CircuitModel& m = ctx.model;
    FilterSpec& s0 = m.spec[0];
    const double zin = member(s0.inputImpedance), zout = member(s0.outputImpedance);
    // Each end is loaded by its own R: the source end by the design
    // impedance, the load end by `loadImpedance` where that is above 0.
    struct End {
        double r, whole, most;
        std::string wholeText;
    };
    auto end = [&m](double r) {
        const double whole = std::floor(r);
        // A termination is matched to the resonators by a series capacitor,
        // which can only raise it: nothing above R.  R as its text reads
        // back passes too.  The offer is the whole ohms of R, or R itself
        // below 1 ohm.
        return End{r, whole, std::max(r, parseValue(fv(m, r))),
                   whole > 0 ? plainNumberText(whole) : fv(m, r)};
    };
    const End source = end(member(s0.designImpedance));
    const End load = end(loadImpedance > 0 ? loadImpedance : source.r);
    auto takes = [](const End& e, double v) { return v > 0 && v <= e.most; };
    // A stored termination is offered again while its end's R takes it; one
    // left by an earlier design with a higher R gives way to the default.
    auto shown = [&](const End& e, double stored) {
        if (stored == 0 || stored == e.whole) return e.wholeText;
        const std::string text = plainNumberText(stored);
        return takes(e, parseValue(text)) ? text : e.wholeText;
    };
    PromptRequest request;
    request.rows = {{"Zin =", "Input impedance", shown(source, zin)},
                    {"Zout =", "Output impedance", shown(load, zout)}};
    request.showRestore = request.rows[0].text != source.wholeText || request.rows[1].text != load.wholeText;
    request.restoreTexts = {source.wholeText, load.wholeText};
    const std::optional<std::vector<double>> v =
        askUntilAccepted(ctx, request, [&](const std::vector<double>& v) -> std::optional<Refusal> {
            if (!takes(source, v[0]) || !takes(load, v[1]))
                return warning("The following must be true\n0 < Zin <= " + fv(m, source.r) +
                               "\n0 < Zout <= " + fv(m, load.r));
            return std::nullopt;
        });
    if (!v) return false;
    s0.inputImpedance = (*v)[0];
    s0.outputImpedance = (*v)[1];
    return true;
}

const std::array<CouplingKindRow, 4>& couplingKinds() {
    static const char* const kUntuned =
        "Click to toggle among the coupling options.\n"
        "Coupling other than tuned may not return a usable design.";
    static const std::array<CouplingKindRow, 4> rows = {{
        {"UC", 21, kUntuned, false},
        {"UL", 22, kUntuned, false},
        {"TC", 23,
         " If Zin and or Zout are specified different from default, This match will be used at "
         "those ports.",
         true},
        {"TL", 24,
         " If Zin and or Zout are specified different from default, C Match will be used at "
         "those ports.",
         true},
    }};
    return rows;
}

const CouplingKindRow* couplingKindRow(std::string_view kind) {
    for (const CouplingKindRow& row : couplingKinds())
        if (kind == row.kind) return &row;
    return nullptr;
}

bool getZ(DesignContext& ctx, const CouplingRule& rule, double loadImpedance) {
    const TypedRows typed(ctx, PromptRows::Terminations);
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const std::string r = fv(m, member(s.designImpedance));
    PromptRequest request;
    request.rows = {{"Coupling", "Select coupling", "CLICK THERE -->"},
                    {"Zin", "Input impedance", r},
                    {"Zout", "Output impedance", loadImpedance > 0 ? fv(m, loadImpedance) : r}};
    request.cancelDisabled = true;
    request.selectedCoupling = m.selectedCoupling;
    request.pictureSource = ctx.pictureSource;
    request.picture = ctx.picture;
    for (;;) {
        const PromptResult result = ctx.prompt.show(request);
        if (result.cancelled) return false;
        for (std::size_t i = 0; i < request.rows.size() && i < result.texts.size(); ++i)
            request.rows[i].text = result.texts[i];
        // Shown again, the dialog starts from the kind the user left it at.
        const std::string kind = result.selectedCoupling;
        request.selectedCoupling = kind;
        const CouplingKindRow* row = couplingKindRow(kind);
        if (row) {
            request.pictureSource = PictureSource::Stock;
            request.picture = row->picture;
        }
        const double zin = parseValue(request.rows[1].text);
        const double zout = parseValue(request.rows[2].text);
        std::vector<std::string> lines;
        if (row && row->tuned) {
            // A tuned ladder is driven from Zin and loaded by Zout.
            if (!(zin > 0)) lines.push_back("Zin > 0");
            if (!(zout > 0)) lines.push_back("Zout > 0");
        }
        if (lines.empty() && rule) lines = rule(kind, zin, zout);
        if (lines.empty()) {
            s.inputImpedance = zin;
            s.outputImpedance = zout;
            m.selectedCoupling = kind;
            return true;
        }
        std::string text = "The following must be true";
        for (const auto& l : lines) text += "\n" + l;
        ctx.box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
    }
}

}  // namespace filter
