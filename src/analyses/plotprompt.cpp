/*
 * Builds and checks the range prompts of the plot analyses, and drives one analysis from prompt to
 * plot. Each prompt's rows are filled from the remembered defaults, kept to plot limits. Where
 * these are missing (zero) or would collide, they come from the current design. The rows are shown
 * again, with the user's texts kept and a warning, until every check passes or the user cancels.
 * The analysis table ties each Analysis to its help lines, picture and prompt function.
 * runAnalysis uses that table to check the model, prompt, draw the axes, plot each filter slot and
 * then enable the window's print and clipboard entries.
 */
#include "analyses/plotprompt.h"

#include <algorithm>
#include <cmath>

#include "model/valuetext.h"
#include "plots/plotdefaults.h"
#include "plots/plotlimits.h"

namespace filter {

namespace {

void warn(MessageBoxSeam& box, const std::string& text) {
    box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
}

// A logarithmic axis needs two different positive frequencies, and the
// plots show those the designs use; the zero case has each prompt's own
// message and is tested first.
std::optional<std::string> frequencyRefusal(double f1, double f2) {
    // Order matters for the message: a sign error is reported before equality, and equality before
    // the range check.
    if (f1 < 0 || f2 < 0) return "A negative frequency is not allowed";
    if (f1 == f2) return "The two plot frequencies must differ";
    if (!kFrequencyRange.holds(f1) || !kFrequencyRange.holds(f2))
        return "The plot frequencies must lie between 1 mHz and 100 GHz";
    return std::nullopt;
}

// "between -10000 and 10000": the bounds of a plot range as the user reads them.
std::string betweenText(const ValueRange& r) {
    // plainNumberText keeps the bounds as plain numbers in the warning.
    return "between " + plainNumberText(r.low) + " and " + plainNumberText(r.high);
}

// The plot time and the delay scale, s, as the user reads the shortest.
const char* const kShortestTimeText = "1 ps";

// Shows the request until the dialog comes back accepted; the texts typed
// are written back into the request's rows, so a refusal shows them again.
bool showAndKeep(PromptSeam& prompt, PromptRequest& request) {
    // On a refusal the loop calls this again with the same request, so the user sees what they
    // typed rather than the defaults.
    const PromptResult result = prompt.show(request);
    if (result.cancelled) return false;
    // Copies only as many texts as both sides have; extra rows keep their earlier text.
    for (std::size_t i = 0; i < request.rows.size() && i < result.texts.size(); ++i)
        request.rows[i].text = result.texts[i];
    return true;
}

// Every range prompt starts with Set and Restore shown and a stock picture; getTimeData hides the
// buttons for the tone pulse.
PromptRequest rangeRequest(int picture, std::vector<PromptRow> rows) {
    PromptRequest request;
    request.showSet = true;
    request.showRestore = true;
    request.pictureSource = PictureSource::Stock;
    request.picture = picture;
    request.rows = std::move(rows);
    return request;
}

// The remembered defaults as the prompts offer them: kept to what the
// prompts take (older values may lie beyond it).
PlotDefaults offered(const PlotDefaults& r) {
    PlotDefaults k = r;
    // The copy is clamped; the caller's remembered values are untouched, so impedanceRows can
    // still read the raw negatives.
    keepOnPlotLimits(k);
    return k;
}

// The two frequency rows of a prompt: the remembered values, else the
// design's (d1, d2), with `text` for a remembered value and `designText`
// for a design's.  A remembered bound that would read back as the design's
// other bound gives way to the design's own, and two bounds that would read
// back as one are written with more digits, so the two rows always differ.
template <class Text, class DesignText>
std::pair<std::string, std::string> frequencyRowTexts(const PlotDefaults& remembered, double d1,
                                                      double d2, Text text, DesignText designText,
                                                      bool nano) {
    const PlotDefaults k = offered(remembered);
    // A zero remembered frequency means none is stored, so the design's value is used.
    const bool mine1 = k.defaultFreq1 != 0, mine2 = k.defaultFreq2 != 0;
    double f1 = mine1 ? k.defaultFreq1 : d1, f2 = mine2 ? k.defaultFreq2 : d2;
    std::string t1 = mine1 ? text(f1) : designText(f1), t2 = mine2 ? text(f2) : designText(f2);
    // Only a mixed pair can clash this way. For example, a remembered Freq 1 of 1k beside a design
    // Freq 2 of 1k drops both rows back to the design pair.
    if (mine1 != mine2 && parseValue(t1) == parseValue(t2)) {
        f1 = d1;
        f2 = d2;
        t1 = designText(d1);
        t2 = designText(d2);
    }
    // Bounds that still read alike, such as two design values that round together, get more digits
    // here.
    return distinctFrequencyTexts(f1, f2, std::move(t1), std::move(t2), nano);
}

// The two frequency rows of the phase, impedance and group-delay prompts:
// remembered values, else the design's.
std::pair<std::string, std::string> frequencyTexts(const CircuitModel& m, const PlotDefaults& r) {
    const bool nano = m.options.nanoUnits;
    // When cutToWhole is set, the design's frequencies are written rounded to whole values;
    // remembered ones never are.
    const DesignFrequencies d = designFrequencyDefaults(m);
    const auto text = [nano](double f) { return formatValue(f, nano); };
    const auto designText = [&](double f) {
        return d.cutToWhole ? formatRoundedValue(f, false, nano) : formatValue(f, nano);
    };
    return frequencyRowTexts(r, d.f1, d.f2, text, designText, nano);
}

}  // namespace

std::vector<PromptRow> plotRangeRows(const CircuitModel& m, const PlotDefaults& remembered,
                                     bool returnLoss) {
    const bool nano = m.options.nanoUnits;
    const PlotDefaults r = offered(remembered);
    // The design's gain-plot frequencies from its Restore column; both are used for remembered and
    // design text alike.
    const auto [d1, d2] = designPlotRange(m, RangeColumn::Restore);
    const auto text = [nano](double f) { return formatValue(f, nano); };
    // Passes the unclamped defaults, because frequencyRowTexts clamps them itself.
    const auto [freq1, freq2] = frequencyRowTexts(remembered, d1, d2, text, text, nano);
    std::vector<PromptRow> rows(4);
    rows[0] = {"Freq 1 =", "Lower plot frequency", freq1};
    rows[1] = {"Freq 2 =", "Upper plot frequency", freq2};
    rows[2] = {"db1 =", "maximum plot gain",
               r.defaultDb1 != 0 ? formatValue(r.defaultDb1, nano) : "0"};
    // The bottom of the gain scale follows the stopband attenuation of spec[0].
    const std::string designBottom =
        plainNumberText(designGainBottom(m.spec[0].stopbandAttenuation.toDouble()));
    rows[3] = {"db2 =", "minimum plot gain", designBottom};
    // Return loss always offers 0 and −240 and ignores remembered gains.
    if (returnLoss) {
        rows[2].text = "0";
        rows[3].text = "-240";
        return rows;
    }
    // The remembered bottom becomes negative unless it already lies below the top. For example,
    // db1 0 and db2 60 give −60, db1 0 and db2 −60 also give −60, but db1 −100 and db2 −60 give
    // 60.
    if (r.defaultDb2 != 0)
        rows[3].text = formatValue(r.defaultDb1 > r.defaultDb2 ? r.defaultDb2 : -r.defaultDb2, nano);
    // Remembered bounds that leave no whole dB between them (-5 and 5 give
    // -5 twice; -60 over a design's -60) give way to the design's.
    double bottom = parseValue(rows[2].text), top = parseValue(rows[3].text);
    orderDbBounds(bottom, top);
    // After flooring, equal bounds would leave no span, so both rows fall back to 0 and the
    // design's bottom.
    if (bottom == top) {
        rows[2].text = "0";
        rows[3].text = designBottom;
    }
    return rows;
}

// Floors both bounds and leaves db1 as the lower one. For example, db1 −0.5 and db2 −60.2 come out
// as db1 −61 and db2 −1.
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

        // The zero test reads the text's leading number, so it happens before the full value is
        // parsed.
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
        // Only when both gains are zero or above; ties pick row 4 below as the larger one.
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
                // The negated value is written back into the row, so if a later check refuses, the
                // prompt shows the changed sign.
                larger.text = formatValue(-parseValue(larger.text), m.options.nanoUnits);
            }
        }
        ranges.db1 = parseValue(rows[2].text);
        ranges.db2 = parseValue(rows[3].text);
        // Ordering floors the bounds first, so the range and 1 db checks below see whole dB
        // values.
        orderDbBounds(ranges.db1, ranges.db2);
        if (!kPlotDbRange.holds(ranges.db1) || !kPlotDbRange.holds(ranges.db2)) {
            warn(box, "The db values must lie " + betweenText(kPlotDbRange) + " db");
            continue;
        }
        if (ranges.db1 == ranges.db2) {
            warn(box, "The two db values must be at least 1 db apart");
            continue;
        }
        return ranges;
    }
}

std::vector<PromptRow> impedanceRows(const CircuitModel& m, const PlotDefaults& remembered) {
    const bool nano = m.options.nanoUnits;
    const auto [freq1, freq2] = frequencyTexts(m, remembered);
    PlotDefaults r = offered(remembered);
    // A negative remembered bound is shown as it is, sign and all (no
    // "Set as Defaults" stores one).
    if (remembered.defaultZ1 < 0) r.defaultZ1 = remembered.defaultZ1;
    if (remembered.defaultZ2 < 0) r.defaultZ2 = remembered.defaultZ2;
    // The impedance bounds follow the current slot's terminations: a decade
    // below the source resistor and a decade above the load, rounded to
    // powers of ten.
    const int cur = m.currentFilter;
    // Without a valid slot, both terminations are taken as 0.
    const bool haveSlot = cur >= 0 && cur < kSlotCount;
    const double r1 = haveSlot ? m.dipole(cur, 1).dipoleR : 0;
    // The last dipole's resistor is the load; an empty slot gives 0.
    const double rn = haveSlot && m.count(cur) > 0 ? m.dipole(cur, m.count(cur)).dipoleR : 0;
    const auto [z1, z2] = designImpedanceRange(r1, rn);
    std::vector<PromptRow> rows(4);
    rows[0] = {"Freq 1 =", "Low plot frequency", freq1};
    rows[1] = {"Freq 2 =", "High plot frequency", freq2};
    rows[2] = {"Z1 =", "Low plot impedance",
               r.defaultZ1 != 0 ? formatValue(r.defaultZ1, nano) : decimalText(z1)};
    rows[3] = {"Z2 =", "High plot impedance",
               r.defaultZ2 != 0 ? formatValue(r.defaultZ2, nano) : decimalText(z2)};
    // Bounds that the plot would round to one impedance (a remembered 1000
    // beside the design's 1000) give way to the design's.
    if (roundImpedanceBound(parseValue(rows[2].text)) == roundImpedanceBound(parseValue(rows[3].text))) {
        rows[2].text = decimalText(z1);
        rows[3].text = decimalText(z2);
    }
    return rows;
}

double roundImpedanceBound(double v) {
    // Values below 1 are floored to a tenth and the rest to a whole number. For example, 0.47
    // gives 0.4, 0.04 gives 0 and 1234.7 gives 1234.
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
        // Zero is tested before the frequency rules, so this message takes the place of
        // frequencyRefusal's for a zero.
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
        // Only a value under 0.1 rounds to zero, so this refusal carries the 0.1 ohm floor.
        if (low == 0 || high == 0) {
            warn(box, "The lower limit of impedance plots is 0.1 ohms.");
            continue;
        }
        // Written as a negated ≤ so that a NaN bound fails it as well.
        if (!(low <= kPlotImpedanceRange.high && high <= kPlotImpedanceRange.high)) {
            warn(box, "The upper limit of impedance plots is " +
                          plainNumberText(kPlotImpedanceRange.high) + " ohms.");
            continue;
        }
        if (low == high) {
            warn(box, "The two plot impedances must differ");
            continue;
        }
        // The user may enter the bounds in either order; the result is always low then high.
        out.z1 = std::min(low, high);
        out.z2 = std::max(low, high);
        return out;
    }
}

std::vector<PromptRow> phaseRows(const CircuitModel& m, const PlotDefaults& remembered) {
    const bool nano = m.options.nanoUnits;
    const auto [freq1, freq2] = frequencyTexts(m, remembered);
    const PlotDefaults r = offered(remembered);
    std::vector<PromptRow> rows(4);
    rows[0] = {"Freq 1 =", "Lower plot frequency", freq1};
    rows[1] = {"Freq 2 =", "Upper plot frequency", freq2};
    rows[2] = {"A1 =", "minimum plot phase angle",
               r.defaultA1 != 0 ? formatValue(r.defaultA1, nano) : "-360"};
    rows[3] = {"A2 =", "maximum plot phase angle",
               r.defaultA2 != 0 ? formatValue(r.defaultA2, nano) : "360"};
    // A remembered angle that reads as the other row's gives way.
    if (parseValue(rows[2].text) == parseValue(rows[3].text)) {
        rows[2].text = "-360";
        rows[3].text = "360";
    }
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
        // Equality is tested before the range, so two equal out-of-range angles get the equality
        // message.
        if (out.phase1 == out.phase2) {
            warn(box, "The two phase angles must differ");
            continue;
        }
        if (!kPlotPhaseRange.holds(out.phase1) || !kPlotPhaseRange.holds(out.phase2)) {
            warn(box, "The phase angles must lie " + betweenText(kPlotPhaseRange) + " degrees");
            continue;
        }
        return out;
    }
}

std::vector<PromptRow> delayRows(const CircuitModel& m, const PlotDefaults& remembered) {
    const auto [freq1, freq2] = frequencyTexts(m, remembered);
    const PlotDefaults r = offered(remembered);
    std::vector<PromptRow> rows(3);
    // The group delay rows carry no tooltips.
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
        // As in getplotdata, the zero test reads the leading numbers before the full parse.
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
        // The negated ≥ rejects zero, anything shorter than kShortestPlotTime and NaN alike.
        if (!(out.t1 >= kShortestPlotTime)) {
            warn(box, std::string("The delay scale must be at least ") + kShortestTimeText);
            continue;
        }
        return out;
    }
}

namespace {

double designHz(const CircuitModel& m) {
    const int cur = m.currentFilter;
    if (cur < 0 || cur >= kSlotCount) return 0;
    // The stored design frequency is in radians per second; dividing by 2π gives Hz. It is 0 when
    // there is no valid slot.
    return m.spec[cur].designFrequency.toDouble() / (2 * kPi);
}

bool pulseTrain(TimeResponse kind) {
    // Only these two kinds carry a duty cycle row.
    return kind == TimeResponse::Pulse || kind == TimeResponse::TonePulse;
}

// Stock picture number of each time prompt; Pulse and TonePulse share 15.
int timePicture(TimeResponse kind) {
    switch (kind) {
    case TimeResponse::Impulse: return 14;
    case TimeResponse::Step: return 16;
    default: return 15;
    }
}

}  // namespace

std::vector<PromptRow> timeResponseRows(TimeResponse kind, const CircuitModel& m,
                                        const PlotDefaults& remembered) {
    using enum TimeResponse;
    const bool nano = m.options.nanoUnits;
    const PlotDefaults r = offered(remembered);
    const double f0 = designHz(m);
    // The tone and the plot times that follow the design frequency, kept
    // on what the prompt takes.
    const double tone = f0 > 0 ? std::min(f0, kFrequencyRange.high) : 10e6;
    // n periods of the design frequency as a plot time. For example, f0 = 1 MHz gives 5 µs for 5
    // periods and 50 µs for 50.
    const auto periods = [f0](double n) {
        return f0 > 0 ? std::clamp(n / f0, kPlotTimeRange.low, kPlotTimeRange.high) : 5e-6;
    };
    auto rememberedOr = [&](double v, const std::string& fallback) {
        return v != 0 ? formatValue(v, nano) : fallback;
    };
    // The impulse prompt sets no tooltips.
    auto tip = [&](const char* t) { return kind == Impulse ? std::string() : std::string(t); };
    std::vector<PromptRow> rows;
    rows.push_back({"FM =", tip("Frequency of interest"),
                    rememberedOr(r.defaultFm, formatRoundedValue(f0 > 0 ? 10 * f0 : 10e6, false, nano))});
    if (kind == TonePulse)
        rows.push_back({"Tone =", "Frequency of test tone", formatValue(tone, nano)});
    std::string time;
    switch (kind) {
    case Impulse: time = formatRoundedValue(5e-6, true, nano); break;
    case Step: time = formatRoundedValue(periods(5), true, nano); break;
    case Pulse: time = formatValue(periods(5), nano); break;
    case TonePulse: time = formatRoundedValue(periods(50), true, nano); break;
    }
    // Row order is FM, Tone (tone pulse only), Time, N1, N2, and DC% (pulse trains only);
    // getTimeData reads the rows by this order.
    rows.push_back({"Time =", tip("Plot time"), rememberedOr(r.defaultTime, time)});
    const char* level = kind == Pulse ? "Normalized amplitude" : "Normalized level";
    std::string n1 = rememberedOr(r.defaultN1, "2"), n2 = rememberedOr(r.defaultN2, "-2");
    // A remembered level that reads as the other row's gives way.
    if (parseValue(n1) == parseValue(n2)) {
        n1 = "2";
        n2 = "-2";
    }
    rows.push_back({"N1 =", tip(level), n1});
    rows.push_back({"N2 =", tip(level), n2});
    if (pulseTrain(kind))
        rows.push_back({"DC%=", "Duty Cycle in percent", rememberedOr(r.defaultDc, "50")});
    return rows;
}

std::optional<TimeRanges> getTimeData(TimeResponse kind, const CircuitModel& m,
                                      const PlotDefaults& r, PromptSeam& prompt,
                                      MessageBoxSeam& box) {
    PromptRequest request = rangeRequest(timePicture(kind), timeResponseRows(kind, m, r));
    // The tone-pulse rows sit one place lower than the dialog's Set and
    // Restore buttons expect, so the prompt hides them.
    const bool tone = kind == TimeResponse::TonePulse;
    if (tone) request.showSet = request.showRestore = false;
    // Shifts every row after FM by one for the tone pulse, matching the extra Tone row.
    const std::size_t at = tone ? 1 : 0;
    for (;;) {
        if (!showAndKeep(prompt, request)) return std::nullopt;
        const auto& rows = request.rows;
        TimeRanges out;
        out.fm = parseValue(rows[0].text);
        const double toneHz = tone ? parseValue(rows[1].text) : 0;
        out.Timeh = parseValue(rows[1 + at].text);
        const double n1 = parseValue(rows[2 + at].text), n2 = parseValue(rows[3 + at].text);
        // Kinds without a DC% row use 50 percent, which leads to dc 0.5.
        const double percent = pulseTrain(kind) ? parseValue(rows[4 + at].text) : 50;
        if (toneHz < 0) {
            warn(box, "A negative tone frequency is not allowed");
            continue;
        }
        if (!(toneHz <= kFrequencyRange.high)) {
            warn(box, "The tone frequency must be at most 100 GHz");
            continue;
        }
        // The time axis takes the logarithm of the plot time.
        if (out.Timeh < 0) {
            warn(box, "A negative plot time is not allowed");
            continue;
        }
        // Zero passes here and is replaced after all checks; any other time must reach
        // kShortestPlotTime.
        if (out.Timeh != 0 && !(out.Timeh >= kShortestPlotTime)) {
            warn(box, std::string("The plot time must be at least ") + kShortestTimeText);
            continue;
        }
        if (!(out.Timeh <= kLongestPlotTime)) {
            warn(box, "The plot time must be at most " + plainNumberText(kLongestPlotTime) + " s");
            continue;
        }
        // The amplitude axis divides by the span of the two levels.
        if (n1 == n2) {
            warn(box, "The two normalized levels must differ");
            continue;
        }
        if (!kPlotLevelRange.holds(n1) || !kPlotLevelRange.holds(n2)) {
            warn(box, "The normalized levels must lie " + betweenText(kPlotLevelRange));
            continue;
        }
        // The pulse weights divide by the duty cycle.
        if (!(percent > kDutyCycleRange.low && percent <= kDutyCycleRange.high)) {
            warn(box, "The duty cycle must lie above 0 and at most 100 percent");
            continue;
        }
        // An entered plot time of 0 becomes 1 µs.
        if (out.Timeh == 0) out.Timeh = 0.000001;
        out.norm1 = std::min(n1, n2);
        out.norm2 = std::max(n1, n2);
        // The tone is handed on in radians per second.
        out.tone = toneHz * kTwoPi;
        out.dc = percent / 100;
        return out;
    }
}

std::optional<TimeRanges> getimpulsedata(const CircuitModel& m, const PlotDefaults& r,
                                         PromptSeam& prompt, MessageBoxSeam& box) {
    return getTimeData(TimeResponse::Impulse, m, r, prompt, box);
}

std::optional<TimeRanges> getstepdata(const CircuitModel& m, const PlotDefaults& r,
                                      PromptSeam& prompt, MessageBoxSeam& box) {
    return getTimeData(TimeResponse::Step, m, r, prompt, box);
}

std::optional<TimeRanges> getpulsedata(const CircuitModel& m, const PlotDefaults& r,
                                       PromptSeam& prompt, MessageBoxSeam& box) {
    return getTimeData(TimeResponse::Pulse, m, r, prompt, box);
}

std::optional<TimeRanges> gettonepulsedata(const CircuitModel& m, const PlotDefaults& r,
                                           PromptSeam& prompt, MessageBoxSeam& box) {
    return getTimeData(TimeResponse::TonePulse, m, r, prompt, box);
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
    // Besides the shared z1 and z2, writes the pair picked by the template, Zin or Zout, so each
    // impedance window keeps its own bounds.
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

template <TimeResponse Kind>
bool promptTime(AnalysisContext& ctx, const AnalysisInfo&, PlotFields& f) {
    const auto ranges = getTimeData(Kind, ctx.model, ctx.remembered, ctx.prompt, ctx.box);
    if (!ranges) return false;
    // A slot without a design frequency gets the one whose default FM
    // (ten times the design frequency) is the FM entered, when that is a
    // frequency the designs use.
    const int cur = ctx.model.currentFilter;
    // Only the impulse prompt sets a design frequency, and only when the slot has none. For
    // example, an FM of 10 MHz gives 1 MHz, stored as 2π × 10⁶ rad/s.
    if (Kind == TimeResponse::Impulse && cur >= 0 && cur < kSlotCount &&
        ctx.model.spec[cur].designFrequency.toDouble() == 0 &&
        kFrequencyRange.holds(ranges->fm / 10))
        ctx.model.spec[cur].designFrequency = kTwoPi * ranges->fm / 10;
    f.Timeh = ranges->Timeh;
    f.norm1 = ranges->norm1;
    f.norm2 = ranges->norm2;
    f.dc = ranges->dc;
    f.tone = ranges->tone;
    return true;
}

constexpr const char* kRingLine3 =
    "Impulse, Step and Pulse Response of narrow band-pass filters causes them to ring at their "
    "center frequency.";
constexpr const char* kRingLine4 = "Use Tone Pulse Response for testing narrow band-pass filters.";
constexpr const char* kPulseLine2 =
    "of one volt amplitude and specified duty cycle.  The displayed value is the actual filter "
    "output in volts.";

constexpr std::array<const char*, 4> kNoHelp{"", "", "", ""};

// analysisInfo indexes this table by the Analysis value, so rows must stay in enum order. Each row
// gives the command, window, picture number, four help lines, an optional caption set after
// showing and the prompt.
const std::array<AnalysisInfo, kAnalyses> kAnalysisTable = {{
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
    {Analysis::ImpulseResponse, CommandId::ImpulseResponse, WindowId::PlotIR, 14,
     {"Impulse response is the output voltage resulting from an infinite amplitude, zero width "
      "pulse.",
      "The spectrum of such a pulse is an infinite number of frequencies of equal amplitude.  The "
      "program samples 100 frequencies",
      "between zero and the specified maximum frequency of interest (FM) and integrates the "
      "result, then divides by the number of samples",
      "to produce a Relative amplitude. The REAL amplitude is a function of filter bandwidth and "
      "could be in the millions."},
     nullptr, promptTime<TimeResponse::Impulse>},
    {Analysis::StepResponse, CommandId::StepResponse, WindowId::PlotSR, 16,
     {"Step Response is the filter output as the result of applying a unit positive step of one "
      "volt amplitude.",
      "The displayed value is the actual filter output in volts.", kRingLine3, kRingLine4},
     nullptr, promptTime<TimeResponse::Step>},
    {Analysis::PulseResponse, CommandId::PulseResponse, WindowId::PlotPR, 15,
     {"Pulse Response is the filter output resulting from applying a single pulse", kPulseLine2,
      kRingLine3, kRingLine4},
     nullptr, promptTime<TimeResponse::Pulse>},
    {Analysis::TonePulseResponse, CommandId::TonePulseResponse, WindowId::PlotTP, 15,
     {"Tone Pulse Response is the filter output resulting from applying a pulse of sinewaves",
      kPulseLine2,
      "Tone Pulse Response is the measure the transient response of band-pass filters",
      "which simply 'ring' when the standard 'pulse' response analysis is used."},
     nullptr, promptTime<TimeResponse::TonePulse>},
}};

}  // namespace

const std::array<AnalysisInfo, kAnalyses>& analysisRows() { return kAnalysisTable; }

const AnalysisInfo& analysisInfo(Analysis a) {
    return kAnalysisTable[static_cast<std::size_t>(a)];
}

void runAnalysis(Analysis a, AnalysisContext& ctx, PlotWindowPort& window) {
    const AnalysisInfo& info = analysisInfo(a);
    // A model with bad component values gets a box and nothing else: no help line, no prompt and
    // no window.
    if (ctx.model.badValueSeen) {
        ctx.box.show("Design Specification Error",
                     "Negative or zero component values in schematic. Cannot plot!!!", Buttons::Ok,
                     BoxIcon::None);
        return;
    }
    if (ctx.setHelpLine)
        ctx.setHelpLine({info.help[0], info.help[1], info.help[2], info.help[3]});
    // A cancelled prompt returns before the window is shown or cleared.
    if (!info.prompt(ctx, info, window.fields())) return;
    window.showRaiseAndClear();
    if (info.captionAfterShow) window.setCaption(info.captionAfterShow);
    window.drawAxes();
    // Slots 0 to lastFilterIndex are plotted in order.
    for (int slot = 0; slot <= ctx.model.lastFilterIndex; ++slot)
        if (!window.plot(slot)) return;  // the window closed itself after an abort
    // The print and clipboard entries are enabled only after every slot has plotted, so an aborted
    // run leaves them as they were.
    if (ctx.enableMenuItem) {
        const PlotWindowRow& row = anyPlotWindowRow(info.window);
        ctx.enableMenuItem(row.printEntry, true);
        ctx.enableMenuItem(row.clipboardEntry, true);
    }
}

}  // namespace filter
