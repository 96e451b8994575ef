#include "plots/axes.h"

#include <cmath>

#include "model/designtag.h"
#include "model/valuetext.h"

namespace filter {

namespace {

// "##0.0000": at least one integer digit, exactly four decimals, halves
// away from zero.
std::string fixed4(double v) {
    std::string t = applyPattern(v, 4);  // "-1.5", ".25", "2."
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) t.erase(0, 1);
    if (t[0] == '.') t.insert(t.begin(), '0');
    const auto point = t.find('.');
    const std::size_t decimals = t.size() - point - 1;
    t.append(4 - decimals, '0');
    if (negative && t != "0.0000") t.insert(t.begin(), '-');
    return t;
}

void thickVertical(PlotFields& w, PlotCanvas& c, double x) {
    c.line(x, w.vertcent, x, w.vertcent + w.vertsize, 2, kBlack);
}

void thinVertical(PlotFields& w, PlotCanvas& c, double x) {
    c.line(x, w.vertcent, x, w.vertcent + w.vertsize, 1, kBlack);
}

// Labels of the frequency axis hang from the bottom edge, centred on x.
void frequencyLabel(PlotFields& w, PlotCanvas& c, double x) {
    c.text(x - c.textWidth(w.freqvalue, false) / 2, w.vertcent + w.vertsize, w.freqvalue, kBlack,
           false);
}

}  // namespace

std::string formatFrequency(double hz) {
    if (hz >= 1e9) return fixed4(hz / 1e9) + "GHz";
    if (hz >= 1e6) return fixed4(hz / 1e6) + "Mhz";
    if (hz >= 1000) return fixed4(hz / 1000) + "Khz";
    return fixed4(hz) + "Hz";
}

void plotLayout(PlotFields& w, const PlotCanvas& c) {
    w.horzcent = 0.1 * c.outerWidth();
    w.vertcent = 0.1 * c.outerHeight();
    w.horzsize = 0.8 * c.outerWidth();
    w.vertsize = 0.65 * c.outerHeight();
}

void drawFrequencyAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared,
                       const HelpLineSink& help) {
    c.clear();
    if (help)
        help({"When the cursor is inside the area bounded by the graph, a red vertical bar "
              "follows the cursor. Clicking the left mouse button",
              "will replace the title of the plots window with the exact frequency and "
              "attenuation, impedance or phase at the cursor position.",
              "Clicking the right button will redraw the plot from the last left button "
              "frequency to the right button frequency.",
              "This refers to the first filter opened (plotted in BLACK)."});
    if (w.freq1 == 0 || w.freq2 == 0) return;
    if (w.freq1 > w.freq2) {
        w.f1 = w.freq2;
        w.f2 = w.freq1;
    } else {
        w.f1 = w.freq1;
        w.f2 = w.freq2;
    }
    plotLayout(w, c);
    if (w.f1 == w.f2) return;
    // A negative bound has no place on a logarithmic axis.
    if (w.f1 <= 0) return;
    w.ax = w.horzsize / log10(w.f2 / w.f1);

    const double right = w.horzcent + w.horzsize;
    thickVertical(w, c, w.horzcent);
    double prevX = w.horzcent;
    w.freqvalue = formatFrequency(w.f1);
    frequencyLabel(w, c, w.horzcent);

    const double s0 = std::pow(10.0, std::floor(log10(w.f1) + 0.0001));
    double divisor = 1, step = s0;
    while (step >= (w.f2 - w.f1) / 2) {
        divisor *= 10;
        step = s0 / divisor;
    }
    shared.frequencyGridStep = step;
    double g = step * (std::floor(w.f1 / step) + 1);
    double prevStep = step;
    const double fiftyPixels = 50 * c.twipsPerPixel();
    while (g < w.f2) {
        const double x = w.horzcent + log10(g / w.f1) * w.ax;
        if (w.f2 / w.f1 > 10) step = std::pow(10.0, std::floor(log10(g) + 0.0001)) / divisor;
        shared.frequencyGridStep = step;
        w.freqvalue = formatFrequency(g);
        if (step > prevStep && x < right - 20) {
            thickVertical(w, c, x);
            frequencyLabel(w, c, x);
            prevStep = step;
            prevX = x;
        } else if (w.ax >= w.horzsize && x - prevX > 1.2 * c.textWidth(w.freqvalue, false) &&
                   x < right - fiftyPixels) {
            thinVertical(w, c, x);
            frequencyLabel(w, c, x);
            prevStep = step;
            prevX = x;
        } else {
            thinVertical(w, c, x);
        }
        g += step;
    }
    thickVertical(w, c, right);
    const double labelX = right - c.textWidth(w.freqvalue, false) / 4;
    w.freqvalue = formatFrequency(w.f2);
    c.text(labelX, w.vertcent + w.vertsize, w.freqvalue, kBlack, false);
}

void drawDbAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m) {
    const double span = w.db2 - w.db1;
    double minor = 10, label = 60;
    if (span <= 30) { minor = 1; label = 10; }
    else if (span <= 60) { minor = 2; label = 20; }
    else if (span <= 90) { minor = 3; label = 30; }
    else if (span <= 120) { minor = 4; label = 20; }
    else if (span <= 180) { minor = 5; label = 30; }
    else if (span <= 210) { minor = 6; label = 60; }
    w.db1 = minor * std::floor(w.db1 / minor);
    // Equal bounds leave no scale: keep the previous one rather than divide by 0.
    if (w.db1 != w.db2) w.ya = w.vertsize / (w.db1 - w.db2);

    if (w.db1 < w.db2) {
        for (double g = w.db1; g <= w.db2; g += minor) {
            const double y = w.vertcent + w.vertsize + (g - w.db1) * w.ya;
            c.line(w.horzcent, y, w.horzcent + w.horzsize, y, 1, kBlack);
            if (g == w.db1 || g / label - std::floor(g / label + 0.001) <= 0) {
                c.line(w.horzcent, y, w.horzcent + w.horzsize, y, 2, g == 0 ? kGreen : kBlack);
                w.freqvalue = signedNumberText(g) + "db";
                c.text(w.horzcent - c.textWidth(w.freqvalue, false) - 100,
                       y - c.textHeight(w.freqvalue, false), w.freqvalue, kBlack, false);
            }
        }
    }

    std::string scale = formatValue(minor, m.options.nanoUnits) + "db/div";
    if (w.ax > w.horzsize) {
        w.freqvalue = formatFrequency(shared.frequencyGridStep);
        scale += " by " + w.freqvalue + "/div";
    }
    double y = 1.5 * w.vertcent + w.vertsize;
    c.text(0.1 * w.horzcent, y, scale, kBlack, false);
    y += c.textHeight(scale, false);

    shared.plotTitleText = m.spec[0].userTitle.toString();
    c.text(w.horzcent, y, shared.plotTitleText, kBlack, true);
    if (m.lastFilterIndex > 0) {
        y += c.textHeight(shared.plotTitleText, true);
        shared.plotTitleText = m.spec[1].userTitle.toString();
        c.text(w.horzcent, y, shared.plotTitleText, kRed, true);
    }
}

bool plotCurve(const PlotFields& w, PlotCanvas& c, PlotShared& shared, Rgb colour,
               CurveStart start, BelowEdge below,
               const std::function<bool(double omega, double& value)>& evaluate,
               const std::function<double(double value)>& toY) {
    if (w.horzsize <= 0 || w.f1 <= 0 || w.f2 <= 0) return true;
    const double s = w.horzsize / shared.plotPoints;
    const double height = c.outerHeight();
    double penX = 0, penY = 0;
    bool first = true;
    for (shared.plotX = 0; shared.plotX <= w.horzsize; shared.plotX += s) {
        const double omega =
            kTwoPi * w.f1 * std::pow(w.f2 / w.f1, shared.plotX / w.horzsize);
        double value = 0;
        if (!evaluate(omega, value)) return false;
        shared.plotY = toY(value);
        if (shared.plotY > height) shared.plotY = height;
        const double x = shared.plotX + w.horzcent;
        const double y = shared.plotY + w.vertcent;
        if (first) {
            first = false;
            switch (start) {
            case CurveStart::BottomLeft: penX = w.horzcent; penY = w.vertcent + w.vertsize; break;
            case CurveStart::TopLeft: penX = w.horzcent; penY = w.vertcent; break;
            case CurveStart::FirstPoint: penX = x; penY = y; break;
            }
            continue;
        }
        if (shared.plotY < w.vertsize) {
            c.line(penX, penY, x, y, 2, colour);
            penX = x;
            penY = y;
        } else if (below == BelowEdge::MovePen) {
            penX = x;
            penY = y;
        }
    }
    return true;
}

double cursorFrequency(const PlotFields& w, double x) {
    return w.f1 * std::pow(w.f2 / w.f1, (x - w.horzcent) / w.horzsize);
}

const char* gainWindowTitle(GainKind kind) {
    switch (kind) {
    case GainKind::PowerEffective: return "Power Effective Gain";
    case GainKind::PowerInsertion: return "Power Insertion Gain";
    case GainKind::VoltageEffective: return "Voltage Effective Gain";
    case GainKind::VoltageInsertion: return "Voltage Insertion Gain";
    case GainKind::CurrentEffective: return "Current Effective Gain";
    case GainKind::CurrentInsertion: return "Current Insertion Gain";
    }
    return "";
}

const char* gainCaptionAtLoad(GainKind kind) {
    return kind == GainKind::CurrentInsertion ? "Crrrent Insertion Gain" : gainWindowTitle(kind);
}

double gainDb(GainKind kind, double V, double Rs, double RL) {
    switch (kind) {
    case GainKind::PowerEffective: return 10 * log10(V * V * 4 * Rs / RL);
    case GainKind::PowerInsertion: return 10 * log10((RL + Rs) * V * V * (RL + Rs) / RL / RL);
    case GainKind::VoltageEffective: return 20 * log10(V);
    case GainKind::VoltageInsertion: return 20 * log10((RL + Rs) * V / RL);
    case GainKind::CurrentEffective: return 20 * log10(Rs * V / RL);
    case GainKind::CurrentInsertion: return 20 * log10((RL + Rs) * V / RL);
    }
    return 0;
}

std::string readoutText(double value, const std::string& separator, double hz, bool nanoUnits) {
    return signedNumberText(std::floor(100 * value) / 100) + separator +
           formatValue(hz, nanoUnits) + "Hz";
}

double returnLossDb(double r, double x, double r0) {
    const double plus = std::sqrt(x * x + (r + r0) * (r + r0));
    const double minus = std::sqrt(x * x + (r - r0) * (r - r0));
    return -20 * log10(plus / minus);
}

void restorePlotDefaults(PlotFields& w, const CircuitModel& m) {
    const FilterSpec& s = m.spec[0];
    using enum DesignKind;
    const DesignTag tag = designTagOf(s);
    const DesignKind k = tag.kind;
    const double w0 = s.designFrequency.toDouble();
    const double F1 = s.edge1.toDouble(), F2 = s.edge2.toDouble(), F3 = s.edge3.toDouble();
    if (k == CoupledResonator) {
        w.freq1 = w0 * 0.8 / kPi / 2;
        w.freq2 = w0 * 1.2 / kPi / 2;
    } else if (k == CrystalLadder || k == Sideband) {
        w.freq1 = w0 * 0.99 / 2 / kPi;
        w.freq2 = w0 * 1.01 / 2 / kPi;
    } else if (k == LowPass || k == HighPass) {
        w.freq1 = w0 / kPi / 20;
        w.freq2 = F2 / kPi * 5;
    } else if ((k == BandPass || k == BandReject) && tag.family == DesignFamily::Tabled) {
        w.freq1 = F1 / kPi / 10;
        w.freq2 = F2 / kPi * 2.5;
    } else if (k == BandPass || k == BandReject) {
        w.freq1 = F2 / kPi / 10;
        w.freq2 = F3 / kPi * 2.5;
    } else {
        w.freq1 = w0 / kPi / 20;
        w.freq2 = w0 / kPi * 5;
    }
    w.db2 = 0;
    const double astop = s.stopbandAttenuation.toDouble();
    w.db1 = astop != 0 ? -2 * astop : -60;
}

}  // namespace filter
