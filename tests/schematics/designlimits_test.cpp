/*
 * Checks the refusal of designs and edits whose values the parts list cannot show. Each case
 * starts from a fresh 10 MHz third-order low-pass and changes one field. designOutsideLimits must
 * then return nothing, or a message that starts with "The design was not kept: ", names the value
 * and carries valueLimitsText(). The edit checks editedDipoleOutsideLimits and
 * editedSpecificationOutsideLimits begin their messages with "The edit was not made: " and judge a
 * dipole value by its magnitude. A resonator design code lets a finite negative capacitor through
 * the design check too.
 */
#include "schematics/designlimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/valuelimits.h"

namespace filter {
namespace {

// A 3rd-order Butterworth low-pass at 10 MHz, 50 ohm, as a design leaves it.
CircuitModel lowPass() {
    // Frequencies are angular: edge1 = design frequency = 2π·10 MHz. The values follow from 50 ohm
    // at 10 MHz: C = 1/(2π·1e7·50) ≈ 318.3 pF and L = 2·50/(2π·1e7) ≈ 1.59 uH.
    CircuitModel m;
    FilterSpec& s = m.spec[0];
    s.designCode = "BLP";
    s.filterOrder = 3.0;
    s.passbandRipple = 3.0;
    s.stopbandAttenuation = 17.6;
    s.designFrequency = s.edge1 = kTwoPi * 10e6;
    s.edge2 = kTwoPi * 20e6;
    s.designImpedance = 50.0;
    s.dipoleCount = Variant::int16(5);
    // codes[0] only pads the table so codes[p] belongs to dipole p: source R, shunt C, series L,
    // shunt C, load R.
    const int codes[] = {0, dtSeriesR, dtShuntC, dtSeriesL, dtShuntC, dtShuntR};
    for (int p = 1; p <= 5; ++p) m.dipole(0, p).dipoleTypeCode = static_cast<int16_t>(codes[p]);
    m.dipole(0, 1).dipoleR = m.dipole(0, 5).dipoleR = 50;
    m.dipole(0, 2).dipoleC = m.dipole(0, 4).dipoleC = 318.3e-12;
    m.dipole(0, 3).dipoleL = 1.59e-6;
    return m;
}

TEST(DesignLimits, RefusesWhatThePartsListCannotShow) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(CircuitModel&)> change;
        // The refusal is found anywhere in the message, so "Qu of L 3 = " matches whatever number
        // formatting follows it.
        const char* refusal;  // nullptr: kept
    } cases[] = {
        {"as designed", [](CircuitModel&) {}, nullptr},
        {"infinite C", [&](CircuitModel& m) { m.dipole(0, 2).dipoleC = inf; }, "a value of dipole 2 = infinite"},
        {"NaN in a field no line shows", [](CircuitModel& m) { m.dipole(0, 3).coilTurns = std::nan(""); },
         "a value of dipole 3 = not a number"},
        {"zero L", [](CircuitModel& m) { m.dipole(0, 3).dipoleL = 0; }, "L 3 = 0 H"},
        {"C below 1 fF", [](CircuitModel& m) { m.dipole(0, 4).dipoleC = 1e-20; }, "C 4 = 1E-20 F"},
        {"huge source", [](CircuitModel& m) { m.dipole(0, 1).dipoleR = 1e300; }, "R 1 = 1E+300 ohm"},
        {"tiny Qu", [](CircuitModel& m) { m.dipole(0, 3).dipoleQ = 1e-310; }, "Qu of L 3 = "},
        {"lossless Qu", [](CircuitModel& m) { m.dipole(0, 3).dipoleQ = -5; }, nullptr},
        {"infinite Astop", [&](CircuitModel& m) { m.spec[0].stopbandAttenuation = inf; }, "Astop = infinite"},
        {"F2 beyond 100 GHz", [](CircuitModel& m) { m.spec[0].edge2 = kTwoPi * 1e12; }, "F2 = 1E+12 Hz"},
        {"design frequency below 1 mHz", [](CircuitModel& m) { m.spec[0].designFrequency = 1e-9; },
         "the design frequency = "},
        {"edges a low-pass does not use", [&](CircuitModel& m) { m.spec[0].edge3 = inf; }, nullptr},
        {"tabled low-pass: F2 unused",
         [&](CircuitModel& m) {
             // With the code "TLP", an infinite F2 is kept, so which edges are checked depends on
             // the design code.
             m.spec[0].designCode = "TLP";
             m.spec[0].edge2 = inf;
         },
         nullptr},
        {"design impedance", [](CircuitModel& m) { m.spec[0].designImpedance = 0.0; },
         "the design impedance = 0 ohm"},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps one case's change out of the next.
        CircuitModel m = lowPass();
        c.change(m);
        const auto fault = designOutsideLimits(m, 0);
        if (!c.refusal) {
            // value_or("") prints the message of a refusal that should not have happened.
            EXPECT_FALSE(fault.has_value()) << c.what << ": " << fault.value_or("");
            continue;
        }
        ASSERT_TRUE(fault.has_value()) << c.what;
        // rfind from position 0 can only match at 0, so this checks that the message starts with
        // the prefix.
        EXPECT_EQ(fault->rfind("The design was not kept: ", 0), 0u) << *fault;
        EXPECT_NE(fault->find(c.refusal), std::string::npos) << c.what << ": " << *fault;
        EXPECT_NE(fault->find(valueLimitsText()), std::string::npos);
    }
}

// The checks of an edit: a dipole as the design check sees it but by
// magnitude, with the message of an edit that is not made; the
// specification alone.
TEST(DesignLimits, EditsAreCheckedByMagnitude) {
    const CircuitModel m = lowPass();
    DipoleRecord c = m.dipole(0, 2);
    // Dipole 2 is the 318.3 pF shunt capacitor, well inside the limits.
    EXPECT_FALSE(editedDipoleOutsideLimits(c, 2));
    c.dipoleC = -318.3e-12;  // an equivalent network may hold one below 0
    EXPECT_FALSE(editedDipoleOutsideLimits(c, 2));
    const struct {
        double value;
        const char* refusal;
    } cases[] = {
        {1e-300, "The edit was not made: C 2 = 1E-300 F."},
        {-1e7, "The edit was not made: C 2 = -10.M F."},
        {std::numeric_limits<double>::quiet_NaN(), "The edit was not made: a value of dipole 2 = not a number."},
    };
    // Each message must start with the whole refusal, value included: −1e7 reads "-10.M F".
    for (const auto& k : cases) {
        c.dipoleC = k.value;
        const auto fault = editedDipoleOutsideLimits(c, 2);
        ASSERT_TRUE(fault) << k.refusal;
        EXPECT_EQ(fault->rfind(k.refusal, 0), 0u) << *fault;
    }
    EXPECT_FALSE(specificationOutsideLimits(m.spec[0]));
    FilterSpec s = m.spec[0];
    s.designFrequency = kTwoPi * 1e12;
    // The same 1 THz design frequency is refused by both checks; only the message prefix differs.
    ASSERT_TRUE(editedSpecificationOutsideLimits(s));
    EXPECT_EQ(editedSpecificationOutsideLimits(s)->rfind("The edit was not made: the design frequency = ", 0), 0u);
    EXPECT_EQ(specificationOutsideLimits(s)->rfind("The design was not kept: the design frequency = ", 0), 0u);
}

// A coupled-resonator ladder (any resonator design alike) whose formulas
// turn a capacitor negative is kept when the magnitude lies in range: the
// parts list shows it in red.  Zero, non-finite and out-of-range values are
// refused still.
TEST(DesignLimits, ResonatorLadderKeepsAFinitePartBelowZero) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double c;
        const char* refusal;  // nullptr: kept
    } cases[] = {
        {"positive", 318.3e-12, nullptr},
        {"negative", -8.21e-12, nullptr},
        {"zero", 0, "C 4 = 0 F"},
        {"negative below 1 fF", -1e-20, "C 4 = -1E-20 F"},
        {"minus infinite", -inf, "a value of dipole 4 = minus infinite"},
        {"not a number", std::nan(""), "a value of dipole 4 = not a number"},
    };
    for (const Case& c : cases) {
        CircuitModel m = lowPass();
        // "TCR" is a resonator code, under which a finite negative value of dipole 4 is kept.
        m.spec[0].designCode = "TCR";
        m.dipole(0, 4).dipoleC = c.c;
        const auto fault = designOutsideLimits(m, 0);
        if (!c.refusal) {
            EXPECT_FALSE(fault.has_value()) << c.what << ": " << fault.value_or("");
            continue;
        }
        ASSERT_TRUE(fault.has_value()) << c.what;
        // Only the value's part of the message is checked here; the prefix and the limits text are
        // covered by the first test.
        EXPECT_NE(fault->find(c.refusal), std::string::npos) << c.what << ": " << *fault;
    }
}

}  // namespace
}  // namespace filter
