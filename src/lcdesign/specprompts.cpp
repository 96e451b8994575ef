#include "lcdesign/specprompts.h"

#include <cmath>

#include "model/valuetext.h"

namespace filter {

namespace {

std::string hzText(const CircuitModel& m, double radPerSecond) {
    return formatValue(radPerSecond / 2 / kPi, m.options.nanoUnits);
}

std::string fv(const CircuitModel& m, double v) { return formatValue(v, m.options.nanoUnits); }

double member(const Variant& v) { return v.toDouble(); }

// The shared prompt road: rows shown, cancel tested, every row stored, then
// the rules.  `rules` returns the lines of the warning, empty when the
// specification is accepted.
bool runPrompt(DesignContext& ctx, std::vector<PromptRow> rows,
               const std::function<void(const std::vector<double>&)>& store,
               const std::function<std::vector<std::string>()>& rules) {
    PromptRequest request;
    request.rows = std::move(rows);
    request.pictureSource = ctx.pictureSource;
    request.picture = ctx.picture;
    for (;;) {
        const PromptResult result = ctx.prompt.show(request);
        if (result.cancelled) return false;
        std::vector<double> values;
        for (std::size_t i = 0; i < request.rows.size(); ++i) {
            if (i < result.texts.size()) request.rows[i].text = result.texts[i];
            values.push_back(parseValue(request.rows[i].text));
        }
        store(values);
        const std::vector<std::string> lines = rules();
        if (lines.empty()) return true;
        std::string text = "The following must be true";
        for (const auto& l : lines) text += "\n" + l;
        ctx.box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
    }
}

// An order is 0 (computed from the attenuations) or a whole number from 1
// up to the family's maximum.
bool badOrder(double order, int maxOrder) {
    return order < 0 || order > maxOrder || order != std::floor(order);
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

}  // namespace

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
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const DesignFamily family = designTagOf(s).family;
    const bool butterworth = family == DesignFamily::Butterworth;
    const int maxOrder = maxOrderOfFamily(family);
    const double F1 = member(s.edge1), F2 = member(s.edge2), ap = member(s.passbandRipple),
                 as = member(s.stopbandAttenuation), n = member(s.filterOrder),
                 zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    std::vector<PromptRow> rows = {
        {"F1 =", "Cutoff Frequency", ""},       {"F2 =", "Stopband Frequency", ""},
        {"Apass =", "passband ripple", ""},     {"Astop =", "Stopband attenuation", ""},
        {"Order =", "Order of the filter", ""}, {"Zin =", "input impedance", ""},
        {"Zout =", "output impedance", ""},
    };
    writeRowTexts(rows, {F1 > 0 ? hzText(m, F1) : "", F2 > 0 ? hzText(m, F2) : "",
                         butterworth ? "3" : (ap > 0 ? fv(m, ap) : ".1"),
                         as > 0 ? fv(m, as) : "See Notes", n > 0 ? plainNumberText(n) : "5",
                         zin > 0 ? fv(m, zin) : "50", zout > 0 ? fv(m, zout) : "50"});
    return runPrompt(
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
        });
}

bool getdesign2a(DesignContext& ctx) {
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
    writeRowTexts(rows, {F1 > 0 ? hzText(m, F1) : "", n > 0 ? fv(m, n) : "3",
                         zin > 0 ? fv(m, zin) : "50", zout > 0 ? fv(m, zout) : "50"});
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
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const DesignFamily family = designTagOf(s).family;
    const bool butterworth = family == DesignFamily::Butterworth;
    const int maxOrder = maxOrderOfFamily(family);
    const double F[4] = {member(s.edge1), member(s.edge2), member(s.edge3), member(s.edge4)};
    const double ap = member(s.passbandRipple), as = member(s.stopbandAttenuation),
                 n = member(s.filterOrder), zin = member(s.inputImpedance),
                 zout = member(s.outputImpedance);
    std::vector<PromptRow> rows = {
        {"F1 =", "Low cutoff frequency", ""},    {"F2 =", "Low stopband frequency", ""},
        {"F3 =", "High stopband frequency", ""}, {"F4 =", "High cutoff frequency", ""},
        {"Apass =", "Passband ripple", ""},      {"Astop =", "Stopband attenuation", ""},
        {"Order =", "Order of the filter", ""},  {"Zin =", "Input Impedance", ""},
        {"Zout =", "Output Impedance", ""},
    };
    writeRowTexts(rows, {F[0] > 0 ? hzText(m, F[0]) : "", F[1] > 0 ? hzText(m, F[1]) : "",
                         F[2] > 0 ? hzText(m, F[2]) : "", F[3] > 0 ? hzText(m, F[3]) : "",
                         butterworth ? "3" : (ap > 0 ? fv(m, ap) : ""),
                         as > 0 ? fv(m, as) : "See Notes", n > 0 ? fv(m, n) : "See Notes",
                         zin > 0 ? fv(m, zin) : "50", zout > 0 ? fv(m, zout) : "50"});
    return runPrompt(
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
        });
}

bool getdesign4b(DesignContext& ctx) {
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
    const double ap = member(s.passbandRipple), as = member(s.stopbandAttenuation),
                 zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    const bool band = F2 > 0 && F3 > 0;
    std::vector<PromptRow> rows = {
        {"CF =", "Center Frequency", ""},       {"BW =", "Bandwidth", ""},
        {"SF =", "Shape Factor", ""},           {"Apass =", "Passband ripple", ""},
        {"Astop =", "Stopband attenuation", ""}, {"Order =", "Order of the filter", ""},
        {"Zin =", "Input impedance", ""},       {"Zout =", "Output Impedance", ""},
    };
    writeRowTexts(rows, {band ? fv(m, (F2 + (F3 - F2) / 2) / kPi / 2) : "",
                         band ? fv(m, (F3 - F2) / 2 / kPi) : "", F3 > 0 ? fv(m, F4 / F3) : "",
                         butterworth ? "3" : (ap > 0 ? fv(m, ap) : ""),
                         as > 0 ? fv(m, as) : "60", "", zin > 0 ? fv(m, zin) : "50",
                         zout > 0 ? fv(m, zout) : "50"});
    double cf = 0, bw = 0, sf = 0;
    return runPrompt(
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
        });
}

bool getdesign4a(DesignContext& ctx) {
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    const double F1 = member(s.edge1), F2 = member(s.edge2), n = member(s.filterOrder),
                 zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    std::vector<PromptRow> rows = {
        {"F1 =", "Low Cutoff frequency", ""}, {"F2 =", "High cutoff frequency", ""},
        {"Order =", "Order of filter", ""},   {"Zin =", "Input impedance", ""},
        {"Zout =", "Output Impedance", ""},
    };
    writeRowTexts(rows, {F1 > 0 ? hzText(m, F1) : "", F2 > 0 ? hzText(m, F2) : "",
                         n > 0 ? fv(m, n) : "See Notes", zin > 0 ? fv(m, zin) : "50",
                         zout > 0 ? fv(m, zout) : "50"});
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

bool getdesign4c(DesignContext& ctx) {
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.cur();
    if (ctx.setHelpLine) ctx.setHelpLine({"Enter the center frequency and bandwidth.", "", "", ""});
    const double F1 = member(s.edge1), F2 = member(s.edge2), n = member(s.filterOrder),
                 zin = member(s.inputImpedance), zout = member(s.outputImpedance);
    const bool band = F1 > 0 && F2 > 0;
    std::vector<PromptRow> rows = {
        {"CF =", "Center Frequency", ""},       {"BW =", "Bandwidth", ""},
        {"Order =", "Order of the filter", ""}, {"Zin =", "Input impedance", ""},
        {"Zout =", "Output impedance", ""},
    };
    writeRowTexts(rows, {band ? fv(m, (F1 + (F2 - F1) / 2) / kPi / 2) : "",
                         band ? fv(m, (F2 - F1) / 2 / kPi) : "", n > 0 ? fv(m, n) : "See Notes",
                         zin > 0 ? fv(m, zin) : "50", zout > 0 ? fv(m, zout) : "50"});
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
    PromptRequest request;
    request.rows = {{"Qu =", "Inductor Q", "Lossless"}};
    request.pictureSource = PictureSource::SeriesPicker;
    request.picture = dtSeriesL;
    const PromptResult result = ctx.prompt.show(request);
    if (result.cancelled) return false;
    inductorQu = parseValue(result.texts.empty() ? std::string() : result.texts[0]);
    return true;
}

}  // namespace filter
