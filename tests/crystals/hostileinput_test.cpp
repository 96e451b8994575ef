// Every numeric row of every prompt of the coupled-resonator, classic
// crystal-ladder and Dishal crystal-ladder designs fed texts that are no
// numbers, not finite, extreme, zero or negative, orders of 0 and 100, and
// bandwidths wider than the centre.  Each is refused (a box and the prompt
// again, or the design abandoned with its reason), or it gives a ladder
// whose every value is finite, whose resistors, inductors and capacitors
// are inside the program's ranges by their magnitude, and whose schematic texts
// show no disguised or runaway number.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/dataentry.h"
#include "crystals/cldesign.h"
#include "crystals/crdesign.h"
#include "crystals/crystalset.h"
#include "crystals/dishaldesign.h"
#include "lcdesign/selection.h"
#include "model/defaultspec.h"
#include "model/valuelimits.h"
#include "model/workspace.h"
#include "schematics/schematictext.h"
#include "support/recordingui.h"
#include "support/scripted.h"
#include "support/showntexts.h"
#include "support/typedback.h"

namespace filter {
namespace {

using testing::ScriptedCrystalDialog;
using testing::ScriptedMessageBox;

constexpr int kCrystal5724 = 2;  // the built-in "5.724MHz" crystal

// The data-entry dialog with one user: in the prompt whose first caption is
// `caption` it types `text` into row `row` and presses ENTER; every other
// prompt it accepts as offered, the coupling prompt with `coupling` chosen.
// Shown again after a refusal, a prompt is cancelled, or where it has no
// Cancel key, given back its offered texts.
class OneRowUser : public PromptSeam {
public:
    OneRowUser(CircuitModel& m, MessageBoxSeam& box, std::string caption, int row, std::string text,
               std::string coupling)
        : m_(m), box_(box), caption_(std::move(caption)), row_(row), text_(std::move(text)),
          coupling_(std::move(coupling)) {}

    bool refusedByEnter = false;

    PromptResult show(const PromptRequest& request) override {
        if (++shows_ > 40) return testing::cancelledPrompt();  // a prompt that never lets go
        DataEntryForm form(m_, plotDefaults_);
        form.load(request);
        form.activate();
        if (!request.selectedCoupling.empty()) form.selectedCoupling = coupling_;
        const bool mine = !request.rows.empty() && request.rows[0].caption == caption_;
        if (mine && typed_) {
            if (!request.cancelDisabled) return testing::cancelledPrompt();
            for (std::size_t i = 0; i < form.rows.size() && i < offered_.size(); ++i) {
                form.rows[i].text = offered_[i];
                form.textChanged(static_cast<int>(i));
            }
        } else if (mine) {
            typed_ = true;
            for (const auto& r : request.rows) offered_.push_back(r.text);
            EXPECT_LT(row_, static_cast<int>(request.rows.size())) << caption_;
            form.rows[static_cast<std::size_t>(row_)].text = text_;
            form.textChanged(row_);
        }
        if (!form.enter(box_)) {
            refusedByEnter = true;
            if (request.cancelDisabled) {
                for (std::size_t i = 0; i < form.rows.size() && i < offered_.size(); ++i)
                    form.rows[i].text = offered_[i];
                if (!form.enter(box_)) return testing::cancelledPrompt();
            } else {
                return testing::cancelledPrompt();
            }
        }
        PromptResult r = form.result();
        if (!request.selectedCoupling.empty()) r.selectedCoupling = coupling_;
        return r;
    }

private:
    CircuitModel& m_;
    PlotDefaults plotDefaults_;
    MessageBoxSeam& box_;
    std::string caption_;
    int row_;
    std::string text_;
    std::string coupling_;
    bool typed_ = false;
    int shows_ = 0;
    std::vector<std::string> offered_;
};

const char* const kTexts[] = {"",       "abc",   "nan",   "inf",  "1e400", "-0",       "1e-310",
                              "5abc",   "0",     "-1",    "-5",   "1e9",   "1e-9",     "1e-300",
                              "1e300",  "1e308", "17",    "1e-3", "100G",  "0.5",      "2.5",
                              "100",    "1e7",   "6e6",   "2e8",  "1.0000001", "0.9999999"};

// A prompt by the caption of its row 0, with its numeric rows.
struct Prompt {
    const char* caption;
    int firstRow, rows;
};

struct Outcome {
    bool kept = false;
};

struct CrystalHostileInput : ::testing::Test {
    CircuitModel m;
    SynthesisState work;
    ScriptedMessageBox box;
    int resets = 0, draws = 0;

    // A fresh workspace with the default specification, the design hooks
    // counting resets and drawings.
    LcDesignHooks fresh() {
        m = CircuitModel();
        work = SynthesisState();
        box = ScriptedMessageBox();
        resets = draws = 0;
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
        m.programFolder = FILTER_TABLES_DIR "/..";
        LcDesignHooks hooks;
        hooks.newFilter = [this] {
            ++resets;
            m.lastFilterIndex = m.currentFilter = -1;
            m.spec[0].dipoleCount = 0;
        };
        hooks.drawSchematic = [this] { ++draws; };
        return hooks;
    }

    // A design is kept and drawn once, or abandoned with a word (unless
    // the user gave up after ENTER refused a text).
    Outcome outcome(const OneRowUser& user) {
        Outcome o;
        o.kept = draws == 1 && resets == 0;
        EXPECT_TRUE(o.kept || resets >= 1) << "draws " << draws << " resets " << resets;
        if (!o.kept) {
            EXPECT_TRUE(!box.shown.empty() || user.refusedByEnter);
        }
        return o;
    }

    // Every number of every position is finite; every resistor, inductor
    // and capacitor the ladder shows is inside its range by its magnitude
    // (a capacitor below 0 is kept and shown in red); the centre is a
    // frequency the program can show.
    void expectSound() {
        const int n = m.count(0);
        ASSERT_GE(n, 2);
        for (int p = 1; p <= n; ++p) {
            const DipoleRecord& d = m.dipole(0, p);
            SCOPED_TRACE("position " + std::to_string(p) + " code " +
                         std::to_string(d.dipoleTypeCode));
            for (double v : {d.dipoleR, d.dipoleC, d.dipoleCa, d.dipoleL, d.dipoleLa, d.dipoleQ,
                             d.dipoleQa, d.dipoleK, d.dipoleLs, d.dipoleCs, d.dipoleCp, d.dipoleRs,
                             d.dipoleQx})
                EXPECT_TRUE(std::isfinite(v));
            for (PartLine line : partLinesOf(d.dipoleTypeCode)) {
                switch (line) {
                case PartLine::R: EXPECT_TRUE(kResistorRange.holds(d.dipoleR)) << d.dipoleR; break;
                case PartLine::C: EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleC))) << d.dipoleC; break;
                case PartLine::Ca: EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleCa))) << d.dipoleCa; break;
                case PartLine::L:
                    EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleL))) << d.dipoleL;
                    EXPECT_TRUE(d.dipoleQ <= 0 || kInductorQRange.holds(d.dipoleQ)) << d.dipoleQ;
                    break;
                case PartLine::La: EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleLa))) << d.dipoleLa; break;
                case PartLine::Crystal: break;
                }
            }
        }
        EXPECT_TRUE(kFrequencyRange.holds(m.spec[0].designFrequency.toDouble() / kTwoPi))
            << m.spec[0].designFrequency.toDouble();
        EXPECT_TRUE(kImpedanceRange.holds(m.spec[0].designImpedance.toDouble()))
            << m.spec[0].designImpedance.toDouble();
    }

    void expectShownTexts() { testing::expectShownTextsSound(m); }

    // Runs `design` once untouched (it must keep its default design), then
    // once for every hostile text in every numeric row of every prompt.
    template <typename Design>
    void feedEveryRow(const std::string& name, const std::vector<Prompt>& prompts,
                      const std::string& coupling, Design design) {
        {
            SCOPED_TRACE(name + " untouched");
            LcDesignHooks hooks = fresh();
            OneRowUser user(m, box, "none", 0, "", coupling);
            design(user, hooks);
            ASSERT_TRUE(outcome(user).kept);
            expectSound();
        }
        for (const Prompt& p : prompts)
            for (int row = p.firstRow; row < p.firstRow + p.rows; ++row)
                for (const char* text : kTexts) {
                    SCOPED_TRACE(name + " prompt " + p.caption + " row " + std::to_string(row) +
                                 " text \"" + text + "\"");
                    LcDesignHooks hooks = fresh();
                    OneRowUser user(m, box, p.caption, row, text, coupling);
                    design(user, hooks);
                    if (outcome(user).kept) {
                        ++kept;
                        expectSound();
                        expectShownTexts();
                    } else {
                        ++refused;
                    }
                    if (::testing::Test::HasFailure()) return;
                }
    }

    int kept = 0, refused = 0;
};

TEST_F(CrystalHostileInput, CoupledResonatorPrompts) {
    for (int f = 0; f <= static_cast<int>(CoupledResonatorFamily::Gaussian12); ++f) {
        const auto family = static_cast<CoupledResonatorFamily>(f);
        const bool chebyshev = family == CoupledResonatorFamily::Chebyshev;
        const std::vector<Prompt> prompts = {
            {"CF =", 0, chebyshev ? 4 : 3}, {"Li =", 0, 2}, {"Zin =", 0, 2}};
        feedEveryRow("family " + std::to_string(f), prompts, "",
                     [&](OneRowUser& user, LcDesignHooks& hooks) {
                         DesignContext ctx{m, work, user, box, nullptr, nullptr};
                         designCoupledResonator(family, ctx, hooks);
                     });
        if (HasFailure()) return;
    }
    EXPECT_GT(kept, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(CrystalHostileInput, ClassicCrystalLadderPrompts) {
    for (int f = 0; f <= static_cast<int>(ClassicCrystalFamily::Gaussian12); ++f) {
        const auto family = static_cast<ClassicCrystalFamily>(f);
        const bool chebyshev = family == ClassicCrystalFamily::Chebyshev;
        const std::vector<Prompt> prompts = {
            {"Order =", 0, chebyshev ? 3 : 2}, {"Coupling", 1, 2}, {"Qu =", 0, 1}};
        for (const char* coupling : {"UC", "UL", "TC", "TL"}) {
            feedEveryRow("family " + std::to_string(f) + " " + coupling, prompts, coupling,
                         [&](OneRowUser& user, LcDesignHooks& hooks) {
                             ScriptedCrystalDialog crystals(m);
                             crystals.choices.push_back(ScriptedCrystalDialog::builtIn(kCrystal5724));
                             DesignContext ctx{m, work, user, box, nullptr, nullptr};
                             designClassicCrystalLadder(family, ctx, crystals, hooks);
                         });
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(kept, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(CrystalHostileInput, DishalCrystalLadderPrompts) {
    for (int f = 0; f <= static_cast<int>(DishalFamily::UpperChebyshev); ++f) {
        const auto family = static_cast<DishalFamily>(f);
        const bool chebyshev = dishalMember(family).chebyshev;
        const std::vector<Prompt> prompts = {{"Order =", 0, chebyshev ? 3 : 2}, {"r0v3 =", 0, 1}};
        feedEveryRow("family " + std::to_string(f), prompts, "",
                     [&](OneRowUser& user, LcDesignHooks& hooks) {
                         ScriptedCrystalDialog crystals(m);
                         crystals.choices.push_back(ScriptedCrystalDialog::builtIn(kCrystal5724));
                         DesignContext ctx{m, work, user, box, nullptr, nullptr};
                         designDishalCrystalLadder(family, ctx, crystals, hooks);
                     });
        if (HasFailure()) return;
    }
    EXPECT_GT(kept, 50);
    EXPECT_GT(refused, 50);
}

// One user of a chain: in the prompt whose first caption is `caption` it
// types `text` into row `row`, or with `cancels` set cancels that prompt;
// every other prompt it accepts as offered.  Where ENTER or the prompt
// refuses the typed text, the user cancels, or where the prompt has no
// Cancel key, types the offered texts back.  The coupling prompt takes
// `coupling` where one is set, else the kind it offers; refused, the user
// clicks the picture on to the next kind.  Any other prompt shown again
// after it was accepted as offered refused its own offer.
class ChainUser : public PromptSeam {
public:
    ChainUser(CircuitModel& m, MessageBoxSeam& box, std::string caption = "none", int row = 0,
              std::string text = "", std::string coupling = "")
        : m_(m), box_(box), caption_(std::move(caption)), row_(row), text_(std::move(text)),
          coupling_(std::move(coupling)) {}

    bool cancels = false;
    bool typed = false;
    bool gaveUp = false;            // the user cancelled where the typed text was refused
    bool refusedByEnter = false;    // ENTER refused a text the prompt offered
    std::string offerRefused;       // the caption of a prompt that refused its offer
    // Where set: the texts the first prompt of each design offered.  A
    // design whose first prompt offers texts seen before goes on as the one
    // seen: the user cancels it instead.
    std::set<std::vector<std::string>>* seenOffers = nullptr;
    bool seenBefore = false;
    bool typedTaken = false;              // the prompt took the typed text
    std::vector<PromptRequest> requests;  // every prompt shown

    PromptResult show(const PromptRequest& request) override {
        requests.push_back(request);
        if (++shows_ > 40) return testing::cancelledPrompt();  // a prompt that never lets go
        DataEntryForm form(m_, plotDefaults_);
        form.load(request);
        form.activate();
        const std::string first = request.rows.empty() ? std::string() : request.rows[0].caption;
        std::vector<std::string> offers;
        for (const PromptRow& r : request.rows) offers.push_back(r.text);
        if (seenOffers && last_.empty()) {
            seenBefore = !seenOffers->insert(offers).second;
            if (seenBefore) return testing::cancelledPrompt();
        }
        const bool again = first == last_;
        last_ = first;
        const bool coupling = !request.selectedCoupling.empty();
        if (coupling) {
            if (coupling_.empty()) coupling_ = request.selectedCoupling;
            form.selectedCoupling = coupling_;
            if (again) {
                form.pictureClick();
                coupling_ = form.selectedCoupling;
            }
        }
        const bool mine = first == caption_;
        bool typedHere = false;
        if (mine && (typed || cancels)) {
            typedTaken = false;  // the prompt refused it
            if (!request.cancelDisabled) {
                gaveUp = typed;
                return testing::cancelledPrompt();
            }
            for (std::size_t i = 0; i < form.rows.size() && i < offered_.size(); ++i) {
                form.rows[i].text = offered_[i];
                form.textChanged(static_cast<int>(i));
            }
        } else if (mine) {
            typed = typedHere = true;
            offered_ = offers;
            EXPECT_LT(row_, static_cast<int>(request.rows.size())) << caption_;
            form.rows[static_cast<std::size_t>(row_)].text = text_;
            form.textChanged(row_);
        } else if (again && !coupling && offerRefused.empty()) {
            offerRefused = first;
        }
        if (!form.enter(box_)) {
            if (!typedHere) {
                refusedByEnter = true;
                return testing::cancelledPrompt();
            }
            if (!request.cancelDisabled) {
                gaveUp = true;
                return testing::cancelledPrompt();
            }
            for (std::size_t i = 0; i < form.rows.size() && i < offered_.size(); ++i)
                form.rows[i].text = offered_[i];
            if (!form.enter(box_)) {
                refusedByEnter = true;
                return testing::cancelledPrompt();
            }
        } else if (typedHere) {
            typedTaken = true;
        }
        return form.result();
    }

private:
    CircuitModel& m_;
    PlotDefaults plotDefaults_;
    MessageBoxSeam& box_;
    std::string caption_;
    int row_;
    std::string text_;
    std::string coupling_;
    std::string last_;
    int shows_ = 0;
    std::vector<std::string> offered_;
};

// The crystal dialog with one choice: the built-in 5.724 MHz crystal, or
// measured set `measured` entered on the data-entry dialog by `user`.
class OneChoiceCrystalDialog : public CrystalDialogSeam {
public:
    OneChoiceCrystalDialog(CircuitModel& m, PromptSeam& user, MessageBoxSeam& box, int measured)
        : m_(m), user_(user), box_(box), measured_(measured) {}
    bool show() override {
        if (measured_ < 0) {
            chooseBuiltInCrystal(m_, kCrystal5724);
            return false;
        }
        return crystalchoice_Click(measured_, m_, user_, box_);
    }
    bool showWithoutUserSets() override { return show(); }
    void setUserSetCaption(int, const std::string&) override {}

private:
    CircuitModel& m_;
    PromptSeam& user_;
    MessageBoxSeam& box_;
    int measured_;
};

// FILE > New as the program runs it, clearing the synthesis work arrays.
struct WorkArraysUi : testing::RecordingWorkspaceUi {
    explicit WorkArraysUi(SynthesisState& work) : work_(work) {}
    void clearDesignWork() override { work_.clearWorkArrays(); }

private:
    SynthesisState& work_;
};

enum class Road { Coupled, Classic, Dishal, ButterworthLowPass };

// One design command: the road, the member, the coupling kind chosen (the
// classic ladders) and the crystal (-1: the built-in one, else a measured
// set entered).
struct Command {
    Road road;
    int family;
    std::string coupling;
    int measured = -1;
};

std::string nameOf(const Command& c) {
    static const char* const roads[] = {"Coupled Resonator", "Classic", "Dishal", "Butterworth low-pass"};
    std::string name = std::string(roads[static_cast<int>(c.road)]) + " " + std::to_string(c.family);
    if (!c.coupling.empty()) name += " " + c.coupling;
    if (c.measured >= 0) name += " measured set " + std::to_string(c.measured);
    return name;
}

// What one attempt leaves for the designs after it.  A value typed into one
// row of one prompt (refused there, then the user gives up or types the
// offered texts back; or taken, and the design goes on, kept or refused),
// or a cancel of that prompt; then FILE > New and the same command with the
// defaults its prompts offer; then FILE > New and a Butterworth low-pass
// with its defaults.  Every later prompt takes what it offers (ENTER and
// the prompt's rules alike; the coupling prompt may step on to another
// kind), and both later designs are kept without a word, with one
// exception: where the attempt's design took the typed value and was then
// refused, the value stays typed, and a later design that offers it back
// may be refused for it again (with the words that refused it, with the
// words of the same command made from a fresh start with the value typed
// and the coupling kind the later design takes, or with words that name
// the value).  Nothing else that an attempt leaves,
// what its design computed or set, is offered and refused.
TEST_F(CrystalHostileInput, LaterDesignsTakeTheDefaultsOffered) {
    const char* const texts[] = {"", "abc", "0", "-1", "1e-300", "1e300", "1e9", "1e-9",
                                 "17", "100G", "1000M", "2.5"};
    WorkArraysUi ui{work};

    const auto run = [&](const Command& c, ChainUser& user) {
        LcDesignHooks hooks;
        hooks.newFilter = [this] {
            ++resets;
            m.lastFilterIndex = m.currentFilter = -1;
            m.spec[0].dipoleCount = 0;
        };
        hooks.drawSchematic = [this] { ++draws; };
        resets = draws = 0;
        DesignContext ctx{m, work, user, box, nullptr, nullptr};
        OneChoiceCrystalDialog crystals(m, user, box, c.measured);
        switch (c.road) {
        case Road::Coupled:
            designCoupledResonator(static_cast<CoupledResonatorFamily>(c.family), ctx, hooks);
            break;
        case Road::Classic:
            designClassicCrystalLadder(static_cast<ClassicCrystalFamily>(c.family), ctx, crystals, hooks);
            break;
        case Road::Dishal:
            designDishalCrystalLadder(static_cast<DishalFamily>(c.family), ctx, crystals, hooks);
            break;
        case Road::ButterworthLowPass:
            hooks.selectFunction = [this] {
                ResponseSelection sel;
                sel.activate(m);
                sel.chooseResponse(m, rkLowPass);
                sel.accept(m);
                return true;
            };
            hooks.askTermination = [] { return std::string("Zin"); };
            designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
            break;
        }
    };

    using testing::RefusedTyped;
    using testing::warningTexts;

    std::set<std::vector<std::string>> lastOffers;
    const auto laterDesigns = [&](const Command& a, const std::string& what,
                                  const std::optional<RefusedTyped>& refused = std::nullopt) {
        // The kind the coupling prompt offers, and the start-up crystal: the
        // crystal dialog offers no default, and a crystal the user entered
        // stays the crystal set until another is chosen.
        Command same = a;
        same.coupling.clear();
        same.measured = -1;
        const Command chain[] = {same, {Road::ButterworthLowPass, 0, ""}};
        for (const Command& later : chain) {
            newfilter_Click(m, ui);
            box = ScriptedMessageBox();
            ChainUser user(m, box);
            if (&later == &chain[1]) user.seenOffers = &lastOffers;
            run(later, user);
            if (user.seenBefore) continue;
            const std::string where = what + ", then " + nameOf(later) + " with its defaults";
            if (draws == 0 && refused && refused->refusedAgain(warningTexts(box))) continue;
            EXPECT_FALSE(user.refusedByEnter) << where;
            EXPECT_EQ(user.offerRefused, "") << where;
            // A SUGGESTION (an r0v3 outside 2 to 10) lets the design go on.
            for (const auto& shown : box.shown)
                if (shown.title != "SUGGESTION") ADD_FAILURE() << where << ": " << shown.text;
            EXPECT_TRUE(draws == 1 && resets == 0) << where;
        }
    };

    // The commands with the prompts each shows: the caption of row 0 and
    // the numeric rows.
    struct Attempt {
        Command command;
        std::vector<Prompt> prompts;
    };
    std::vector<Attempt> attempts;
    for (int f = 0; f <= static_cast<int>(CoupledResonatorFamily::Gaussian12); ++f) {
        const bool chebyshev = static_cast<CoupledResonatorFamily>(f) == CoupledResonatorFamily::Chebyshev;
        attempts.push_back(
            {{Road::Coupled, f, ""}, {{"CF =", 0, chebyshev ? 4 : 3}, {"Li =", 0, 2}, {"Zin =", 0, 2}}});
    }
    for (int f = 0; f <= static_cast<int>(ClassicCrystalFamily::Gaussian12); ++f) {
        const bool chebyshev = static_cast<ClassicCrystalFamily>(f) == ClassicCrystalFamily::Chebyshev;
        for (const char* coupling : {"UC", "UL", "TC", "TL"})
            attempts.push_back({{Road::Classic, f, coupling},
                                {{"Order =", 0, chebyshev ? 3 : 2}, {"Coupling", 1, 2}, {"Qu =", 0, 1}}});
    }
    for (int f = 0; f <= static_cast<int>(DishalFamily::UpperChebyshev); ++f) {
        const bool chebyshev = dishalMember(static_cast<DishalFamily>(f)).chebyshev;
        attempts.push_back({{Road::Dishal, f, ""}, {{"Order =", 0, chebyshev ? 3 : 2}, {"r0v3 =", 0, 1}}});
    }
    // The crystal parameter prompt of every measured set, shown by a
    // classic and a Dishal ladder.
    for (int set = 0; set < kMeasuredSets; ++set)
        for (const Road road : {Road::Classic, Road::Dishal})
            attempts.push_back({{road, 0, road == Road::Classic ? "TC" : "", set},
                                {{measuredSets()[static_cast<std::size_t>(set)].captions[0], 0, 4}}});

    for (const Attempt& a : attempts) {
        for (const Prompt& p : a.prompts) {
            const std::string at = nameOf(a.command) + " prompt " + p.caption;
            fresh();
            {
                ChainUser user(m, box, p.caption, 0, "", a.command.coupling);
                user.cancels = true;
                run(a.command, user);
            }
            laterDesigns(a.command, at + " cancelled");
            for (int row = p.firstRow; row < p.firstRow + p.rows; ++row) {
                for (const char* text : texts) {
                    fresh();
                    ChainUser user(m, box, p.caption, row, text, a.command.coupling);
                    run(a.command, user);
                    // Left as it is: an inductor-coupled classic ladder wider
                    // than its centre is kept, and its bandwidth and
                    // terminations, which the prompts take, give a
                    // capacitor-coupled ladder and an LC low-pass with
                    // capacitors below the range.
                    if (draws == 1 && a.command.road == Road::Classic && a.command.coupling == "UL" &&
                        m.spec[0].designBandwidth.toDouble() > m.spec[0].designFrequency.toDouble())
                        continue;
                    // Never shown (a Qu prompt of a kind without one), or
                    // the user gave up where the text was refused: as
                    // cancelled.
                    if (!user.typed || user.gaveUp) continue;
                    std::optional<RefusedTyped> refused;
                    if (draws == 0 && user.typedTaken)
                        for (const PromptRequest& r : user.requests)
                            if (!r.rows.empty() && r.rows[0].caption == p.caption)
                                refused = RefusedTyped{r.rows.at(static_cast<std::size_t>(row)).caption, text,
                                                       warningTexts(box), {}};
                    // The same command with the coupling kind its prompt
                    // offers, from a fresh start with the text typed: how
                    // the typed value is refused where the later design
                    // takes another kind than the user chose.
                    if (refused && !a.command.coupling.empty()) {
                        const CircuitModel attemptModel = m;
                        const SynthesisState attemptWork = work;
                        const ScriptedMessageBox attemptBox = box;
                        fresh();
                        Command asLater = a.command;
                        asLater.coupling.clear();
                        ChainUser typing(m, box, p.caption, row, text, "");
                        run(asLater, typing);
                        if (draws == 0) refused->warningsAsMadeLater = warningTexts(box);
                        m = attemptModel;
                        work = attemptWork;
                        box = attemptBox;
                    }
                    laterDesigns(a.command, at + " row " + std::to_string(row) + " \"" + text + "\"", refused);
                }
            }
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace filter
