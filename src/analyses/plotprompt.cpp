#include "analyses/plotprompt.h"

#include <cmath>

#include "model/designtag.h"
#include "model/valuetext.h"

namespace filter {

std::pair<double, double> designPlotFrequencies(const CircuitModel& m) {
    const FilterSpec& s = m.spec[0];
    using enum DesignKind;
    const DesignTag tag = designTagOf(s);
    const DesignKind k = tag.kind;
    const double f0 = s.designFrequency.toDouble() / (2 * kPi);
    const double F1 = s.edge1.toDouble() / (2 * kPi);
    const double F2 = s.edge2.toDouble() / (2 * kPi);
    const double F3 = s.edge3.toDouble() / (2 * kPi);
    if (k == CoupledResonator) return {0.8 * f0, 1.2 * f0};
    if (k == CrystalLadder || k == Sideband) return {0.99 * f0, 1.01 * f0};
    if (k == LowPass || k == HighPass) return {f0 / 10, 10 * F2};
    if ((k == BandPass || k == BandReject) && tag.family == DesignFamily::Tabled)
        return {F1 / 5, 5 * F2};
    if (k == BandPass || k == BandReject) return {F2 / 5, 5 * F3};
    return {f0 / 10, 10 * f0};
}

std::vector<PromptRow> plotRangeRows(const CircuitModel& m, const PlotDefaults& r,
                                     bool returnLoss) {
    const bool nano = m.options.nanoUnits;
    const auto [d1, d2] = designPlotFrequencies(m);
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
    PromptRequest request;
    request.showSet = true;
    request.showRestore = true;
    request.returnLoss = returnLoss;
    request.pictureSource = PictureSource::Stock;
    request.picture = picture;
    request.rows = plotRangeRows(m, r, returnLoss);
    for (;;) {
        const PromptResult result = prompt.show(request);
        if (result.cancelled) return std::nullopt;
        for (std::size_t i = 0; i < request.rows.size() && i < result.texts.size(); ++i)
            request.rows[i].text = result.texts[i];
        auto& rows = request.rows;

        const double lead1 = leadingNumber(rows[0].text), lead2 = leadingNumber(rows[1].text);
        if (lead1 == 0 || lead2 == 0) {
            box.show("WARNING", "A frequency of ZERO Hz is not allowed", Buttons::Ok,
                     BoxIcon::Warning);
            continue;
        }
        PlotRanges ranges;
        ranges.freq1 = parseValue(rows[0].text);
        ranges.freq2 = parseValue(rows[1].text);
        // A logarithmic axis needs two different positive frequencies.
        if (ranges.freq1 < 0 || ranges.freq2 < 0) {
            box.show("WARNING", "A negative frequency is not allowed", Buttons::Ok,
                     BoxIcon::Warning);
            continue;
        }
        if (ranges.freq1 == ranges.freq2) {
            box.show("WARNING", "The two plot frequencies must differ", Buttons::Ok,
                     BoxIcon::Warning);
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
            box.show("WARNING", "The two db values must be at least 1 db apart", Buttons::Ok,
                     BoxIcon::Warning);
            continue;
        }
        return ranges;
    }
}

const GainAnalysisInfo& gainAnalysisInfo(GainAnalysis a) {
    // The window captions come from the plot windows themselves.
    static const GainAnalysisInfo table[] = {
        {CommandId::PEG, "Power effective Gain", gainCaptionAtLoad(GainKind::PowerEffective),
         CommandId::PrintPEG, CommandId::CopyPEG,
         gainWindowTitle(GainKind::PowerEffective), nullptr,
         {"Power Effective Gain is defined by the ratio of the power output to the maximum power "
          "available from the source.",
          "Since passive filters have no power gain, Power Effective Gain has a maximum value of "
          "zero.",
          "", ""},
         GainKind::PowerEffective, WindowId::PlotPEG},
        {CommandId::PIG, "Power insertion Gain", gainCaptionAtLoad(GainKind::PowerInsertion),
         CommandId::PrintPIG, CommandId::CopyPIG,
         gainWindowTitle(GainKind::PowerInsertion), nullptr,
         {"Power Insertion Gain is defined by the ratio of the power output, with the filter in "
          "the circuit,",
          "to the power output without the filter in the circuit.",
          "For the cases where Zin <> Zout Power Insertion Gain can have small values of positive "
          "gain.",
          "This should be interpreted as the filter providing a better impedance match between "
          "source and load."},
         GainKind::PowerInsertion, WindowId::PlotPIG},
        {CommandId::VEG, "Voltage effective Gain", gainCaptionAtLoad(GainKind::VoltageEffective),
         CommandId::PrintVEG, CommandId::CopyVEG,
         gainWindowTitle(GainKind::VoltageEffective), nullptr,
         {"Voltage Effective Gain is defined by the ratio of the voltage out to the maximum "
          "voltage from the source.",
          "  VEG = 20 Log10(Vout/Vmax)", "", ""},
         GainKind::VoltageEffective, WindowId::PlotVEG},
        {CommandId::VIG, "Voltage insertion Gain", gainCaptionAtLoad(GainKind::VoltageInsertion),
         CommandId::PrintVIG, CommandId::CopyVIG,
         gainWindowTitle(GainKind::VoltageInsertion), nullptr,
         {"Voltage Insertion Gain is defined by the ratio of the voltage out with the filter in "
          "the circuit",
          "to the voltage out without the filter in the circuit as defined by the voltage "
          "dividing action of Zin and Zout, [Vin * Zout / (Zin + Zout)].\"",
          "     VIG = 20 * log10(Vout / (Vin * Zout / (Zin + Zout))", ""},
         GainKind::VoltageInsertion, WindowId::PlotVIG},
        {CommandId::CEG, "Current effective Gain", gainCaptionAtLoad(GainKind::CurrentEffective),
         CommandId::PrintCEG, CommandId::CopyCEG,
         gainWindowTitle(GainKind::CurrentEffective), "Current Effective gain", {"", "", "", ""},
         GainKind::CurrentEffective, WindowId::PlotCEG},
        {CommandId::CIG, "Current Insertion Gain", gainCaptionAtLoad(GainKind::CurrentInsertion),
         CommandId::PrintCIG, CommandId::CopyCIG,
         gainWindowTitle(GainKind::CurrentInsertion), nullptr, {"", "", "", ""},
         GainKind::CurrentInsertion, WindowId::PlotCIG},
    };
    return table[static_cast<int>(a)];
}

void runGainAnalysis(GainAnalysis a, AnalysisContext& ctx, PlotWindowPort& window) {
    const GainAnalysisInfo& info = gainAnalysisInfo(a);
    if (ctx.model.badValueSeen) {
        ctx.box.show("Design Specification Error",
                     "Negative or zero component values in schematic. Cannot plot!!!", Buttons::Ok,
                     BoxIcon::None);
        return;
    }
    if (ctx.setHelpLine)
        ctx.setHelpLine({info.help[0], info.help[1], info.help[2], info.help[3]});
    const auto ranges = getplotdata(ctx.model, ctx.remembered, false, 9, ctx.prompt, ctx.box);
    if (!ranges) return;
    PlotFields& f = window.fields();
    f.freq1 = ranges->freq1;
    f.freq2 = ranges->freq2;
    f.db1 = ranges->db1;
    f.db2 = ranges->db2;
    window.showRaiseAndClear();
    if (info.captionAfterShow) window.setCaption(info.captionAfterShow);
    window.drawAxes();
    for (int slot = 0; slot <= ctx.model.lastFilterIndex; ++slot)
        if (!window.plot(slot)) return;  // the window closed itself after an abort
    if (ctx.enableMenuItem) {
        ctx.enableMenuItem(info.printEntry, true);
        ctx.enableMenuItem(info.clipboardEntry, true);
    }
}

}  // namespace filter
