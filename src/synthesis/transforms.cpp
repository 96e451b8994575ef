#include "synthesis/transforms.h"

#include <cmath>

namespace filter {
namespace {

struct Scale {
    double z0, w0;
};

Scale scaleOf(CircuitModel& model) {
    return {model.cur().designImpedance.toDouble(), model.cur().designFrequency.toDouble()};
}

// Impedance and frequency denormalization of every position.
void denormalize(CircuitModel& model, Scale sc) {
    const int slot = model.currentFilter;
    const int count = model.count(slot);
    for (int p = 1; p <= count; ++p) {
        DipoleRecord& d = model.dipole(slot, p);
        d.dipoleC *= (1 / sc.w0) / sc.z0;
        d.dipoleCa *= (1 / sc.w0) / sc.z0;
        d.dipoleL *= sc.z0 / sc.w0;
        d.dipoleLa *= sc.z0 / sc.w0;
    }
}

// The elliptic arms of the band transforms.  Each arm of two resonators
// keeps, at every frequency, the impedance the low-pass arm has at the
// transformed frequency.  A low-pass arm resonant at Omega = 1/sqrt(LC)
// (its zero of transmission) becomes an arm with two resonances, at
// w/w0 = sqrt(1 + (Omega/2Q)^2) +- Omega/2Q for the band-pass mapping
// (the roots of Q (w/w0 - w0/w) = +-Omega); with
// t = sqrt((2Q/Omega)^2 + 1) the two resonators share the transformed
// element in the ratios (t - 1)/2t and (t + 1)/2t.  The band-reject mapping
// uses 1/Omega in place of Omega.
struct Arm {
    double l, c, la, ca;
};

// Shunt L + C arm into (L + C) parallel (La + Ca).
Arm shuntArm(double l, double c, double q, bool bandReject) {
    Arm a{};
    if (!bandReject) {
        const double t = std::sqrt(std::pow(2 * q * std::sqrt(l * c), 2) + 1);
        a.c = ((t - 1) / 2) / q / t / l;
        a.ca = ((t + 1) / 2) / q / t / l;
    } else {
        const double t = std::sqrt(std::pow(2 * q / std::sqrt(l * c), 2) + 1);
        a.c = c * (t - 1) / 2 / q / t;
        a.ca = c * (t + 1) / 2 / q / t;
    }
    a.l = 1 / a.ca;
    a.la = 1 / a.c;
    return a;
}

// Series L parallel C arm into (L parallel C) + (La parallel Ca).
Arm seriesArm(double l, double c, double q, bool bandReject) {
    Arm a{};
    if (!bandReject) {
        const double t = std::sqrt(std::pow(2 * q * std::sqrt(l * c), 2) + 1);
        a.l = ((t - 1) / 2) / q / t / c;
        a.la = ((t + 1) / 2) / q / t / c;
    } else {
        const double t = std::sqrt(std::pow(2 * q / std::sqrt(l * c), 2) + 1);
        a.l = l * (t - 1) / 2 / q / t;
        a.la = l * (t + 1) / 2 / q / t;
    }
    a.c = 1 / a.la;
    a.ca = 1 / a.l;
    return a;
}

// (L + C) parallel (La + Ca) as the equivalent (L'' parallel C'') + La'' + Ca'':
// the two four-element arms with the same two resonances and the same pole
// between them are equivalent networks (Zverev, "Handbook of Filter
// Synthesis", the tables of equivalent networks); d = L C - La Ca.
Arm toTankSerLaCa(const Arm& a) {
    const double d = a.l * a.c - a.la * a.ca;
    Arm b{};
    b.ca = a.c + a.ca;
    b.c = a.c * a.ca * (a.c + a.ca) * std::pow(a.l + a.la, 2) / (d * d);
    b.l = (d * d / (a.l + a.la)) / std::pow(a.c + a.ca, 2);
    b.la = a.l * a.la / (a.l + a.la);
    return b;
}

// (L parallel C) + (La parallel Ca) as the equivalent (L'' + C'') parallel
// La'' parallel Ca'', the dual of toTankSerLaCa.
Arm toLCParTankA(const Arm& a) {
    const double d = a.l * a.c - a.la * a.ca;
    Arm b{};
    b.la = a.l + a.la;
    b.l = a.l * a.la * (a.l + a.la) * std::pow(a.c + a.ca, 2) / (d * d);
    b.c = (d * d / (a.c + a.ca)) / std::pow(a.l + a.la, 2);
    b.ca = a.c * a.ca / (a.c + a.ca);
    return b;
}

void bandTransform(CircuitModel& model, const SynthesisState& work, bool bandReject) {
    const int slot = model.currentFilter;
    const int count = model.count(slot);
    const double q = work.bandpassQ;
    const double qu = work.inductorQu;
    const std::string& configuration = model.selectedConfiguration;
    for (int p = 1; p <= count; ++p) {
        DipoleRecord& d = model.dipole(slot, p);
        const double l = d.dipoleL, c = d.dipoleC;
        auto setArm = [&](const Arm& a, int code) {
            d.dipoleTypeCode = static_cast<int16_t>(code);
            d.dipoleL = a.l;
            d.dipoleC = a.c;
            d.dipoleLa = a.la;
            d.dipoleCa = a.ca;
            d.dipoleQ = qu;
            d.dipoleQa = qu;
        };
        switch (d.dipoleTypeCode) {
        case dtSeriesL:
            d.dipoleTypeCode = bandReject ? dtSeriesTank : dtSeriesLC;
            d.dipoleC = bandReject ? q / l : 1 / (q * l);
            d.dipoleL = bandReject ? l / q : q * l;
            d.dipoleQ = qu;
            break;
        case dtShuntC:
            d.dipoleTypeCode = bandReject ? dtShuntLC : dtShuntTank;
            d.dipoleL = bandReject ? q / c : 1 / (q * c);
            d.dipoleC = bandReject ? c / q : q * c;
            d.dipoleQ = qu;
            break;
        case dtShuntLC: {
            const Arm a = shuntArm(l, c, q, bandReject);
            if (configuration == "SPT")
                setArm(toTankSerLaCa(a), dtShuntTankSerLaCa);
            else
                setArm(a, dtShuntLCParLaCa);
            break;
        }
        case dtSeriesTank: {
            const Arm a = seriesArm(l, c, q, bandReject);
            if (configuration == "SPPi")
                setArm(toLCParTankA(a), dtSeriesLCParTankA);
            else
                setArm(a, dtSeriesTankSerTankA);
            break;
        }
        default:
            break;
        }
    }
    denormalize(model, scaleOf(model));
}

}  // namespace

void LPtoLP(CircuitModel& model, const SynthesisState& work) {
    const int slot = model.currentFilter;
    const int count = model.count(slot);
    const Scale sc = scaleOf(model);
    for (int p = 1; p <= count; ++p) {
        DipoleRecord& d = model.dipole(slot, p);
        if (d.dipoleL > 0) {
            d.dipoleL = d.dipoleL * sc.z0 / sc.w0;
            d.dipoleQ = work.inductorQu;
        }
        if (d.dipoleC > 0) d.dipoleC = (d.dipoleC / sc.z0) / sc.w0;
    }
}

void LPtoHP(CircuitModel& model, const SynthesisState& work) {
    const int slot = model.currentFilter;
    const int count = model.count(slot);
    const double qu = work.inductorQu;
    for (int p = 1; p <= count; ++p) {
        DipoleRecord& d = model.dipole(slot, p);
        const double l = d.dipoleL, c = d.dipoleC;
        if (l > 0 && c > 0) {
            d.dipoleC = 1 / l;
            d.dipoleL = 1 / c;
            d.dipoleCa = 0;
            d.dipoleQ = qu;
        } else if (l > 0) {
            d.dipoleC = 1 / l;
            d.dipoleL = 0;
            d.dipoleQ = qu;
            d.dipoleTypeCode = static_cast<int16_t>(d.dipoleTypeCode + 1);
        } else if (c > 0) {
            d.dipoleL = 1 / c;
            d.dipoleC = 0;
            d.dipoleQ = qu;
            d.dipoleTypeCode = static_cast<int16_t>(d.dipoleTypeCode - 1);
        }
    }
    denormalize(model, scaleOf(model));
}

void LPtoBP(CircuitModel& model, const SynthesisState& work) { bandTransform(model, work, false); }

void LPtoBR(CircuitModel& model, const SynthesisState& work) { bandTransform(model, work, true); }

void transformLowPass(CircuitModel& model, const SynthesisState& work, ResponseKind kind) {
    switch (kind) {
    case rkLowPass: LPtoLP(model, work); break;
    case rkHighPass: LPtoHP(model, work); break;
    case rkBandPass: LPtoBP(model, work); break;
    case rkBandReject: LPtoBR(model, work); break;
    }
}

void writeStopbandEdges(FilterSpec& spec, ResponseKind kind, double ws) {
    const double f1 = spec.edge1.toDouble(), f2 = spec.edge2.toDouble(), f3 = spec.edge3.toDouble(),
                 f4 = spec.edge4.toDouble();
    switch (kind) {
    case rkLowPass: spec.edge2 = f1 * ws; break;
    case rkHighPass: spec.edge1 = f2 / ws; break;
    case rkBandPass: {
        // s/w0 + w0/s scaled by w0/BW: the low-pass frequency ws is reached
        // where w^2 - ws BW w - w0^2 = 0, and at w0^2 / w below the centre.
        const double w0squared = f2 * f3, bw = f3 - f2;
        const double upper = (ws * bw + std::sqrt(ws * ws * bw * bw + 4 * w0squared)) / 2;
        spec.edge1 = w0squared / upper;
        spec.edge4 = upper;
        break;
    }
    case rkBandReject: {
        // The reciprocal transform: ws w^2 + BW w - ws w0^2 = 0 below the
        // centre, w0^2 / w above it.
        const double w0squared = f1 * f4, bw = f4 - f1;
        const double lower = (std::sqrt(bw * bw + 4 * ws * ws * w0squared) - bw) / (2 * ws);
        spec.edge2 = lower;
        spec.edge3 = w0squared / lower;
        break;
    }
    }
}

}  // namespace filter
