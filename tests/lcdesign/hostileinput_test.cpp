// Every numeric field of every LC design prompt (and of the pad prompts)
// fed texts that are no numbers, not finite, or finite but extreme.  Each
// is refused with a "WARNING" (by ENTER, by the prompt's rules, by the
// prototype or by the check of the finished design), or it gives a design
// whose every part and frequency is finite and inside the program's ranges,
// and whose schematic texts show no disguised or runaway number.  The test
// also runs under the sanitizers, where any cast of an infinite order or
// other undefined arithmetic on the way aborts it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/dataentry.h"
#include "lcdesign/lcdesign.h"
#include "lcdesign/selection.h"
#include "model/defaultspec.h"
#include "model/valuelimits.h"
#include "model/workspace.h"
#include "schematics/schematictext.h"
#include "support/recordingui.h"
#include "support/scripted.h"
#include "support/showntexts.h"
#include "support/typedback.h"
#include "synthesis/pads.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

// The data-entry dialog with one user: in the prompt whose first caption is
// `caption` it types `text` into row `row` (with the dialog's Astop/Order
// rule) and presses ENTER, or with `cancels` set aborts it; every other
// prompt it accepts as offered.  A prompt shown again after a refusal is
// cancelled: the user gives up.
class OneRowUser : public PromptSeam {
public:
    OneRowUser(CircuitModel& m, MessageBoxSeam& box, std::string caption, int row, std::string text)
        : m_(m), box_(box), caption_(std::move(caption)), row_(row), text_(std::move(text)) {}

    bool cancels = false;
    bool refusedByEnter = false;
    bool refusedTypedText = false;  // ENTER refused what was typed: the prompt saw nothing
    bool typed = false;
    // A prompt the user left as offered was shown again: its rules refused
    // what it offered.
    bool offerRefused = false;
    // Where set: the texts the first prompt of each design offered.  A
    // design whose first prompt offers texts seen before goes on as the one
    // seen (the user accepts every offer): the user cancels it instead.
    std::set<std::vector<std::string>>* seenOffers = nullptr;
    bool seenBefore = false;
    bool gaveUp = false;                  // the user cancelled a prompt
    std::vector<PromptRequest> requests;  // every prompt shown

    PromptResult show(const PromptRequest& request) override {
        requests.push_back(request);
        const PromptResult r = answer(request);
        if (r.cancelled) gaveUp = true;
        return r;
    }

private:
    PromptResult answer(const PromptRequest& request) {
        DataEntryForm form(m_, plotDefaults_);
        form.load(request);
        form.activate();
        const std::string first = request.rows.empty() ? std::string() : request.rows[0].caption;
        const bool again = first == lastCaption_;
        if (seenOffers && lastCaption_.empty()) {
            std::vector<std::string> offers;
            for (const PromptRow& row : request.rows) offers.push_back(row.text);
            seenBefore = !seenOffers->insert(offers).second;
            if (seenBefore) return testing::cancelledPrompt();
        }
        lastCaption_ = first;
        if (first == caption_) {
            if (typed || cancels) return testing::cancelledPrompt();
            typed = true;
            EXPECT_LT(row_, static_cast<int>(request.rows.size())) << caption_;
            form.rows[static_cast<std::size_t>(row_)].text = text_;
            form.textChanged(row_);
        } else if (again) {
            offerRefused = true;
            return testing::cancelledPrompt();
        }
        if (!form.enter(box_)) {
            refusedByEnter = true;
            refusedTypedText = first == caption_;
            return testing::cancelledPrompt();
        }
        return form.result();
    }

    CircuitModel& m_;
    PlotDefaults plotDefaults_;
    MessageBoxSeam& box_;
    std::string caption_;
    int row_;
    std::string text_;
    std::string lastCaption_;
};

enum class Command {
    Butterworth, Chebyshev, Elliptic,
    Bessel, LinearPhase05, LinearPhase5, Gaussian, Legendre, Gaussian6, Gaussian12,
    PiPad, TPad
};

bool isTabled(Command c) { return c >= Command::Bessel && c <= Command::Gaussian12; }

const char* nameOf(Command c) {
    static const char* const names[] = {"Butterworth", "Chebyshev", "Elliptic", "Bessel",
                                        "Linear Phase .05", "Linear Phase .5", "Gaussian",
                                        "Legendre", "Gaussian to 6 dB", "Gaussian to 12 dB",
                                        "Pi pad", "T pad"};
    return names[static_cast<int>(c)];
}

struct Prompt {
    const char* caption;  // of its row 0
    int rows;
};

// The prompts a command shows, with their numeric rows.
std::vector<Prompt> promptsOf(Command c, int kind) {
    if (c == Command::PiPad || c == Command::TPad) return {{"Zin =", 2}, {"Attn db =", 1}};
    const bool tabled = isTabled(c);
    std::vector<Prompt> p;
    switch (kind) {
    case rkLowPass:
    case rkHighPass: p.push_back(tabled ? Prompt{"F1 =", 4} : Prompt{"F1 =", 7}); break;
    case rkBandPass: p.push_back(tabled ? Prompt{"CF =", 5} : Prompt{"CF =", 8}); break;
    default: p.push_back(tabled ? Prompt{"F1 =", 5} : Prompt{"F1 =", 9}); break;
    }
    p.push_back({"Qu =", 1});
    return p;
}

const char* const kTexts[] = {"",     "abc",  "nan",    "inf",   "1e400", "-0",    "1e-310",
                              "5abc", "0",    "-1",     "1e9",   "1e-9",  "1e-300", "1e300",
                              "1e308", "3e307", "17",   "1e-3",  "100G"};

struct Outcome {
    bool kept = false;
    bool refused = false;  // a WARNING was shown (ENTER, rules, prototype, limits)
};

// FILE > New as the program runs it, clearing the synthesis work arrays.
struct WorkArraysUi : testing::RecordingWorkspaceUi {
    explicit WorkArraysUi(SynthesisState& work) : work_(work) {}
    void clearDesignWork() override { work_.clearWorkArrays(); }

private:
    SynthesisState& work_;
};

struct HostileInput : ::testing::Test {
    CircuitModel m;
    SynthesisState work;
    ScriptedMessageBox box;
    WorkArraysUi ui{work};

    // The program as it starts.
    void fresh() {
        m = CircuitModel();
        work = SynthesisState();
        box = ScriptedMessageBox();
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
        m.programFolder = FILTER_TABLES_DIR "/..";
        m.options.showTuning = true;
        m.options.showCoil = true;
    }

    Outcome run(Command c, int kind, const char* caption, int row, const std::string& text) {
        fresh();
        OneRowUser user(m, box, caption, row, text);
        return design(c, kind, user);
    }

    // One design command with `kind` chosen in the selection dialog, the
    // prompts answered by `user`.
    Outcome design(Command c, int kind, OneRowUser& user) {
        int resets = 0, draws = 0;
        LcDesignHooks hooks;
        hooks.selectFunction = [&] {
            ResponseSelection sel;
            sel.activate(m);
            sel.chooseResponse(m, kind);
            sel.accept(m);
            return true;
        };
        hooks.newFilter = [&] {
            ++resets;
            m.lastFilterIndex = m.currentFilter = -1;
            m.spec[0].dipoleCount = 0;
        };
        hooks.drawSchematic = [&] { ++draws; };
        hooks.askTermination = [] { return std::string("Zin"); };
        DesignContext ctx{m, work, user, box, nullptr, nullptr};
        switch (c) {
        case Command::Butterworth: designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks); break;
        case Command::Chebyshev: designClosedForm(ClosedFormFamily::Chebyshev, ctx, hooks); break;
        case Command::Elliptic: designClosedForm(ClosedFormFamily::Elliptic, ctx, hooks); break;
        case Command::PiPad:
        case Command::TPad:
            if (attenuatorPad(m, c == Command::PiPad ? PadKind::Pi : PadKind::T, user, box))
                ++draws;
            else
                ++resets;
            break;
        default:
            designTabled(static_cast<TabledFamily>(static_cast<int>(c) - static_cast<int>(Command::Bessel)), ctx,
                         hooks);
            break;
        }
        Outcome o;
        o.refused = !box.shown.empty();
        for (const auto& shown : box.shown) EXPECT_EQ(shown.title, "WARNING") << shown.text;
        o.kept = draws == 1 && resets == 0;
        // A design is either kept or abandoned, and never abandoned without
        // a word, unless the user gave up after a refusal.
        EXPECT_TRUE(o.kept || resets >= 1);
        if (!o.kept) {
            EXPECT_TRUE(o.refused || user.refusedByEnter || user.cancels || user.seenBefore);
        }
        return o;
    }

    // Every value of a kept design: finite, and in range where it is a part
    // or a frequency the design was specified by.
    void expectWithinLimits(Command c) {
        const int n = m.count(0);
        ASSERT_GE(n, 2);
        for (int p = 1; p <= n; ++p) {
            const DipoleRecord& d = m.dipole(0, p);
            SCOPED_TRACE("position " + std::to_string(p));
            for (double v : {d.dipoleR, d.dipoleC, d.dipoleCa, d.dipoleL, d.dipoleLa, d.dipoleQ,
                             d.dipoleQa, d.dipoleK})
                EXPECT_TRUE(std::isfinite(v));
            for (PartLine line : partLinesOf(d.dipoleTypeCode)) {
                switch (line) {
                case PartLine::R: EXPECT_TRUE(kResistorRange.holds(d.dipoleR)) << d.dipoleR; break;
                case PartLine::C: EXPECT_TRUE(kReactanceRange.holds(d.dipoleC)) << d.dipoleC; break;
                case PartLine::Ca: EXPECT_TRUE(kReactanceRange.holds(d.dipoleCa)) << d.dipoleCa; break;
                case PartLine::L: EXPECT_TRUE(kReactanceRange.holds(d.dipoleL)) << d.dipoleL; break;
                case PartLine::La: EXPECT_TRUE(kReactanceRange.holds(d.dipoleLa)) << d.dipoleLa; break;
                case PartLine::Crystal: break;
                }
            }
        }
        if (c == Command::PiPad || c == Command::TPad) return;
        const FilterSpec& s = m.spec[0];
        EXPECT_TRUE(kFrequencyRange.holds(s.designFrequency.toDouble() / kTwoPi));
        EXPECT_TRUE(std::isfinite(s.stopbandAttenuation.toDouble()));
        EXPECT_TRUE(std::isfinite(s.passbandRipple.toDouble()));
    }

    void expectShownTexts() { testing::expectShownTextsSound(m); }
};

TEST_F(HostileInput, EveryNumericFieldOfEveryPrompt) {
    struct Design {
        Command command;
        int kind;
    };
    std::vector<Design> designs;
    for (Command c : {Command::Butterworth, Command::Chebyshev, Command::Elliptic, Command::Bessel})
        for (int kind = 0; kind < 4; ++kind) designs.push_back({c, kind});
    designs.push_back({Command::PiPad, 0});
    designs.push_back({Command::TPad, 0});

    int kept = 0, refused = 0;
    for (const Design& d : designs) {
        // Untouched, every command designs its default specification.
        const Outcome plain = run(d.command, d.kind, "none", 0, "");
        ASSERT_TRUE(plain.kept) << static_cast<int>(d.command) << " kind " << d.kind;
        for (const Prompt& p : promptsOf(d.command, d.kind)) {
            for (int row = 0; row < p.rows; ++row) {
                for (const char* text : kTexts) {
                    SCOPED_TRACE(std::to_string(static_cast<int>(d.command)) + " kind " +
                                 std::to_string(d.kind) + " prompt " + p.caption + " row " +
                                 std::to_string(row) + " text \"" + text + "\"");
                    const Outcome o = run(d.command, d.kind, p.caption, row, text);
                    if (o.kept) {
                        ++kept;
                        expectWithinLimits(d.command);
                        expectShownTexts();
                    } else {
                        ++refused;
                    }
                    if (::testing::Test::HasFailure()) return;
                }
            }
        }
    }
    // Both outcomes occur: the table reaches the synthesis, not only ENTER.
    EXPECT_GT(kept, 100);
    EXPECT_GT(refused, 100);
}

// What one attempt leaves for the designs after it.  A value typed into one
// row of one prompt (refused there, then the user gives up; or taken, and
// the design goes on, kept or refused), or a cancel of that prompt; then
// FILE > New and the same command with the defaults its prompts offer; then
// FILE > New and a Butterworth low-pass with its defaults.  Every later
// prompt takes what it offers (ENTER and the prompt's rules alike), and
// both later designs are kept without a word, with one exception: where
// the attempt's design took the typed value and was then refused, the value
// stays typed, and a later design that offers it back may be refused for
// it again (with the words that refused it, or with words that name the
// value).  Nothing else that an attempt leaves, what its design
// computed or set, is offered and refused.
TEST_F(HostileInput, LaterDesignsTakeTheDefaultsOffered) {
    const char* const texts[] = {"", "abc", "0", "-1", "1e-300", "1e300", "1e9", "1e-9",
                                 "1e-3", "17", "100G", "2.5"};
    struct Attempt {
        Command command;
        int kind;
    };
    std::vector<Attempt> attempts;
    for (int c = 0; c <= static_cast<int>(Command::Gaussian12); ++c)
        for (int kind = 0; kind < 4; ++kind) attempts.push_back({static_cast<Command>(c), kind});
    attempts.push_back({Command::PiPad, rkLowPass});
    attempts.push_back({Command::TPad, rkLowPass});

    using testing::RefusedTyped;
    using testing::warningTexts;

    // The designs after the attempt, each after FILE > New.  The last one
    // ends the chain: one that offers what an earlier chain's did is not
    // made again.
    std::set<std::vector<std::string>> lastOffers;
    const auto laterDesigns = [&](const Attempt& a, const std::string& what,
                                  const std::optional<RefusedTyped>& refused = std::nullopt) {
        const Attempt chain[] = {a, {Command::Butterworth, rkLowPass}};
        for (const Attempt& later : chain) {
            newfilter_Click(m, ui);
            box = ScriptedMessageBox();
            OneRowUser user(m, box, "none", 0, "");
            if (&later == &chain[1]) user.seenOffers = &lastOffers;
            const Outcome o = design(later.command, later.kind, user);
            if (user.seenBefore) continue;
            const std::string where = what + ", then " + nameOf(later.command) + " kind " +
                                      std::to_string(later.kind) + " with its defaults";
            if (!o.kept && refused && refused->refusedAgain(warningTexts(box))) continue;
            EXPECT_FALSE(user.refusedByEnter) << where;
            EXPECT_FALSE(user.offerRefused) << where;
            for (const auto& shown : box.shown) ADD_FAILURE() << where << ": " << shown.text;
            EXPECT_TRUE(o.kept) << where;
        }
    };
    for (const Attempt& a : attempts) {
        for (const Prompt& p : promptsOf(a.command, a.kind)) {
            const std::string at = std::string(nameOf(a.command)) + " kind " + std::to_string(a.kind) +
                                   " prompt " + p.caption;
            fresh();
            {
                OneRowUser user(m, box, p.caption, 0, "");
                user.cancels = true;
                design(a.command, a.kind, user);
            }
            laterDesigns(a, at + " cancelled");
            for (int row = 0; row < p.rows; ++row) {
                for (const char* text : texts) {
                    fresh();
                    OneRowUser user(m, box, p.caption, row, text);
                    const Outcome o = design(a.command, a.kind, user);
                    // The user gave up where ENTER refused the text: as cancelled.
                    if (user.refusedTypedText) continue;
                    std::optional<RefusedTyped> refused;
                    if (!o.kept && !user.gaveUp)
                        refused = RefusedTyped{user.requests.at(0).rows.at(static_cast<std::size_t>(row)).caption,
                                               text, warningTexts(box), {}};
                    laterDesigns(a, at + " row " + std::to_string(row) + " \"" + text + "\"", refused);
                }
            }
        }
    }
}

// A later refusal counts as the typed value refused again only where it
// repeats the words that refused it (or those of the command as the later
// design makes it) or names the value as a message shows it: a refusal of
// anything else (a value the program put back) does not, whatever the
// prompts offered.
TEST(RefusedTyped, OnlyTheSameWordsOrTheValueNamed) {
    const std::vector<std::string> first = {"Maximum order is 16."};
    const struct {
        const char* typed;
        std::vector<std::string> later;
        bool again;
    } cases[] = {
        {"150", first, true},
        {"150", {"Maximum order is 16.", "The design was not kept: "}, false},
        {"1e-300", {"The following must be true\nZin = 1.E-300 ohm"}, true},
        {"1e-3", {"Zin = 1.m ohm, which the ladder computed"}, true},
        {"1e-3", {"Zin = 1.000001m ohm"}, false},
        {"-1", {"Apass = -1. db"}, true},
        {"17", {"The design was not kept: a value of dipole 2 = not a number"}, false},
        {"17", {"Order = 170"}, false},
        {"2.5", {"F1 = 2.5E+06 Hz"}, false},
        {"2.5M", {"F1 = 2.5E+06 Hz"}, true},
        // No number to name.
        {"0", {"Zin = 0 ohm"}, false},
        {"abc", {"abc"}, false},
        // The sentence of the program's ranges names fixed figures, not
        // the value refused.
        {"1e9", {"The design was not kept: C 3 = 1.960993E-16 F.\n" + valueLimitsText()}, false},
        {"1e-15", {"The design was not kept: C 3 = 1.E-15 F.\n" + valueLimitsText()}, true},
        // The same command as a later design makes it, refused in the words
        // of that command made with the value typed.
        {"1000M", {"The design was not kept: C 3 = 7.238861E-17 F."}, true},
        {"1000M", {"The design was not kept: C 3 = 7.2E-17 F."}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const testing::RefusedTyped refused{"BW =", c.typed, first,
                                            {"The design was not kept: C 3 = 7.238861E-17 F."}};
        EXPECT_EQ(refused.refusedAgain(c.later), c.again);
    }
}

}  // namespace
}  // namespace filter
