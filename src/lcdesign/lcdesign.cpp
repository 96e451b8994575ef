#include "lcdesign/lcdesign.h"

#include <cmath>

#include "schematics/designlimits.h"
#include "synthesis/elliptic.h"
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

void setHelp(DesignContext& ctx, const std::array<const char*, 4>& h) {
    if (ctx.setHelpLine) ctx.setHelpLine({h[0], h[1], h[2], h[3]});
}

void abandon(LcDesignHooks& hooks) {
    if (hooks.newFilter) hooks.newFilter();
}

}  // namespace

bool keptWithinLimits(DesignContext& ctx, LcDesignHooks& hooks) {
    const std::optional<std::string> fault = designOutsideLimits(ctx.model, ctx.model.currentFilter);
    if (!fault) return true;
    ctx.box.show("WARNING", *fault, Buttons::Ok, BoxIcon::Warning);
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
    if (!accepted) {
        abandon(hooks);
        return;
    }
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
    if (!ok || !quAccepted) {
        abandon(hooks);
        return;
    }
    if (family == ClosedFormFamily::Elliptic)
        ellipticrealize(m, work.elliptic);
    else
        schematicrealize(m, work);
    transformLowPass(m, work, static_cast<ResponseKind>(kind));
    if (!keptWithinLimits(ctx, hooks)) return;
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
    m.designSaved = false;
    s.stopbandAttenuation = 0;
    s.passbandRipple = 3;
    static const char* names[4] = {" Low-Pass", " High-Pass", " Band-Pass", " Band-Reject"};
    static const int pictures[4] = {31, 32, 33, 34};
    const int kind = m.selectedResponse;
    s.designCode = std::string("T") + kKindCodes[kind];
    ctx.pictureSource = PictureSource::Stock;
    ctx.picture = pictures[kind];
    bool accepted = false;
    switch (kind) {
    case rkLowPass:
    case rkHighPass: accepted = getdesign2a(ctx); break;
    case rkBandPass: accepted = getdesign4c(ctx); break;
    default: accepted = getdesign4a(ctx); break;
    }
    if (!accepted) {
        abandon(hooks);
        return;
    }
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
        abandon(hooks);
        return;
    }
    GValueArray g{};
    double ratio = 0;
    int oddOrder = 0;
    if (!gettabledata(m, tableFile, g, ratio, oddOrder, ctx.box)) {
        abandon(hooks);
        return;
    }
    tablerealize(m, g, ratio, oddOrder);
    if (!quAccepted) {
        abandon(hooks);
        return;
    }
    transformLowPass(m, work, static_cast<ResponseKind>(kind));
    if (!keptWithinLimits(ctx, hooks)) return;
    if (hooks.drawSchematic) hooks.drawSchematic();
}

}  // namespace filter
