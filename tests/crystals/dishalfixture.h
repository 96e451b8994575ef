// The workspace of a Dishal crystal-ladder test: the classic ladders'
// workspace (default specification, scripted prompts, boxes and crystal
// dialog, the real workspace reset) and the four commands run on scripted
// answers.
#pragma once

#include <string>

#include "clfixture.h"
#include "crystals/dishaldesign.h"
#include "model/valuetext.h"
#include "schematics/schematictext.h"

namespace filter::testing {

constexpr int kCrystal5724 = 2;  // the built-in "5.724MHz" crystal

struct DishalFixture : ClFixture {
    void SetUp() override {
        ClFixture::SetUp();
        crystals.userSetsOffered.clear();
    }

    // A design with the built-in 5.724 MHz crystal and the texts typed into
    // the specification and r0v3 prompts (an empty list keeps the defaults).
    void design(DishalFamily family, Texts spec, Texts r0v3 = {}) {
        crystals.choices.push_back(ScriptedCrystalDialog::builtIn(kCrystal5724));
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(spec)));
        prompt.replies.push_back(ScriptedPrompt::enter(std::move(r0v3)));
        designDishalCrystalLadder(family, ctx, crystals, hooks);
    }

    // The centre frequency (Hz) among the filter parameters of slot 0, as
    // the schematic shows it.
    double shownCentre() const {
        LineWriter out;
        printFilterParameters(m, 0, m.spec[0].designName.toString(), out);
        const std::string key = "Center Frequency = ";
        for (const std::string& line : out.texts()) {
            const auto at = line.find(key);
            if (at == std::string::npos) continue;
            std::string value = line.substr(at + key.size());
            if (value.size() > 2 && value.substr(value.size() - 2) == "hz")
                value.resize(value.size() - 2);
            return parseValue(value);
        }
        ADD_FAILURE() << "no centre among the filter parameters";
        return 0;
    }
};

}  // namespace filter::testing
