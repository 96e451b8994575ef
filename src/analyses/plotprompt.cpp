#include "analyses/plotprompt.h"

#include <cmath>

#include "model/valuetext.h"

namespace filter {

namespace {

void warn(MessageBoxSeam& box, const std::string& text) {
    box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
}

// A logarithmic axis needs two different positive frequencies; the zero
// case has each prompt's own message and is tested first.
std::optional<std::string> frequencyRefusal(double f1, double f2) {
    if (f1 < 0 || f2 < 0) return "A negative frequency is not allowed";
    if (f1 == f2) return "The two plot frequencies must differ";
    return std::nullopt;
}

// Shows the request until the dialog comes back accepted; the texts typed
// are written back into the request's rows, so a refusal shows them again.
bool showAndKeep(PromptSeam& prompt, PromptRequest& request) {
    const PromptResult result = prompt.show(request);
    if (result.cancelled) return false;
    for (std::size_t i = 0; i < request.rows.size() && i < result.texts.size(); ++i)
        request.rows[i].text = result.texts[i];
    return true;
}

PromptRequest rangeRequest(int picture, std::vector<PromptRow> rows) {
    PromptRequest request;
    request.showSet = true;
    request.showRestore = true;
    request.pictureSource = PictureSource::Stock;
    request.picture = picture;
    request.rows = std::move(rows);
    return request;
}

// The two frequency rows of the phase, impedance and group-delay prompts:
// remembered values, else the design's.
std::pair<std::string, std::string> frequencyTexts(const CircuitModel& m, const PlotDefaults& r) {
    const bool nano = m.options.nanoUnits;
    const DesignFrequencies d = designFrequencyDefaults(m);
    auto text = [&](double remembered, double design) {
        if (remembered != 0) return formatValue(remembered, nano);
        return d.cutToWhole ? formatRoundedValue(design, false, nano) : formatValue(design, nano);
    };
    return {text(r.defaultFreq1, d.f1), text(r.defaultFreq2, d.f2)};
}

}  // namespace

std::vector<PromptRow> plotRangeRows(const CircuitModel& m, const PlotDefaults& r,
                                     bool returnLoss) {
    const bool nano = m.options.nanoUnits;
    const auto [d1, d2] = designPlotRange(m, RangeColumn::Restore);
    std::vector<PromptRow> rows(4);
    rows[0] = {"Freq 1 =", "Lower plot frequency",
               formatValue(r.defaultFreq1 != 0 ? r.defaultFreq1 : d1, nano)};
    rows[1] = {"Freq 2 =", "Upper plot frequency",
               formatValue(r.defaultFreq2 != 0 ? r.defaultFreq2 : d2, nano)};
    rows[2] = {"db1 =", "maximum plot gain",
               r.defaultDb1 != 0 ? formatValue(r.defaultDb1, nano) : "0"};
    rows[3] = {"db2 =", "minimum plot gain", "-60"};
    if (returnLoss) {
        rows[2].text = "0";
        rows[3].text = "-240";
    } else if (r.defaultDb2 != 0) {
        rows[3].text = formatValue(r.defaultDb1 > r.defaultDb2 ? r.defaultDb2 : -r.defaultDb2, nano);
    } else if (const double astop = m.spec[0].stopbandAttenuation.toDouble(); astop != 0) {
        rows[3].text = "-" + plainNumberText(std::trunc(2 * astop));
    }
    return rows;
}

void orderDbBounds(double& db1, double& db2) {
    if (db1 > db2) {
        const double top = std::floor(db1);
        db1 = std::floor(db2);
        db2 = top;
    } else {
        db1 = std::floor(db1);
        db2 = std::floor(db2);
    }
}

std::optional<PlotRanges> getplotdata(const CircuitModel& m, const PlotDefaults& r,
                                      bool returnLoss, int picture, PromptSeam& prompt,
                                      MessageBoxSeam& box) {
    PromptRequest request = rangeRequest(picture, plotRangeRows(m, r, returnLoss));
    request.returnLoss = returnLoss;
    for (;;) {
        if (!showAndKeep(prompt, request)) return std::nullopt;
        auto& rows = request.rows;

        const double lead1 = leadingNumber(rows[0].text), lead2 = leadingNumber(rows[1].text);
        if (lead1 == 0 || lead2 == 0) {
            warn(box, "A frequency of ZERO Hz is not allowed");
            continue;
        }
        PlotRanges ranges;
        ranges.freq1 = parseValue(rows[0].text);
        ranges.freq2 = parseValue(rows[1].text);
        if (const auto refusal = frequencyRefusal(ranges.freq1, ranges.freq2)) {
            warn(box, *refusal);
            continue;
        }
        if (!returnLoss && leadingNumber(rows[2].text) >= 0 && leadingNumber(rows[3].text) >= 0) {
            const Answer a = box.show("WARNING",
                                      "Passive filters have little voltage or current gain\n"
                                      "and no power gain.  One of the specified db values\n"
                                      "should be negative.  Should I make the larger\n"
                                      "of the two values negative?",
                                      Buttons::YesNo, BoxIcon::Warning);
            if (a == Answer::Yes) {
                PromptRow& larger = leadingNumber(rows[2].text) > leadingNumber(rows[3].text)
                                        ? rows[2]
                                        : rows[3];
                larger.text = formatValue(-parseValue(larger.text), m.options.nanoUnits);
            }
        }
        ranges.db1 = parseValue(rows[2].text);
        ranges.db2 = parseValue(rows[3].text);
        orderDbBounds(ranges.db1, ranges.db2);
        if (ranges.db1 == ranges.db2) {
            warn(box, "The two db values must be at least 1 db apart");
            continue;
        }
        return ranges;
    }
}

std::vector<PromptRow> impedanceRows(const CircuitModel& m, const PlotDefaults& r) {
    const bool nano = m.options.nanoUnits;
    const auto [freq1, freq2] = frequencyTexts(m, r);
    // The impedance bounds follow the current slot's terminations: a decade
    // below the source resistor and a decade above the load, rounded to
    // powers of ten.
    const int cur = m.currentFilter;
    const bool haveSlot = cur >= 0 && cur < kSlotCount;
    const double r1 = haveSlot ? m.dipole(cur, 1).dipoleR : 0;
    const double rn = haveSlot && m.count(cur) > 0 ? m.dipole(cur, m.count(cur)).dipoleR : 0;
    const double z1 = r1 > 0 ? std::pow(10.0, floorLog10(r1 / 10)) : 1;
    const double z2 = rn > 0 ? std::pow(10.0, std::floor(log10(10 * rn) + 0.99)) : 1000;
    std::vector<PromptRow> rows(4);
    rows[0] = {"Freq 1 =", "Low plot frequency", freq1};
    rows[1] = {"Freq 2 =", "High plot frequency", freq2};
    rows[2] = {"Z1 =", "Low plot impedance",
               r.defaultZ1 != 0 ? formatValue(r.defaultZ1, nano) : decimalText(z1)};
    rows[3] = {"Z2 =", "High plot impedance",
               r.defaultZ2 != 0 ? formatValue(r.defaultZ2, nano) : decimalText(z2)};
    return rows;
}

double roundImpedanceBound(double v) {
    return v < 1 ? std::floor(10 * v) / 10 : std::floor(v);
}

std::optional<ImpedanceRanges> getimpdata(const CircuitModel& m, const PlotDefaults& r,
                                          PromptSeam& prompt, MessageBoxSeam& box) {
    PromptRequest request = rangeRequest(10, impedanceRows(m, r));
    for (;;) {
        if (!showAndKeep(prompt, request)) return std::nullopt;
        const auto& rows = request.rows;
        ImpedanceRanges out;
        out.freq1 = parseValue(rows[0].text);
        out.freq2 = parseValue(rows[1].text);
        double low = parseValue(rows[2].text), high = parseValue(rows[3].text);
        if (out.freq1 == 0 || out.freq2 == 0 || low == 0 || high == 0) {
            warn(box, "A frequency or impedance of ZERO is not allowed");
            continue;
        }
        if (const auto refusal = frequencyRefusal(out.freq1, out.freq2)) {
            warn(box, *refusal);
            continue;
        }
        if (low < 0 || high < 0) {
            warn(box, "A negative impedance is not allowed");
            continue;
        }
        low = roundImpedanceBound(low);
        high = roundImpedanceBound(high);
        if (low == 0 || high == 0) {
            warn(box, "The lower limit of impedance plots is 0.1 ohms.");
            continue;
        }
        if (low == high) {
            warn(box, "The two plot impedances must differ");
            continue;
        }
        out.z1 = std::min(low, high);
        out.z2 = std::max(low, high);
        return out;
    }
}

std::vector<PromptRow> phaseRows(const CircuitModel& m, const PlotDefaults& r) {
    const bool nano = m.options.nanoUnits;
    const auto [freq1, freq2] = frequencyTexts(m, r);
    std::vector<PromptRow> rows(4);
    rows[0] = {"Freq 1 =", "Lower plot frequency", freq1};
    rows[1] = {"Freq 2 =", "Upper plot frequency", freq2};
    rows[2] = {"A1 =", "minimum plot phase angle",
               r.defaultA1 != 0 ? formatValue(r.defaultA1, nano) : "-360"};
    rows[3] = {"A2 =", "maximum plot phase angle",
               r.defaultA2 != 0 ? formatValue(r.defaultA2, nano) : "360"};
    return rows;
}

std::optional<PhaseRanges> getphasedata(const CircuitModel& m, const PlotDefaults& r,
                                        PromptSeam& prompt, MessageBoxSeam& box) {
    PromptRequest request = rangeRequest(11, phaseRows(m, r));
    for (;;) {
        if (!showAndKeep(prompt, request)) return std::nullopt;
        const auto& rows = request.rows;
        PhaseRanges out;
        out.freq1 = parseValue(rows[0].text);
        out.freq2 = parseValue(rows[1].text);
        if (out.freq1 == 0 || out.freq2 == 0) {
            warn(box, "A frequency of ZERO is not allowed");
            continue;
        }
        if (const auto refusal = frequencyRefusal(out.freq1, out.freq2)) {
            warn(box, *refusal);
            continue;
        }
        out.phase1 = parseValue(rows[2].text);
        out.phase2 = parseValue(rows[3].text);
        if (out.phase1 == out.phase2) {
            warn(box, "The two phase angles must differ");
            continue;
        }
        return out;
    }
}

std::vector<PromptRow> delayRows(const CircuitModel& m, const PlotDefaults& r) {
    const auto [freq1, freq2] = frequencyTexts(m, r);
    std::vector<PromptRow> rows(3);
    rows[0] = {"Freq 1 =", "", freq1};
    rows[1] = {"Freq 2 =", "", freq2};
    rows[2] = {"T1 =", "",
               r.defaultT1 != 0 ? formatValue(r.defaultT1, m.options.nanoUnits) : "10u"};
    return rows;
}

std::optional<DelayRanges> getdelaydata(const CircuitModel& m, const PlotDefaults& r,
                                        PromptSeam& prompt, MessageBoxSeam& box) {
    PromptRequest request = rangeRequest(12, delayRows(m, r));
    for (;;) {
        if (!showAndKeep(prompt, request)) return std::nullopt;
        const auto& rows = request.rows;
        if (leadingNumber(rows[0].text) == 0 || leadingNumber(rows[1].text) == 0) {
            warn(box, "A frequency of ZERO Hz is not allowed");
            continue;
        }
        if (leadingNumber(rows[2].text) == 0) {
            warn(box, "The values were not properly entered\n");
            continue;
        }
        DelayRanges out;
        out.freq1 = parseValue(rows[0].text);
        out.freq2 = parseValue(rows[1].text);
        if (const auto refusal = frequencyRefusal(out.freq1, out.freq2)) {
            warn(box, *refusal);
            continue;
        }
        out.t1 = parseValue(rows[2].text);
        // The delay axis is scaled by the logarithm of T1.
        if (out.t1 < 0) {
            warn(box, "A negative delay scale is not allowed");
            continue;
        }
        return out;
    }
}

namespace {

// The prompts of the analysis rows: each asks, then writes the accepted
// ranges into the window's fields.

bool promptGain(AnalysisContext& ctx, const AnalysisInfo& info, PlotFields& f) {
    const auto ranges = getplotdata(ctx.model, ctx.remembered, false, info.picture, ctx.prompt, ctx.box);
    if (!ranges) return false;
    f.freq1 = ranges->freq1;
    f.freq2 = ranges->freq2;
    f.db1 = ranges->db1;
    f.db2 = ranges->db2;
    return true;
}

bool promptReturnLoss(AnalysisContext& ctx, const AnalysisInfo& info, PlotFields& f) {
    const auto ranges = getplotdata(ctx.model, ctx.remembered, true, info.picture, ctx.prompt, ctx.box);
    if (!ranges) return false;
    f.freq1 = ranges->freq1;
    f.freq2 = ranges->freq2;
    f.db1 = ranges->db1;
    f.db2 = ranges->db2;
    return true;
}

template <double PlotFields::*Low, double PlotFields::*High>
bool promptImpedance(AnalysisContext& ctx, const AnalysisInfo&, PlotFields& f) {
    const auto ranges = getimpdata(ctx.model, ctx.remembered, ctx.prompt, ctx.box);
    if (!ranges) return false;
    f.freq1 = ranges->freq1;
    f.freq2 = ranges->freq2;
    f.*Low = f.z1 = ranges->z1;
    f.*High = f.z2 = ranges->z2;
    return true;
}

bool promptPhase(AnalysisContext& ctx, const AnalysisInfo&, PlotFields& f) {
    const auto ranges = getphasedata(ctx.model, ctx.remembered, ctx.prompt, ctx.box);
    if (!ranges) return false;
    f.freq1 = ranges->freq1;
    f.freq2 = ranges->freq2;
    f.phase1 = ranges->phase1;
    f.phase2 = ranges->phase2;
    return true;
}

bool promptDelay(AnalysisContext& ctx, const AnalysisInfo&, PlotFields& f) {
    const auto ranges = getdelaydata(ctx.model, ctx.remembered, ctx.prompt, ctx.box);
    if (!ranges) return false;
    f.freq1 = ranges->freq1;
    f.freq2 = ranges->freq2;
    f.t1 = ranges->t1;
    return true;
}

constexpr std::array<const char*, 4> kNoHelp{"", "", "", ""};

const std::array<AnalysisInfo, kFrequencyAnalyses> kAnalyses = {{
    {Analysis::PEG, CommandId::PEG, WindowId::PlotPEG, 9,
     {"Power Effective Gain is defined by the ratio of the power output to the maximum power "
      "available from the source.",
      "Since passive filters have no power gain, Power Effective Gain has a maximum value of "
      "zero.",
      "", ""},
     nullptr, promptGain},
    {Analysis::PIG, CommandId::PIG, WindowId::PlotPIG, 9,
     {"Power Insertion Gain is defined by the ratio of the power output, with the filter in "
      "the circuit,",
      "to the power output without the filter in the circuit.",
      "For the cases where Zin <> Zout Power Insertion Gain can have small values of positive "
      "gain.",
      "This should be interpreted as the filter providing a better impedance match between "
      "source and load."},
     nullptr, promptGain},
    {Analysis::VEG, CommandId::VEG, WindowId::PlotVEG, 9,
     {"Voltage Effective Gain is defined by the ratio of the voltage out to the maximum "
      "voltage from the source.",
      "  VEG = 20 Log10(Vout/Vmax)", "", ""},
     nullptr, promptGain},
    {Analysis::VIG, CommandId::VIG, WindowId::PlotVIG, 9,
     {"Voltage Insertion Gain is defined by the ratio of the voltage out with the filter in "
      "the circuit",
      "to the voltage out without the filter in the circuit as defined by the voltage "
      "dividing action of Zin and Zout, [Vin * Zout / (Zin + Zout)].\"",
      "     VIG = 20 * log10(Vout / (Vin * Zout / (Zin + Zout))", ""},
     nullptr, promptGain},
    {Analysis::CEG, CommandId::CEG, WindowId::PlotCEG, 9, kNoHelp,
     "Current Effective gain", promptGain},
    {Analysis::CIG, CommandId::CIG, WindowId::PlotCIG, 9, kNoHelp, nullptr,
     promptGain},
    {Analysis::InputImpedance, CommandId::InputZ, WindowId::PlotZin, 10,
     {"Input impedance is the shunt impedance seen looking into dipole 2 of the schematic.",
      "This is the impedance seen by the source.",
      "The lower limit of impedance plots is 0.1 ohms.",
      "The upper limit is rounded to an integer."},
     nullptr, promptImpedance<&PlotFields::Zin1, &PlotFields::Zin2>},
    {Analysis::OutputImpedance, CommandId::OutputZ, WindowId::PlotZout, 10,
     {"Output Impedance is the shunt impedance seen looking into the last dipole of the "
      "schematic.",
      "This is the impedance seen by the load, and does not include the impedance of the last "
      "dipole.",
      "The lower limit of impedance plots is 0.1 ohms.",
      "The upper limit is rounded to an integer."},
     nullptr, promptImpedance<&PlotFields::Zout1, &PlotFields::Zout2>},
    {Analysis::ReturnLoss, CommandId::ReturnLoss, WindowId::PlotRL, 13, {"Return Loss", "", "", ""},
     nullptr, promptReturnLoss},
    {Analysis::Phase, CommandId::Phase, WindowId::PlotPhase, 11, kNoHelp, nullptr, promptPhase},
    {Analysis::GroupDelay, CommandId::GroupDelay, WindowId::PlotGD, 12,
     {"Filter Group Delay", "Group delay is the rate of change of phase",
      "with respect to the rate of change of frequency.", "d0/dw"},
     nullptr, promptDelay},
}};

}  // namespace

const std::array<AnalysisInfo, kFrequencyAnalyses>& analysisRows() { return kAnalyses; }

const AnalysisInfo& analysisInfo(Analysis a) { return kAnalyses[static_cast<std::size_t>(a)]; }

void runAnalysis(Analysis a, AnalysisContext& ctx, PlotWindowPort& window) {
    const AnalysisInfo& info = analysisInfo(a);
    if (ctx.model.badValueSeen) {
        ctx.box.show("Design Specification Error",
                     "Negative or zero component values in schematic. Cannot plot!!!", Buttons::Ok,
                     BoxIcon::None);
        return;
    }
    if (ctx.setHelpLine)
        ctx.setHelpLine({info.help[0], info.help[1], info.help[2], info.help[3]});
    if (!info.prompt(ctx, info, window.fields())) return;
    window.showRaiseAndClear();
    if (info.captionAfterShow) window.setCaption(info.captionAfterShow);
    window.drawAxes();
    for (int slot = 0; slot <= ctx.model.lastFilterIndex; ++slot)
        if (!window.plot(slot)) return;  // the window closed itself after an abort
    if (ctx.enableMenuItem) {
        const PlotWindowRow& row = plotWindowRow(info.window);
        ctx.enableMenuItem(row.printEntry, true);
        ctx.enableMenuItem(row.clipboardEntry, true);
    }
}

}  // namespace filter
