// The parameter block of a design shows the edges and the band of that
// design, never those of a specification typed before it in the session:
// a tabled high-pass its own 3 dB cutoff and no stopband, a tabled
// band-reject its own centre and 3 dB band and no stopband; a closed-form
// band-reject gives its band at the Apass it has.  Designed by the DESIGN
// commands from typed answers, after another design and FILE > New.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "lcdesign/lcdesign.h"
#include "lcdesign/selection.h"
#include "model/defaultspec.h"
#include "model/valuetext.h"
#include "schematics/schematictext.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedPrompt;
using Texts = std::vector<std::optional<std::string>>;
using Lines = std::vector<std::string>;

// One session: designs one after another, each after FILE > New, with the
// selection dialog's own rules (it reloads the default specification when
// the response kind changes).
struct Session {
    CircuitModel m;
    SynthesisState work;
    ScriptedPrompt prompt;
    ScriptedMessageBox box;
    DesignContext ctx{m, work, prompt, box, nullptr, nullptr};
    LcDesignHooks hooks;
    int response = rkLowPass;
    int resets = 0;

    Session() {
        m.currentFilter = 0;
        setDefaultSpecification(m);
        m.currentFilter = -1;
        m.programFolder = FILTER_TABLES_DIR "/..";
        hooks.selectFunction = [this] {
            ResponseSelection sel;
            sel.activate(m);
            sel.chooseResponse(m, response);
            sel.accept(m);
            return true;
        };
        hooks.newFilter = [this] {
            ++resets;
            fileNew();
        };
        hooks.askTermination = [] { return std::string("Zin"); };
    }
    // What FILE > New leaves: the specification stays for the next prompt.
    void fileNew() {
        m.lastFilterIndex = m.currentFilter = -1;
        m.spec[0].dipoleCount = 0;
    }
    void closedForm(ClosedFormFamily family, int kind, const Texts& answers) {
        fileNew();
        response = kind;
        prompt.replies.push_back(ScriptedPrompt::enter(answers));
        designClosedForm(family, ctx, hooks);
    }
    void tabled(TabledFamily family, int kind, const Texts& answers) {
        fileNew();
        response = kind;
        prompt.replies.push_back(ScriptedPrompt::enter(answers));
        designTabled(family, ctx, hooks);
    }
    // The block's lines from the order line up to the design impedance.
    Lines kindLines() const {
        LineWriter out;
        printFilterParameters(m, 0, "T", out);
        Lines lines;
        for (const std::string& t : out.texts()) {
            if (t.rfind("  Design Impedance", 0) == 0) break;
            lines.push_back(t);
        }
        return lines;
    }
};

std::string fv(double v) { return formatValue(v, false); }

TEST(ParameterBlock, TabledHighPassAndBandRejectShowTheirOwnEdges) {
    const struct {
        const char* name;
        TabledFamily family;
    } families[] = {
        {"Bessel", TabledFamily::Bessel},
        {"linear phase .05", TabledFamily::LinearPhase05},
        {"linear phase .5", TabledFamily::LinearPhase5},
        {"Gaussian", TabledFamily::Gaussian},
        {"Legendre", TabledFamily::Legendre},
        {"Gaussian to 6 dB", TabledFamily::Gaussian6},
        {"Gaussian to 12 dB", TabledFamily::Gaussian12},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.name);
        {
            // A Chebyshev high-pass with its stopband at 4 MHz and its
            // cutoff at 7 MHz, then the tabled high-pass at 10 MHz.
            Session s;
            s.closedForm(ClosedFormFamily::Chebyshev, rkHighPass, {"4M", "7M", "0.5", "40", "", "50", "50"});
            ASSERT_EQ(s.m.lastFilterIndex, 0);
            s.tabled(f.family, rkHighPass, {"10M", "5", "50", "50"});
            ASSERT_EQ(s.resets, 0);
            EXPECT_EQ(s.kindLines(), (Lines{"5.th order T", "  Cutoff = 3. db @ 10.Mhz"}));
        }
        {
            // A Chebyshev band-reject from 8 to 12 MHz with its stopband
            // inside 9.5 to 10.5 MHz, then the tabled band-reject from 9
            // to 11 MHz.
            Session s;
            s.closedForm(ClosedFormFamily::Chebyshev, rkBandReject,
                         {"8M", "9.5M", "10.5M", "12M", "0.5", "30", "", "50", "50"});
            ASSERT_EQ(s.m.lastFilterIndex, 0);
            s.tabled(f.family, rkBandReject, {"9M", "11M", "4", "50", "50"});
            ASSERT_EQ(s.resets, 0);
            EXPECT_EQ(s.kindLines(), (Lines{"4.th order T", "  Center Frequency = " + fv(std::sqrt(99.0) * 1e6) + "hz",
                                            "  Bandwidth = 2.Mhz @ 3db"}));
        }
    }
}

// A closed-form band-reject is Apass down at the edges of its band.
TEST(ParameterBlock, ClosedFormBandRejectShowsItsBandAtItsApass) {
    const struct {
        const char* name;
        ClosedFormFamily family;
        const char* apass;
        const char* shown;
    } cases[] = {
        {"Chebyshev", ClosedFormFamily::Chebyshev, "0.1", "100.m"},
        {"elliptic", ClosedFormFamily::Elliptic, "0.5", "500.m"},
        {"Butterworth", ClosedFormFamily::Butterworth, "1", "1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.closedForm(c.family, rkBandReject, {"9M", "9.8M", "10.2M", "11M", c.apass, "30", "", "50", "50"});
        ASSERT_EQ(s.resets, 0) << (s.box.shown.empty() ? "" : s.box.shown[0].text);
        const Lines lines = s.kindLines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[2], std::string("  Bandwidth = 2.Mhz @ ") + c.shown + " db");
        EXPECT_EQ(lines[3].rfind("  Stopband = ", 0), 0u) << lines[3];
    }
}

}  // namespace
}  // namespace filter
