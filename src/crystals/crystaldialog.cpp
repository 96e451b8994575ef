#include "crystals/crystaldialog.h"

#include "crystals/crystalset.h"
#include "model/crystalvalues.h"
#include "model/dipoletype.h"
#include "model/valuetext.h"

namespace filter {

void chooseBuiltInCrystal(CircuitModel& m, int button) { setCrystalSet(m, builtInCrystal(button)); }

void chooseUserSet(CircuitModel& m, int set, const CrystalSetFolders& folders, MessageBoxSeam& box) {
    // Taken as stored: nothing is recomputed, so a set keeps the measured
    // values its owner typed.  A set outside the crystal ranges is refused
    // and the crystal set stays.
    setCrystalSet(m, readUserCrystalSet(set, folders, box, crystalSet(m), m.options.nanoUnits));
}

bool crystalchoice_Click(int index, CircuitModel& m, PromptSeam& prompt, MessageBoxSeam& box) {
    const MeasuredSet& set = measuredSets().at(static_cast<std::size_t>(index));

    // A crystal dipole selected in the schematic starts the entry from its
    // equivalent circuit.  A dipole without crystal values would give no
    // crystal; the set then starts from the crystal set as it is.
    if (m.replaceMode && m.selectedDipole >= 1 && m.selectedDipole <= kMaxPositions) {
        const DipoleRecord& d = m.dipole(0, m.selectedDipole);
        if (auto c = crystalFromCircuit(d.dipoleCp, d.dipoleLs, d.dipoleCs, d.dipoleRs))
            setCrystalSet(m, *c);
    }

    PromptRequest request;
    request.showSet = false;
    request.showRestore = false;
    request.showSelectT = false;
    request.pictureSource = PictureSource::SeriesPicker;
    request.picture = dtSeriesCrystal;  // the crystal symbol
    const std::array<double, 4> defaults = measuredValues(index, crystalSet(m));
    for (std::size_t i = 0; i < 4; ++i) {
        PromptRow row;
        row.caption = set.captions[i];
        row.text = formatValue(defaults[i], m.options.nanoUnits);
        request.rows.push_back(row);
    }

    for (;;) {
        const PromptResult result = prompt.show(request);
        if (result.cancelled) return true;
        std::array<double, 4> values{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < result.texts.size()) request.rows[i].text = result.texts[i];
            values[i] = parseValue(request.rows[i].text);
        }
        const MeasuredCrystal measured = measuredCrystal(index, values, m.options.nanoUnits);
        if (measured.crystal) {
            setCrystalSet(m, *measured.crystal);
            return false;
        }
        std::string text = "The following must be true";
        for (const std::string& rule : measured.brokenRules) text += "\n" + rule;
        box.show("WARNING", text, Buttons::Ok, BoxIcon::Warning);
    }
}

}  // namespace filter
