// A resonator ladder whose formulas give a capacitor below 0 is kept and
// drawn, that value in red in the parts list, so that the user sees what to
// change; ANALYZE > Power effective Gain then answers with the message for
// such a ladder, and with the parts list switched off draws finite gains.
// Once EDIT > Change Values has made every part positive, the analyses
// plot the ladder again.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "crystals/gui/crystalparms.h"
#include "model/sweep.h"
#include "model/valuetext.h"
#include "plots/gui/plotwindow.h"
#include "programfixture.h"
#include "schematics/gui/schematicwindow.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ProgramFixture;
using testing::ScriptedPrompt;

struct NegativeParts : ProgramFixture {
    // The parts-list line of a capacitor at a position, as drawn.
    const PlacedText* capacitorLine(int position) {
        SchematicWindow* w = app->schematics().existing(0);
        if (!w) return nullptr;
        const std::string head = "C " + std::to_string(position) + "=";
        for (const PlacedText& t : w->canvas()->texts())
            if (t.text.rfind(head, 0) == 0) return &t;
        return nullptr;
    }

    // The design drawn, a part below 0 in red, and what the gain analysis
    // does with it: with the parts list shown the analyses refuse; without
    // it the program's sweep gives finite gains over the band.
    void expectDrawnAndAnalysed(int position, double value, double tolerance) {
        CircuitModel& m = app->model();
        ASSERT_EQ(m.lastFilterIndex, 0) << (box.shown.empty() ? "" : box.shown.back().text);
        EXPECT_TRUE(box.shown.empty()) << box.shown.front().text;
        EXPECT_NEAR(m.dipole(0, position).dipoleC, value, tolerance);
        const PlacedText* line = capacitorLine(position);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->colour, colours::red) << line->text;
        EXPECT_NE(line->text.find("-"), std::string::npos) << line->text;
        EXPECT_TRUE(m.badValueSeen);

        trigger("PEG");
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "Design Specification Error");
        EXPECT_EQ(box.shown[0].text, "Negative or zero component values in schematic. Cannot plot!!!");

        // The sweep the gain window runs, over the band and well beyond.
        const double w0 = m.spec[0].designFrequency.toDouble();
        for (int i = 0; i <= 400; ++i) {
            m.omega = w0 * std::pow(10.0, -0.05 + 0.1 * i / 400);
            sweepTransfer(m, box, 0);
            ASSERT_TRUE(std::isfinite(m.analysis.transfer)) << m.omega.toDouble();
        }
        EXPECT_EQ(box.shown.size(), 1u);  // no analysis error on the way
    }

    // The built-in 5.724 MHz crystal chosen in the crystal dialog that
    // opens next.
    static void chooseTheCrystalWhenAsked() {
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<CrystalParms*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            QTest::mouseClick(d->builtInButton(2), Qt::LeftButton);
        });
    }

    // EDIT > Change Values on the dipole at a position, from a click on its
    // symbol.  Returns the texts the value editor offered; `answer` gives
    // the texts typed from them (nothing: the dialog is cancelled).
    template <class Typing>
    std::vector<std::string> changeValues(int position, Typing answer, bool crystal) {
        SchematicWindow* w = app->schematics().existing(0);
        EXPECT_NE(w, nullptr);
        if (!w) return {};
        QTest::mouseClick(w->symbols.at(position), Qt::LeftButton);
        app->schematics().editMenu()->hide();
        // A cancelled run shows what the dialog offers.
        prompt.replies.push_back(ScriptedPrompt::cancel());
        const std::size_t shown = prompt.requests.size();
        app->schematics().editAction("change")->trigger();
        QApplication::processEvents();
        if (prompt.requests.size() != shown + 1) {
            ADD_FAILURE() << "no value dialog at " << position;
            return {};
        }
        std::vector<std::string> offered;
        for (const PromptRow& row : prompt.requests.back().rows) offered.push_back(row.text);
        const std::optional<std::vector<std::optional<std::string>>> typed = answer(offered);
        if (!typed) return offered;
        QTest::mouseClick(w->symbols.at(position), Qt::LeftButton);
        app->schematics().editMenu()->hide();
        prompt.replies.push_back(ScriptedPrompt::enter(*typed));
        if (crystal) chooseTheCrystalWhenAsked();
        app->schematics().editAction("change")->trigger();
        QApplication::processEvents();
        return offered;
    }

    // Every part below 0 made positive through the value editor, a row at
    // a time as the user would: its text without the minus sign.
    void mendEveryPart() {
        CircuitModel& m = app->model();
        for (int p = 1; p <= m.count(0); ++p) {
            const DipoleRecord& d = m.dipole(0, p);
            const AfterRows after = dipoleInfo(d.dipoleTypeCode).after;
            const bool crystal = after == AfterRows::CrystalCopy || after == AfterRows::TapRuleCrystalCopy;
            if (d.dipoleC >= 0 && d.dipoleCa >= 0 && d.dipoleL >= 0 && d.dipoleLa >= 0) continue;
            changeValues(
                p,
                [](const std::vector<std::string>& offered) {
                    std::vector<std::optional<std::string>> typed;
                    for (const std::string& t : offered)
                        typed.push_back(t.rfind('-', 0) == 0 ? std::optional(t.substr(1)) : std::nullopt);
                    return std::optional(typed);
                },
                crystal);
        }
    }

    // Every analysis of the ladder plots (the time responses too).
    void expectEveryAnalysisPlots() {
        const struct {
            const char* item;
            WindowId window;
        } analyses[] = {
            {"PEG", WindowId::PlotPEG}, {"VIG", WindowId::PlotVIG}, {"RL", WindowId::PlotRL},
            {"PHA", WindowId::PlotPhase}, {"GD", WindowId::PlotGD}, {"inputz", WindowId::PlotZin},
        };
        for (const auto& a : analyses) {
            SCOPED_TRACE(a.item);
            box.shown.clear();
            trigger(a.item);
            for (const auto& shown : box.shown) ADD_FAILURE() << shown.title << ": " << shown.text;
            const PlotWindow* w = app->existingPlotWindow(a.window);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isOpen());
        }
    }
};

// DESIGN > Crystal Ladder > Dishal LSB > Butterworth with the 5.724 MHz
// crystal, order 3, bandwidth 5000 Hz, r0v3 5: Cx = -1.2426 pF.
TEST_F(NegativeParts, DishalLowerSidebandTooWide) {
    prompt.replies.push_back(ScriptedPrompt::enter({"3", "5000"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"5"}));
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CrystalParms*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->builtInButton(2), Qt::LeftButton);
    });
    trigger("dLSBButter");
    expectDrawnAndAnalysed(3, -1.2426e-12, 0.0001e-12);
}

// The same ladder mended by hand: the Ca of the first crystal changed alone
// leaves its C as it stands (offered as it is, taken back unchanged) and
// the ladder still refused; once every C is made positive, the parts list
// shows no red line and the analyses plot.
TEST_F(NegativeParts, DishalLadderMendedThroughTheValueEditorIsAnalysed) {
    prompt.replies.push_back(ScriptedPrompt::enter({"3", "5000"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"5"}));
    chooseTheCrystalWhenAsked();
    trigger("dLSBButter");
    expectDrawnAndAnalysed(3, -1.2426e-12, 0.0001e-12);
    CircuitModel& m = app->model();
    ASSERT_EQ(m.dipole(0, 3).dipoleTypeCode, dtSeriesCrystalParCSerCa);

    const double c3 = m.dipole(0, 3).dipoleC;
    const std::vector<std::string> offered = changeValues(
        3, [](const std::vector<std::string>&) {
            return std::optional(std::vector<std::optional<std::string>>{std::nullopt, "20p"});
        },
        true);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], formatValue(c3));
    EXPECT_EQ(m.dipole(0, 3).dipoleC, c3);
    EXPECT_DOUBLE_EQ(m.dipole(0, 3).dipoleCa, 20e-12);
    for (const auto& shown : box.shown) EXPECT_NE(shown.title, "WARNING") << shown.text;
    box.shown.clear();
    trigger("PEG");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Design Specification Error");

    mendEveryPart();
    for (int p = 1; p <= m.count(0); ++p) {
        const DipoleRecord& d = m.dipole(0, p);
        EXPECT_GE(d.dipoleC, 0) << p;
        EXPECT_GE(d.dipoleCa, 0) << p;
    }
    EXPECT_NEAR(m.dipole(0, 3).dipoleC, 1.2426e-12, 0.0001e-12);
    const PlacedText* line = capacitorLine(3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, colours::black) << line->text;
    EXPECT_FALSE(m.badValueSeen);
    expectEveryAnalysisPlots();
}

// DESIGN > Coupled Resonator > Gaussian, 10.7 MHz, 200 kHz, order 5, Li
// 10 uH, 50 ohm at both ends: the first resonator's capacitor is -10.17 pF.
TEST_F(NegativeParts, CoupledResonatorMatchedTo50Ohm) {
    prompt.replies.push_back(ScriptedPrompt::enter({"10.7M", "200K", "5"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"10u"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"50", "50"}));
    trigger("GaussianCR");
    expectDrawnAndAnalysed(4, -10.17e-12, 0.01e-12);
}

// The coupled-resonator ladder mended through the value editor plots.
TEST_F(NegativeParts, CoupledResonatorMendedThroughTheValueEditorIsAnalysed) {
    prompt.replies.push_back(ScriptedPrompt::enter({"10.7M", "200K", "5"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"10u"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"50", "50"}));
    trigger("GaussianCR");
    expectDrawnAndAnalysed(4, -10.17e-12, 0.01e-12);
    mendEveryPart();
    EXPECT_NEAR(app->model().dipole(0, 4).dipoleC, 10.17e-12, 0.01e-12);
    EXPECT_FALSE(app->model().badValueSeen);
    expectEveryAnalysisPlots();
}

}  // namespace
}  // namespace filter
