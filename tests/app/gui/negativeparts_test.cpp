// A resonator ladder whose formulas give a capacitor below 0 is kept and
// drawn, that value in red in the parts list, so that the user sees what to
// change; ANALYZE > Power effective Gain then answers with the message for
// such a ladder, and with the parts list switched off draws finite gains.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "crystals/gui/crystalparms.h"
#include "model/sweep.h"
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

// DESIGN > Coupled Resonator > Gaussian, 10.7 MHz, 200 kHz, order 5, Li
// 10 uH, 50 ohm at both ends: the first resonator's capacitor is -10.17 pF.
TEST_F(NegativeParts, CoupledResonatorMatchedTo50Ohm) {
    prompt.replies.push_back(ScriptedPrompt::enter({"10.7M", "200K", "5"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"10u"}));
    prompt.replies.push_back(ScriptedPrompt::enter({"50", "50"}));
    trigger("GaussianCR");
    expectDrawnAndAnalysed(4, -10.17e-12, 0.01e-12);
}

}  // namespace
}  // namespace filter
