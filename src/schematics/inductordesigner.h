// The inductor design window without its widgets: the lists it offers, the
// texts it shows, the choices the user makes, the turns computation and
// the storing of a winding into the coil fields of slot 0.  The Qt window
// shows this state and forwards the user's clicks to it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "schematics/coiltables.h"
#include "schematics/inductor.h"
#include "ui/userseams.h"

namespace filter {

// What the window keeps from one opening to the next while the program runs.
struct InductorMemory {
    int savedCoreIndex = 0;       // core list index last selected in toroid mode
    int savedDiameterIndex = 0;   // diameter list index last selected in air-wound mode
    int savedWireIndex = 0;       // wire list index last selected
    double windingRadius = 0;     // inch, of the last air-wound computation
    double windingLength = 0;     // inch, of the last air-wound computation
};

// The services of other windows the inductor design uses.
struct InductorHooks {
    // Writes the four help-line texts and shows the help line.
    std::function<void(const std::array<std::string, 4>&)> showHelpLine;
    // Redraws the schematic of the current slot with its parts list.
    std::function<void()> drawSchematic;
};

class InductorDesigner {
public:
    static constexpr const char* kErrorTitle = "Inductor Design Error";
    static constexpr const char* kFormHeading = "Coil Form (Tannix)";
    static constexpr const char* kDiameterHeading = "Coil Diameter in inches";
    static constexpr const char* kAdvice =
        "Coil winding data is approximate and results will vary with core material, winding "
        "technique, and dimensional accuracy.\nSuggest you wind about 10% too many turns and "
        "remove turns while measuring inductance with your Quillmeter 2B until desired value "
        "is obtained.";

    InductorDesigner(CircuitModel& model, MessageBoxSeam& messages, InductorHooks hooks = {});

    // Builds the window's state as each opening does: the help line, the
    // tables, the inductor list of slot 0, and the saved selections.
    void load();
    // The design in slot 0 changed: the lists are built again (true), or no
    // single design is loaded any more and the window should close (false).
    bool designChanged();

    void toggleMode();              // "Toroid/airwound"
    void selectForm(int index);     // core or diameter list
    void selectWire(int index);     // wire list
    void selectInductor(int index); // inductor list
    void ok();                      // "OK": check and store the winding
    void done();                    // "DONE": mark the design changed and redraw

    // --- what the window shows ---
    const std::string& formHeading() const { return formHeading_; }    // Label1
    const std::string& resultCaption() const { return resultCaption_; } // Label3
    const std::string& result() const { return result_; }              // Label4
    std::string note() const;                                          // Label6
    const std::vector<std::string>& formList() const { return formList_; }
    const std::vector<std::string>& wireList() const { return wireList_; }
    std::vector<std::string> inductorList() const;
    int formIndex() const { return formIndex_; }
    int wireIndex() const { return wireIndex_; }
    int inductorIndex() const { return inductorIndex_; }
    bool okEnabled() const { return okEnabled_; }

    // --- the choices and the last computation ---
    bool airWoundMode() const { return airWoundMode_; }
    const std::string& chosenForm() const { return chosenForm_; }
    double chosenDiameter() const { return chosenDiameter_; }
    const std::string& chosenAwg() const { return chosenAwg_; }
    double chosenTurnsPerInch() const { return chosenTurnsPerInch_; }
    double designTurns() const { return designTurns_; }
    int windingPitch() const { return windingPitch_; }
    const InductorMemory& memory() const { return memory_; }
    const std::vector<CoilFormRow>& cores() const { return cores_; }

private:
    struct Computed {   // the element the last turns were computed for
        int position = 0;
        bool secondCoil = false;
        int typeCode = 0;
        double inductance = 0;
    };

    void rebuild();
    void readCores();
    void fillCoreList();
    void computeTurns();
    bool stillShown() const;
    std::string tablePath(const char* name) const;

    CircuitModel& model_;
    MessageBoxSeam& messages_;
    InductorHooks hooks_;
    InductorMemory memory_;

    std::vector<CoilFormRow> cores_;
    std::vector<WireGaugeRow> wires_;
    std::vector<InductorEntry> inductors_;
    std::string coreTableProblem_, wireTableProblem_, computeProblem_;

    std::string formHeading_, resultCaption_, result_;
    std::vector<std::string> formList_, wireList_;
    int formIndex_ = -1, wireIndex_ = -1, inductorIndex_ = -1;
    bool okEnabled_ = false;

    bool airWoundMode_ = false;
    std::string chosenForm_;
    double chosenDiameter_ = 0;
    std::string chosenAwg_;
    double chosenTurnsPerInch_ = 0;
    double designTurns_ = 0;
    int windingPitch_ = 0;
    int position_ = 0;    // position of the inductor chosen; 0 = none
    std::optional<Computed> computed_;
};

}  // namespace filter
