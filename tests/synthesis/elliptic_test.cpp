/*
 * Tests the elliptic low-pass design in three stages: the approximation (`ellipticproto`), the
 * element values it leaves in the synthesis state, and the realization of those values as a ladder
 * (`ellipticrealize`). The fixture writes a specification into filter slot 0 and runs the
 * approximation. A termination object answers with a fixed string, and the message boxes and help
 * lines are recorded so their exact texts can be checked. Refusals must leave one warning and an
 * unchanged specification. The realization tests skip the approximation: they fill the synthesis
 * arrays with marked values, so each dipole's value shows which element it came from.
 */
#include "synthesis/elliptic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

// Gives the same answer every time it is asked for a termination. It also counts the questions, so
// a test can prove that odd orders never ask.
struct FixedTermination : TerminationSeam {
    std::string answer;
    int asked = 0;
    explicit FixedTermination(std::string a) : answer(std::move(a)) {}
    std::string chooseTermination(const CircuitModel&) override {
        ++asked;
        return answer;
    }
};

// Keeps every set of help lines shown, in order. An empty list means the routine showed no note.
struct RecordedHelpLine : HelpLineSeam {
    std::vector<HelpLines> shown;
    void show(const HelpLines& lines) override { shown.push_back(lines); }
};

// One model, box and help recorder serve all runs within a test. `spec()` overwrites only the
// fields it names, so synthesis state from an earlier run survives; for example,
// `ellipticFromLoad` set before a run is seen by that run. Boxes accumulate until a test clears
// them.
struct EllipticFixture : ::testing::Test {
    CircuitModel model;
    ScriptedMessageBox box;
    RecordedHelpLine help;

    // An order of 0 asks the routine to estimate the order. The passband edge is fixed at 1, and
    // `ws` is written to `model.omega` as the stopband edge relative to it.
    void spec(double order, double ap, double as, double ws, double zin = 50, double zout = 50,
              const char* configuration = "Pi") {
        model.currentFilter = 0;
        model.selectedConfiguration = configuration;
        model.selectedResponse = rkLowPass;
        FilterSpec& s = model.spec[0];
        s.filterOrder = order;
        s.passbandRipple = ap;
        s.stopbandAttenuation = as;
        s.inputImpedance = zin;
        s.outputImpedance = zout;
        s.edge1 = 1.0;
        model.omega = ws;
    }
    // The termination object lives only for this one call.
    bool run(const char* termination = "Zin") {
        FixedTermination t(termination);
        return ellipticproto(model, box, &t, &help);
    }
    // Checks `expected[i]` against `a[first + step*i]`. For example, `first` 2 and `step` 2 with
    // three values checks elements 2, 4 and 6.
    void expectArray(const SynthesisState::Elements& a, int first, int step,
                     const std::vector<double>& expected, double tolerance, const char* what) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(a[first + step * i], expected[i], tolerance) << what << "[" << first + step * i << "]";
    }
};

using EllipticApproximation = EllipticFixture;

// Order 0 with 0.5 dB ripple, 50 dB stopband and `ws` 1.5 must yield order 5. The stopband
// attenuation is rewritten to the 50.607 dB that order reaches. The last `protoA` entry is
// 1/sqrt(1.5), and equal 50 Ω terminations give Maxpower with a half order of 2.
TEST_F(EllipticApproximation, EstimatesTheOrderFromTheNome) {
    spec(0, 0.5, 50, 1.5);
    ASSERT_TRUE(run());
    EXPECT_EQ(model.spec[0].filterOrder.toInt(), 5);
    EXPECT_NEAR(model.spec[0].stopbandAttenuation.toDouble(), 50.607, 5e-4);
    expectArray(model.synthesis.protoA, 1, 1, {0.286500, 0.525219, 0.692011, 0.786400, 0.816497}, 5e-7,
                "Omega");
    EXPECT_NEAR(model.synthesis.protoA[5], std::sqrt(2.0 / 3), 1e-8);
    EXPECT_NEAR(model.synthesis.sigma0, 0.347804, 5e-7);
    EXPECT_EQ(model.synthesis.terminationMode, "Maxpower");
    EXPECT_NE(model.synthesis.oddOrder, 0);
    EXPECT_EQ(model.synthesis.halfOrder, 2.0);
    EXPECT_TRUE(help.shown.empty());
}

TEST_F(EllipticApproximation, GivenOrder) {
    spec(3, 0.5, 50, 1.5);
    ASSERT_TRUE(run());
    expectArray(model.synthesis.protoA, 1, 1, {0.453040, 0.731140, 0.816497}, 5e-7, "Omega");
    // The theta series of sigma0 gives 0.626972 here; that series rests on
    // the nome of the characteristic's own modulus, which is far from small
    // at order 3, and the exact root lies 0.12 % lower.
    EXPECT_NEAR(model.synthesis.sigma0, 0.626972, 1e-3);
    // The exact root must lie below the series value, not merely near it.
    EXPECT_LT(model.synthesis.sigma0, 0.626972);
}

// sigma0 is the root of the pole condition: the real natural frequency of an
// odd order, s = -sigma0, makes 1 + eps^2 R^2 vanish, R being the elliptic
// characteristic with its zeros at 0 and Omega_2, Omega_4, ... and |R| = 1
// at the passband edge Omega_N.  For order 1 that gives a single capacitor
// losing exactly Apass at 1 rad/s.
TEST_F(EllipticApproximation, Sigma0IsARootOfThePoleCondition) {
    // For each odd order and stopband edge, evaluates the characteristic at `w = sigma0`. It is
    // normalized by its magnitude at the passband edge `o[n]`, so `eps` times that ratio must be
    // exactly 1.
    for (int n : {1, 3, 5, 7}) {
        for (double ws : {1.05, 1.5, 3.0}) {
            spec(n, 0.5, 40, ws);
            ASSERT_TRUE(run()) << n << " " << ws;
            const auto& o = model.synthesis.protoA;
            auto r = [&](double w) {  // R(j w) / j for real w: odd function
                double v = w;
                for (int i = 2; i < n; i += 2) v *= (o[i] * o[i] + w * w) / (1 + o[i] * o[i] * w * w);
                return v;
            };
            double edge = o[n];
            for (int i = 2; i < n; i += 2) edge *= (o[i] * o[i] - o[n] * o[n]) / (1 - o[i] * o[i] * o[n] * o[n]);
            // `eps` for the 0.5 dB ripple used above: `10^(0.5/10) - 1`, square-rooted, about
            // 0.349.
            const double eps = std::sqrt(std::pow(10.0, 0.05) - 1);
            EXPECT_NEAR(eps * r(model.synthesis.sigma0) / std::abs(edge), 1, 1e-9) << n << " " << ws;
        }
    }
    // Order 1 between equal terminations gives a single capacitor of `2*eps`. The attenuation at
    // `ws` 1.5 is rewritten to `10 log10(1 + eps^2 * 2.25)`.
    spec(1, 0.5, 40, 1.5);
    ASSERT_TRUE(run());
    const double eps = std::sqrt(std::pow(10.0, 0.05) - 1);
    EXPECT_NEAR(model.synthesis.ellipticC[1], 2 * eps, 1e-9);
    EXPECT_NEAR(model.spec[0].stopbandAttenuation.toDouble(), 10 * std::log10(1 + eps * eps * 1.5 * 1.5), 1e-9);
    // With a 5000 Ω load the design is singly terminated, and the same capacitor halves to `eps`.
    spec(1, 0.5, 40, 1.5, 50, 5000);
    ASSERT_TRUE(run());
    EXPECT_NEAR(model.synthesis.ellipticC[1], eps, 1e-9);
}

// Order 12 is refused before anything is written: the order and the 20 dB attenuation stay as
// entered.
TEST_F(EllipticApproximation, RefusesOrdersAboveEleven) {
    spec(12, 1, 20, 3);
    EXPECT_FALSE(run());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(box.shown[0].text,
              "Maximum order is 11.\nReduce stopband requirement,\nor allow more passband ripple,\n"
              "or specify a lower order.");
    EXPECT_EQ(model.spec[0].filterOrder.toInt(), 12);
    EXPECT_EQ(model.spec[0].stopbandAttenuation.toDouble(), 20.0);
}

// Each case breaks one rule: a stopband edge equal to the passband edge, stopband equal to
// passband attenuation, zero ripple, and a zero input impedance. Each case must show exactly one
// box with that text.
TEST_F(EllipticApproximation, RefusesWhatItCannotServe) {
    struct Case {
        double order, ap, as, ws, zin, zout;
        const char* text;
    } cases[] = {
        {5, 0.5, 50, 1.0, 50, 50, "The stopband edge must lie outside the passband."},
        {0, 0.5, 0.5, 1.5, 50, 50, "The stopband attenuation must be greater than the passband attenuation."},
        {5, 0, 50, 1.5, 50, 50, "The passband attenuation must be greater than 0 db."},
        {5, 0.5, 50, 1.5, 0, 50, "Input and output impedances must be greater than zero."},
    };
    for (const Case& c : cases) {
        spec(c.order, c.ap, c.as, c.ws, c.zin, c.zout);
        // Boxes from the previous case would otherwise make the count 2.
        box.shown.clear();
        EXPECT_FALSE(run()) << c.text;
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, c.text);
    }
}

// The order-7 specification leaves a negative element. The order-9 specification is just as steep
// but must be designed, with every capacitor positive.
TEST_F(EllipticApproximation, RefusesASpecificationTooSteepForTheOrder) {
    // At this order the fixed extraction order leaves a negative element.
    spec(7, 0.01, 50, 1.05);
    EXPECT_FALSE(run());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "WARNING");
    EXPECT_EQ(box.shown[0].text,
              "The specification is too steep for an elliptic filter of order 7.\n"
              "Allow a wider transition band or more passband ripple,\nor specify another order.");
    // A steep specification the ladder can take is designed.
    box.shown.clear();
    spec(9, 0.1, 50, 1.02);
    EXPECT_TRUE(run());
    for (int i = 1; i <= 9; ++i) EXPECT_GT(model.synthesis.ellipticC[i], 0.0) << i;
}

// The same answer "BOTH" is given each time; only the count of questions differs, 1 for order 4
// and 0 for order 5.
TEST_F(EllipticApproximation, EvenOrderAsksForTheTerminationOnlyForEvenOrders) {
    for (int n : {4, 5}) {
        spec(n, 0.5, 50, 1.5);
        FixedTermination t("BOTH");
        ASSERT_TRUE(ellipticproto(model, box, &t, &help));
        EXPECT_EQ(t.asked, n % 2 ? 0 : 1) << n;
    }
}

// A ratio of 10 between the terminations (50 and 500) makes the design singly terminated. The
// larger side is rewritten to 5000, and the design impedance and the from-load direction follow
// from configuration and parity. A ratio of 1.6 keeps Maxpower and both impedances.
TEST_F(EllipticApproximation, TerminationModesByRatio) {
    struct Case {
        double zin, zout;
        const char* configuration;
        int order;
        const char* mode;
        double newZin, newZout, designImpedance;
        bool fromLoad;
    } cases[] = {
        {50, 500, "Pi", 5, "Maxvoltage", 50, 5000, 50, false},
        {50, 500, "T", 5, "Maxvoltage", 50, 5000, 5000, true},
        {50, 500, "T", 4, "Maxvoltage", 50, 5000, 50, false},
        {50, 500, "Pi", 4, "Maxvoltage", 50, 5000, 5000, true},
        {500, 50, "Pi", 5, "Maxcurrent", 5000, 50, 50, true},
        {500, 50, "T", 5, "Maxcurrent", 5000, 50, 5000, false},
        {500, 50, "T", 4, "Maxcurrent", 5000, 50, 50, true},
        {500, 50, "Pi", 4, "Maxcurrent", 5000, 50, 5000, false},
        {50, 80, "Pi", 5, "Maxpower", 50, 80, 50, false},
    };
    for (const Case& c : cases) {
        spec(c.order, 0.5, 50, 1.5, c.zin, c.zout, c.configuration);
        // Set to the opposite of the expected value, so the check below proves the routine itself
        // writes the direction.
        model.synthesis.ellipticFromLoad = !c.fromLoad;
        ASSERT_TRUE(run());
        const std::string what = std::string(c.mode) + " " + c.configuration + std::to_string(c.order);
        EXPECT_EQ(model.synthesis.terminationMode, c.mode) << what;
        EXPECT_EQ(model.spec[0].inputImpedance.toDouble(), c.newZin) << what;
        EXPECT_EQ(model.spec[0].outputImpedance.toDouble(), c.newZout) << what;
        EXPECT_EQ(model.spec[0].designImpedance.toDouble(), c.designImpedance) << what;
        EXPECT_EQ(model.synthesis.ellipticFromLoad, c.fromLoad) << what;
    }
    // The bounds belong to the singly terminated modes.
    spec(5, 0.5, 50, 1.5, 10, 100);
    ASSERT_TRUE(run());
    EXPECT_EQ(model.synthesis.terminationMode, "Maxvoltage");
    spec(5, 0.5, 50, 1.5, 100, 10);
    ASSERT_TRUE(run());
    EXPECT_EQ(model.synthesis.terminationMode, "Maxcurrent");
}

// At order 4, "Zin" keeps the 50 Ω input and computes the output: 18.799 Ω for Pi and 132.99 Ω for
// T. One help note explains why, and the chosen termination is stored in the model.
TEST_F(EllipticApproximation, EvenOrderKeepsTheChosenTermination) {
    spec(4, 1, 40, 1.5, 50, 50, "Pi");
    ASSERT_TRUE(run("Zin"));
    EXPECT_NEAR(model.spec[0].outputImpedance.toDouble(), 18.799, 5e-4);
    EXPECT_NEAR(model.synthesis.passbandRho, 0.45351, 5e-6);
    ASSERT_EQ(help.shown.size(), 1u);
    EXPECT_EQ(help.shown[0][0],
              "Even order Elliptic filters cannot be realized without mutual inductances unless some "
              "changes are made to your specifications.");
    EXPECT_EQ(model.selectedTermination, "Zin");
    EXPECT_EQ(model.synthesis.oddOrder, 0);
    EXPECT_EQ(model.synthesis.halfOrder, 2.0);

    spec(4, 1, 40, 1.5, 50, 50, "T");
    ASSERT_TRUE(run("Zin"));
    EXPECT_NEAR(model.spec[0].outputImpedance.toDouble(), 132.99, 5e-3);

    // Keeping Zout: the input impedance is computed and the ladder is
    // normalized to it.
    spec(4, 1, 40, 1.5, 50, 50, "Pi");
    ASSERT_TRUE(run("Zout"));
    // The Pi ratio 18.799/50 is about 0.376, so the input becomes 50/0.376, about 132.99 Ω.
    EXPECT_NEAR(model.spec[0].inputImpedance.toDouble(), 50 / (18.799 / 50), 0.01);
    EXPECT_EQ(model.spec[0].outputImpedance.toDouble(), 50.0);
    EXPECT_EQ(model.spec[0].designImpedance.toDouble(), model.spec[0].inputImpedance.toDouble());
}

// Order 0 with 1 dB ripple, 40 dB and `ws` 1.2 estimates order 6. From an edge of 1000, the
// stopband edge is rewritten to 1222.716 under "Zin" and to 1245.863 under "BOTH".
TEST_F(EllipticApproximation, EvenOrderTransformations) {
    spec(0, 1, 40, 1.2);
    model.spec[0].edge1 = 1000.0;
    ASSERT_TRUE(run("Zin"));
    EXPECT_EQ(model.spec[0].filterOrder.toInt(), 6);
    EXPECT_NEAR(model.synthesis.omegaTemp, 0.905652, 5e-7);
    EXPECT_NEAR(model.spec[0].edge2.toDouble(), 1222.716, 5e-4);

    spec(0, 1, 40, 1.2);
    model.spec[0].edge1 = 1000.0;
    ASSERT_TRUE(run("BOTH"));
    EXPECT_NEAR(model.spec[0].edge2.toDouble(), 1245.863, 5e-4);

    // Only a low-pass design's stopband edge is rewritten.
    spec(0, 1, 40, 1.2);
    // A band-pass response must keep its entered stopband edge of 1500.
    model.selectedResponse = rkBandPass;
    model.spec[0].edge1 = 1000.0;
    model.spec[0].edge2 = 1500.0;
    ASSERT_TRUE(run("BOTH"));
    EXPECT_EQ(model.spec[0].edge2.toDouble(), 1500.0);
}

using EllipticSynthesis = EllipticFixture;

// The extraction frequencies equal `protoA[2]` and `protoA[4]` from the estimate test. E is monic,
// with coefficients listed from degree 0 up. For order 5, F has zeros at every even degree.
TEST_F(EllipticSynthesis, OrderFiveBetweenEqualTerminations) {
    spec(5, 0.5, 50, 1.5);
    ASSERT_TRUE(run());
    const SynthesisState& s = model.synthesis;
    expectArray(s.extractionOmega, 1, 1, {0.525219, 0.786400}, 5e-7, "extraction");
    // E(s) from the exact sigma0; the series value moves the sixth decimal.
    expectArray(s.ellipticPolyC, 0, 1, {0.091880, 0.393397, 0.765987, 1.342436, 0.946867, 1}, 2e-6, "E");
    expectArray(s.ellipticPolyA, 0, 1, {0, 0.170596, 0, 0.894280, 0, 1}, 5e-7, "F");
    expectArray(s.ellipticC, 1, 1, {1.567892, 0.167433, 2.106881, 0.467667, 1.337198}, 5e-6, "C");
    EXPECT_NEAR(s.ellipticL[2], 1.098370, 5e-6);
    EXPECT_NEAR(s.ellipticL[4], 0.881575, 5e-6);
}

// Order 3 between equal terminations must have its two outer capacitors equal to within 1e-6.
TEST_F(EllipticSynthesis, OrderThreeIsSymmetric) {
    spec(3, 0.5, 50, 1.5);
    ASSERT_TRUE(run());
    // With the series value of sigma0: 1.302285, 0.452088, 0.788292.
    expectArray(model.synthesis.ellipticC, 1, 1, {1.302285, 0.452088, 1.302285}, 2e-3, "C");
    EXPECT_NEAR(model.synthesis.ellipticL[2], 0.788292, 2e-4);
    EXPECT_NEAR(model.synthesis.ellipticC[1], model.synthesis.ellipticC[3], 1e-6);
}

// Singly terminated, every coefficient of `ellipticPolyA` is zero, and the element values differ
// from the doubly terminated ones.
TEST_F(EllipticSynthesis, SinglyTerminated) {
    spec(5, 0.5, 50, 1.5, 50, 5000);
    ASSERT_TRUE(run());
    EXPECT_EQ(model.synthesis.terminationMode, "Maxvoltage");
    for (int j = 0; j <= 5; ++j) EXPECT_EQ(model.synthesis.ellipticPolyA[j], 0.0);
    expectArray(model.synthesis.ellipticC, 1, 1, {0.725299, 0.148626, 1.480443, 0.346894, 1.290216}, 5e-6,
                "C");
    EXPECT_NEAR(model.synthesis.ellipticL[2], 1.237357, 5e-6);
    EXPECT_NEAR(model.synthesis.ellipticL[4], 1.188500, 5e-6);
}

// With the series value of sigma0 the element values are those given; the
// exact root moves them by up to 3e-4.
TEST_F(EllipticSynthesis, EvenOrderTypesBAndC) {
    // "Zin" gives type b and "BOTH" type c at order 6. The inductors are checked at the even
    // positions 2, 4 and 6 only.
    spec(6, 1, 40, 1.2);
    ASSERT_TRUE(run("Zin"));
    expectArray(model.synthesis.ellipticC, 1, 1, {1.761596, 0.486373, 2.067859, 0.987193, 2.265693}, 3e-4,
                "C type b");
    expectArray(model.synthesis.ellipticL, 2, 2, {0.824317, 0.649496, 0.817866}, 3e-4, "L type b");
    spec(6, 1, 40, 1.2);
    ASSERT_TRUE(run("BOTH"));
    expectArray(model.synthesis.ellipticC, 1, 1, {1.415490, 0.332385, 1.394749, 0.537659, 1.158406}, 3e-4,
                "C type c");
    expectArray(model.synthesis.ellipticL, 2, 2, {1.128196, 1.145111, 1.695375}, 3e-4, "L type c");
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// The ladder of slot 0 as its type codes, position 1 first.
std::vector<int> codes(const CircuitModel& m) {
    // Positions run from 1 to `count(0)`, so position 0 is never read.
    std::vector<int> out;
    for (int p = 1; p <= m.count(0); ++p) out.push_back(m.dipole(0, p).dipoleTypeCode);
    return out;
}

// Capacitor value `10+i` and inductor value `20+i` name element `i`, so a dipole's value shows its
// source. Odd orders get -1 in `oddOrder`, and integer division gives 2 for order 5.
CircuitModel prototype(int n, const char* configuration, bool fromLoad, double zin = 50, double zout = 50) {
    CircuitModel m;
    m.currentFilter = 0;
    m.selectedConfiguration = configuration;
    m.spec[0].filterOrder = n;
    m.spec[0].inputImpedance = zin;
    m.spec[0].outputImpedance = zout;
    m.synthesis.halfOrder = n / 2;
    m.synthesis.oddOrder = n % 2 ? -1 : 0;
    m.synthesis.ellipticFromLoad = fromLoad;
    for (int i = 1; i <= n; ++i) {
        m.synthesis.ellipticC[i] = 10 + i;  // element i carries 10 + i
        m.synthesis.ellipticL[i] = 20 + i;
    }
    return m;
}

// Every layout starts with code 1 and ends with code 31, and both ends must carry 50 Ω. The lists
// differ in length by order and configuration; for example, order 5 Pi gives eight positions.
TEST(EllipticRealization, Layouts) {
    struct Case {
        int n;
        const char* configuration;
        bool fromLoad;
        std::vector<int> codes;
    } cases[] = {
        {5, "Pi", false, {1, 33, 5, 33, 5, 33, 6, 31}},
        {5, "T", false, {1, 38, 2, 34, 2, 34, 2, 31}},
        {6, "Pi", false, {1, 33, 5, 33, 5, 33, 2, 31}},
        {6, "T", false, {1, 38, 2, 34, 2, 34, 2, 33, 6, 31}},
        {6, "SPPi", true, {1, 38, 2, 33, 5, 33, 5, 33, 6, 31}},
        {6, "SPT", true, {1, 33, 2, 34, 2, 34, 2, 31}},
        {5, "Pi", true, {1, 33, 5, 33, 5, 33, 6, 31}},
        {5, "T", true, {1, 38, 2, 34, 2, 34, 2, 31}},
        {1, "Pi", false, {1, 33, 6, 31}},
        {2, "T", false, {1, 38, 2, 33, 6, 31}},
    };
    for (const Case& c : cases) {
        CircuitModel m = prototype(c.n, c.configuration, c.fromLoad);
        ellipticrealize(m);
        EXPECT_EQ(codes(m), c.codes) << c.n << c.configuration << c.fromLoad;
        EXPECT_EQ(m.dipole(0, 1).dipoleR, 50.0);
        EXPECT_EQ(m.dipole(0, m.count(0)).dipoleR, 50.0);
    }
    // From the load, element 1 stands next to the load.
    CircuitModel m = prototype(5, "Pi", true);
    ellipticrealize(m);
    EXPECT_EQ(m.dipole(0, 2).dipoleC, 15.0);
    EXPECT_EQ(m.dipole(0, 4).dipoleC, 13.0);
    EXPECT_EQ(m.dipole(0, 6).dipoleC, 11.0);
    EXPECT_EQ(m.dipole(0, 5).dipoleL, 22.0);
    EXPECT_EQ(m.dipole(0, 5).dipoleC, 12.0);
    // Series-first ladders use the values dually.
    CircuitModel t = prototype(6, "T", false);
    ellipticrealize(t);
    EXPECT_EQ(t.dipole(0, 3).dipoleL, 11.0);
    EXPECT_EQ(t.dipole(0, 4).dipoleL, 12.0);
    EXPECT_EQ(t.dipole(0, 4).dipoleC, 22.0);
    EXPECT_EQ(t.dipole(0, 8).dipoleC, 26.0);
}

TEST(EllipticRealization, EqualTerminationsAndEvenOrdersAreNotBisected) {
    // Equal terminations at order 5, and an even order with unequal ones at order 6, must leave
    // each shunt capacitor at position `p` with element `p-1`'s value, `10+(p-1)`, unchanged.
    for (auto [n, zout] : {std::pair{5, 50.0}, std::pair{6, 80.0}}) {
        CircuitModel m = prototype(n, "Pi", false, 50, zout);
        ellipticrealize(m);
        for (int p = 2; p < m.count(0); ++p) {
            const DipoleRecord& d = m.dipole(0, p);
            if (d.dipoleTypeCode == dtShuntC) {
                EXPECT_EQ(d.dipoleC, 10 + (p - 1)) << n << " " << p;
            }
        }
    }
}

}  // namespace
}  // namespace filter
