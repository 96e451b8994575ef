// Every row of every edit prompt (the value editor of each dipole, Transform
// Dipole, Auto Transformer in each configuration, Norton, and the UTILITIES
// reworks Set Qu, Transform Z or F and Set Part Tolerance) fed texts that
// are no numbers, not finite, or finite but extreme, on several designs.
// Each case ends either in an edit that is kept, one undo state, with every
// value finite and every part inside the program's ranges, or in nothing
// changed and no undo state, the refusal said in a message.  The test also
// runs under the sanitizers, where undefined arithmetic on the way aborts it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/dataentry.h"
#include "editing/editcommands.h"
#include "lcdesign/lcdesign.h"
#include "lcdesign/selection.h"
#include "model/defaultspec.h"
#include "model/valuelimits.h"
#include "schematics/schematictext.h"
#include "support/finitemodel.h"
#include "support/recordingedit.h"
#include "support/recordingui.h"
#include "support/scripted.h"
#include "support/showntexts.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

// The data-entry dialog with one user: in the first prompt of the command
// it clicks the picture `clicks` times (Auto Transformer's configurations),
// types `text` into row `row` (none for a row below 0) and presses ENTER.
// Every prompt after it is cancelled: a prompt shown again after a refusal
// finds a user who gives up.
class TypingUser : public PromptSeam {
public:
    TypingUser(CircuitModel& m, MessageBoxSeam& box, int row, std::string text, int clicks)
        : m_(m), box_(box), row_(row), text_(std::move(text)), clicks_(clicks) {}

    int prompts = 0;
    int rowsOfFirst = 0;
    bool refusedByEnter = false;

    PromptResult show(const PromptRequest& request) override {
        if (prompts++ > 0) {
            PromptResult r;
            r.cancelled = true;
            return r;
        }
        rowsOfFirst = static_cast<int>(request.rows.size());
        DataEntryForm form(m_, plotDefaults_);
        form.load(request);
        form.activate();
        for (int i = 0; i < clicks_; ++i) form.pictureClick();
        if (row_ >= 0 && row_ < rowsOfFirst) {
            form.rows[static_cast<std::size_t>(row_)].text = text_;
            form.textChanged(row_);
        }
        if (!form.enter(box_)) {
            refusedByEnter = true;
            PromptResult r;
            r.cancelled = true;
            return r;
        }
        return form.result();
    }

private:
    CircuitModel& m_;
    PlotDefaults plotDefaults_;
    MessageBoxSeam& box_;
    int row_;
    std::string text_;
    int clicks_;
};

const char* const kTexts[] = {"",       "abc",   "nan",    "inf",        "1e400", "1e-310",
                              "4.9e-324", "-0",  "0",      "-1",         "-1e300", "1e300",
                              "1e15",   "1e-15", "1e-300", "&HFFFFFFFF", "1,000", "5 0",
                              "2"};

// Texts the ENTER check refuses whatever the row.  ("1,000" is read as
// 1.000 and "5 0" as 50.)
const std::set<std::string> kNoNumbers = {"", "abc", "nan", "inf", "1e400", "1e-310", "4.9e-324"};

// The titles under which the commands refuse an entry.
const std::set<std::string> kRefusalTitles = {"WARNING", "ERROR", "TRANSFORMATIONS", "Norton ERROR",
                                              "Transform Error"};

struct Design {
    ClosedFormFamily family;
    int kind;
    const char* name;
    // The tanks at 2 and 5 ungrouped into single elements, which gives the
    // Norton transform its partners.
    bool ungrouped = false;
};

struct HostileEdit : ::testing::Test {
    ScriptedMessageBox box;
    testing::RecordingWorkspaceUi ui;
    testing::RecordingEditWindows windows;
    PlotDefaults plotDefaults;

    // The default specification of a closed-form design, designed and loaded
    // as the one design.
    static CircuitModel designed(const Design& d) {
        CircuitModel m;
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
        m.programFolder = FILTER_TABLES_DIR "/..";
        ScriptedMessageBox box;
        // Every prompt of the design accepted as offered.
        struct Accepting : PromptSeam {
            CircuitModel& m;
            MessageBoxSeam& box;
            PlotDefaults defaults;
            Accepting(CircuitModel& m, MessageBoxSeam& box) : m(m), box(box) {}
            PromptResult show(const PromptRequest& request) override {
                DataEntryForm form(m, defaults);
                form.load(request);
                form.activate();
                EXPECT_TRUE(form.enter(box));
                return form.result();
            }
        } accepting(m, box);
        SynthesisState work;
        LcDesignHooks hooks;
        hooks.selectFunction = [&] {
            ResponseSelection sel;
            sel.activate(m);
            sel.chooseResponse(m, d.kind);
            sel.accept(m);
            return true;
        };
        hooks.newFilter = [] { ADD_FAILURE() << "the design was abandoned"; };
        hooks.drawSchematic = [] {};
        hooks.askTermination = [] { return std::string("Zin"); };
        DesignContext ctx{m, work, accepting, box, nullptr, nullptr};
        designClosedForm(d.family, ctx, hooks);
        EXPECT_TRUE(box.shown.empty());
        m.lastFilterIndex = 0;
        m.currentFilter = 0;
        m.options.showTuning = true;
        m.options.showCoil = true;
        if (d.ungrouped) {
            testing::RecordingWorkspaceUi ui;
            testing::RecordingEditWindows windows;
            PlotDefaults plotDefaults;
            EditContext edit{m, accepting, box, ui, windows, plotDefaults, nullptr};
            for (int p : {2, 5}) {
                m.selectedDipole = p;
                m.replaceMode = true;
                EXPECT_TRUE(editCommand(edit, CommandId::UngroupRight));
            }
            EXPECT_EQ(m.count(0), 10);
        }
        return m;
    }

    // Every part a kept edit leaves lies in its range by magnitude, and so
    // do the Qu of its coils and the design frequency.
    static void expectWithinLimits(const CircuitModel& m) {
        for (int p = 1; p <= m.count(0); ++p) {
            const DipoleRecord& d = m.dipole(0, p);
            SCOPED_TRACE("position " + std::to_string(p));
            for (PartLine line : partLinesOf(d.dipoleTypeCode)) {
                switch (line) {
                case PartLine::R: EXPECT_TRUE(kResistorRange.holds(std::fabs(d.dipoleR))) << d.dipoleR; break;
                case PartLine::C: EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleC))) << d.dipoleC; break;
                case PartLine::Ca: EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleCa))) << d.dipoleCa; break;
                case PartLine::L:
                    EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleL))) << d.dipoleL;
                    if (d.dipoleQ > 0) {
                        EXPECT_TRUE(kInductorQRange.holds(d.dipoleQ)) << d.dipoleQ;
                    }
                    break;
                case PartLine::La:
                    EXPECT_TRUE(kReactanceRange.holds(std::fabs(d.dipoleLa))) << d.dipoleLa;
                    if (d.dipoleQa > 0) {
                        EXPECT_TRUE(kInductorQRange.holds(d.dipoleQa)) << d.dipoleQa;
                    }
                    break;
                case PartLine::Crystal: break;
                }
            }
        }
        EXPECT_TRUE(kFrequencyRange.holds(m.spec[0].designFrequency.toDouble() / kTwoPi));
    }

    static bool sameDesign(const CircuitModel& a, const CircuitModel& b) {
        const FilterSpec &x = a.spec[0], &y = b.spec[0];
        auto same = [](const Variant& u, const Variant& v) {
            return u.toDouble() == v.toDouble() || (std::isnan(u.toDouble()) && std::isnan(v.toDouble()));
        };
        return a.dipoles[0] == b.dipoles[0] && same(x.designFrequency, y.designFrequency) &&
               same(x.designImpedance, y.designImpedance) && same(x.inputImpedance, y.inputImpedance) &&
               same(x.outputImpedance, y.outputImpedance) && same(x.edge1, y.edge1) &&
               same(x.edge2, y.edge2) && same(x.edge3, y.edge3) && same(x.edge4, y.edge4) &&
               same(x.dipoleCount, y.dipoleCount);
    }

    struct Outcome {
        bool kept = false;
        int rows = 0;  // of the command's first prompt; 0: it showed none
    };

    Outcome run(const CircuitModel& base, CommandId id, int position, int clicks, int row,
                const std::string& text, CircuitModel& m) {
        m = base;
        box = ScriptedMessageBox();
        if (position > 0) {
            m.selectedDipole = position;
            m.replaceMode = true;
        }
        TypingUser user(m, box, row, text, clicks);
        EditContext ctx{m, user, box, ui, windows, plotDefaults, nullptr};
        EXPECT_TRUE(editCommand(ctx, id));
        Outcome o;
        o.rows = user.prompts > 0 ? user.rowsOfFirst : 0;
        for (const auto& shown : box.shown) EXPECT_TRUE(kRefusalTitles.count(shown.title)) << shown.title;
        testing::expectModelFinite(m);
        o.kept = !sameDesign(m, base);
        if (o.kept) {
            // One undo state for the one edit.
            EXPECT_EQ(m.undoDepth, base.undoDepth + 1);
        }
        // A refusal changes nothing and saves no undo state.  (Values
        // accepted as they stood may save one: the edit was made.)
        if (user.refusedByEnter || !box.shown.empty()) {
            EXPECT_FALSE(o.kept);
            EXPECT_EQ(m.undoDepth, base.undoDepth);
        }
        if (row >= 0 && row < o.rows && kNoNumbers.count(text)) {
            EXPECT_TRUE(user.refusedByEnter) << "ENTER took it";
            EXPECT_FALSE(o.kept);
        }
        return o;
    }
};

TEST_F(HostileEdit, EveryRowOfEveryEditPrompt) {
    const Design designs[] = {{ClosedFormFamily::Butterworth, rkLowPass, "Butterworth low-pass"},
                              {ClosedFormFamily::Butterworth, rkBandPass, "Butterworth band-pass"},
                              {ClosedFormFamily::Chebyshev, rkHighPass, "Chebyshev high-pass"},
                              {ClosedFormFamily::Elliptic, rkLowPass, "elliptic low-pass"},
                              {ClosedFormFamily::Butterworth, rkBandPass, "band-pass, single elements", true}};
    struct Command {
        CommandId id;
        bool onDipole;
        int maxClicks;
    };
    const Command commands[] = {{CommandId::ChangeValues, true, 0},    {CommandId::TransformDipole, true, 0},
                                {CommandId::AutoTransformer, true, 6}, {CommandId::Norton, true, 1},
                                {CommandId::SetQu, false, 0},          {CommandId::TransformZF, false, 0},
                                {CommandId::PartTolerance, false, 0}};
    int kept = 0, refusedByRange = 0, cases = 0;
    std::set<CommandId> reached;
    for (const Design& design : designs) {
        SCOPED_TRACE(design.name);
        const CircuitModel base = designed(design);
        ASSERT_GE(base.count(0), 3);
        CircuitModel m;
        for (const Command& c : commands) {
            const int last = c.onDipole ? base.count(0) : 0;
            for (int p = c.onDipole ? 1 : 0; p <= last; ++p) {
                for (int clicks = 0; clicks <= c.maxClicks; ++clicks) {
                    // Untouched, the command's prompt takes its own offer.
                    const Outcome plain = run(base, c.id, p, clicks, -1, "", m);
                    if (plain.rows > 0) reached.insert(c.id);
                    for (int row = 0; row < plain.rows; ++row) {
                        for (const char* text : kTexts) {
                            SCOPED_TRACE(std::string(commandName(c.id)) + " position " + std::to_string(p) +
                                         " clicks " + std::to_string(clicks) + " row " + std::to_string(row) +
                                         " text \"" + text + "\"");
                            const Outcome o = run(base, c.id, p, clicks, row, text, m);
                            ++cases;
                            if (o.kept) {
                                ++kept;
                                expectWithinLimits(m);
                                testing::expectShownTextsSound(m);
                            }
                            for (const auto& shown : box.shown)
                                if (shown.text.rfind("The edit was not made: ", 0) == 0) ++refusedByRange;
                            if (::testing::Test::HasFailure()) return;
                        }
                    }
                }
            }
        }
    }
    // Every command showed its prompt somewhere, and the table reaches both
    // kept edits and the check of the edited values, not only ENTER.
    EXPECT_EQ(reached.size(), std::size(commands));
    EXPECT_GT(kept, 50) << cases;
    EXPECT_GT(refusedByRange, 20) << cases;
}

int positionOf(const CircuitModel& m, int code) {
    for (int p = 1; p <= m.count(0); ++p)
        if (m.dipole(0, p).dipoleTypeCode == code) return p;
    ADD_FAILURE() << "no dipole of code " << code;
    return 0;
}

// The edits of the fault report, each refused with its value named and the
// design left as it was, without an undo state.
TEST_F(HostileEdit, RefusalsNameTheValue) {
    const CircuitModel lowPass = designed({ClosedFormFamily::Butterworth, rkLowPass, "low-pass"});
    const CircuitModel bandPass = designed({ClosedFormFamily::Butterworth, rkBandPass, "band-pass"});
    ASSERT_EQ(bandPass.dipole(0, 2).dipoleTypeCode, dtShuntTank);
    ASSERT_EQ(lowPass.dipole(0, 2).dipoleTypeCode, dtShuntC);
    const CircuitModel elliptic = designed({ClosedFormFamily::Elliptic, rkLowPass, "elliptic"});
    const struct {
        const CircuitModel& base;
        CommandId id;
        int position, row;
        const char* text;
        const char* warning;  // the start of the one message
    } cases[] = {
        {lowPass, CommandId::PartTolerance, 0, 0, "1e-310", "The values were not properly entered\nR% ="},
        {lowPass, CommandId::TransformZF, 0, 1, "1e-310", "The values were not properly entered\nNew F ="},
        {lowPass, CommandId::TransformZF, 0, 1, "1e-300", "The following must be true\n1 mHz <= New F"},
        {lowPass, CommandId::TransformZF, 0, 0, "1e300", "The following must be true\n1 mHz <= New F"},
        {lowPass, CommandId::ChangeValues, 2, 0, "1e-300", "The edit was not made: C 2 = 1E-300 F."},
        {lowPass, CommandId::ChangeValues, 1, 0, "1e300", "The edit was not made: R 1 = 1E+300 ohm."},
        {bandPass, CommandId::TransformDipole, 2, 1, "1e300", "The edit was not made: "},
        {bandPass, CommandId::ChangeValues, 2, 1, "1e300", "The edit was not made: Qu of L 2 = 1E+300."},
        {bandPass, CommandId::SetQu, 0, 0, "1e300", "The edit was not made: Qu of L "},
        {elliptic, CommandId::AutoTransformer, positionOf(elliptic, dtSeriesTank), 0, "1e300",
         "The edit was not made: "},
    };
    CircuitModel m;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(commandName(c.id)) + " " + c.text);
        const Outcome o = run(c.base, c.id, c.position, 0, c.row, c.text, m);
        EXPECT_FALSE(o.kept);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(box.shown[0].text.rfind(c.warning, 0), 0u) << box.shown[0].text;
        EXPECT_TRUE(sameDesign(m, c.base));
    }
}

}  // namespace
}  // namespace filter
