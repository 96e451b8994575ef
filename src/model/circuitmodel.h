// The shared circuit model: eight filter slots, each a specification and a
// ladder of up to 32 dipole positions, and the state of the workspace that
// every command reads and writes.  One CircuitModel object is handed to the
// code that works on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/analysisregisters.h"
#include "model/dipolecatalog.h"
#include "model/variant.h"

namespace filter {

constexpr int kSlotCount = 8;      // slots 0..7; only 0 and 1 are ever shown
constexpr int kMaxPositions = 32;  // ladder positions 1..32; position 0 unused

// The program's circle constants, used literally throughout.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;

// ResponseKind
enum ResponseKind : int { rkLowPass = 0, rkHighPass = 1, rkBandPass = 2, rkBandReject = 3 };

// The per-slot specification.  Members are loosely typed: the kind stored
// is written to the design file as it is.  Frequencies are in rad/s except
// the crystal frequencies, which are in Hz.
struct FilterSpec {
    Variant designName;
    Variant userTitle;
    Variant designCode;          // DesignTag (model/designtag.h)
    Variant filterOrder;         // 0: computed from the attenuations
    Variant stopbandAttenuation; // Astop, dB
    Variant passbandRipple;      // Apass, dB
    Variant inputImpedance;      // ohm
    Variant outputImpedance;     // ohm
    Variant designImpedance;     // ohm
    Variant designFrequency;     // rad/s
    Variant edge1, edge2, edge3, edge4;  // rad/s
    Variant designBandwidth;     // rad/s
    Variant crystalLs;           // H
    Variant crystalCs;           // F
    Variant crystalCp;           // F
    Variant crystalQ;
    Variant crystalRs;           // ohm
    Variant crystalFs;           // Hz
    Variant crystalFp;           // Hz
    Variant crystalBw;           // Hz
    Variant dipoleCount;         // positions in use; the last is the load
};

// One two-terminal network at a ladder position.
struct DipoleRecord {
    int16_t dipoleTypeCode = 0;  // DipoleType; 0 = none
    double dipoleR = 0;          // ohm
    double dipoleC = 0;          // F
    double dipoleCa = 0;         // F
    double dipoleL = 0;          // H
    double dipoleQ = 0;          // unloaded Q of L; <= 0 lossless
    double dipoleK = 0;          // tap/turns ratio, or coupling coefficient
    std::string coilForm;        // "" none, "air", or the toroid core name
    double coilDiameter = 0;     // inch, or the toroid size value
    double coilAwg = 0;
    double coilTurns = 0;
    double coilLength = 0;       // inch; <= 0 close-wound
    double dipoleLa = 0;         // H
    double dipoleQa = 0;         // unloaded Q of La
    double dipoleSpare = 0;      // carried along, read by nothing
    std::string coilFormA;
    double coilDiameterA = 0;
    double coilAwgA = 0;
    double coilTurnsA = 0;
    double coilLengthA = 0;
    double dipoleLs = 0;         // crystal motional L
    double dipoleCs = 0;         // crystal motional C
    double dipoleCp = 0;         // crystal holder C
    double dipoleRs = 0;         // crystal motional R
    double dipoleQx = 0;         // crystal unloaded Q, shown only

    bool operator==(const DipoleRecord&) const = default;
};

// The display options of the OPTIONS menu, kept in the settings store.
struct DisplayOptions {
    bool helpLine = true;
    bool partsList = true;
    bool showCrystal = false;
    bool nanoUnits = false;
    bool showTuning = false;
    bool showParameters = true;  // start-up reads the stored option (unchecked by default)
    bool showCoil = false;
};

// One saved state of the design in slot 0 (undo.h): its terminations,
// design frequency, band edges, bandwidth, dipole count and dipoles.
constexpr int kUndoLevels = 7;
struct UndoLevel {
    FilterSpec spec;
    // A join (Append, Insert) renames the design; undoing it names it back.
    bool restoresNames = false;
    std::array<DipoleRecord, kMaxPositions + 1> dipoles{};
};

class CircuitModel {
public:
    CircuitModel() = default;

    // Per-slot storage: spec[s], dipoles[s][p] with p = 1..32.
    std::array<FilterSpec, kSlotCount> spec{};
    std::array<std::array<DipoleRecord, kMaxPositions + 1>, kSlotCount> dipoles{};

    FilterSpec& cur() { return spec.at(static_cast<std::size_t>(currentFilter)); }
    DipoleRecord& dipole(int slot, int position) {
        return dipoles.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(position));
    }
    const DipoleRecord& dipole(int slot, int position) const {
        return dipoles.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(position));
    }
    // The dipole count of a slot as a number of positions that can be
    // stored (a file may name more than 32; the extra ones are not kept).
    int count(int slot) const;

    // --- workspace state ---
    int currentFilter = -1;      // slot worked on or shown; -1 after reset
    int lastFilterIndex = -1;    // highest loaded slot: -1 none, 0 one, 1 two
    bool designSaved = true;
    bool badValueSeen = false;
    bool analysisAborted = false;
    bool enteringDesign = false;
    bool replaceMode = false;
    int selectedDipole = 0;
    int currentDipole = 0;
    int undoDepth = 0;
    // Saved states of slot 0, most recent first, kept apart from the slots.
    std::array<UndoLevel, kUndoLevels> undoLevels{};
    Variant omega;               // working angular frequency, rad/s
    std::string programFolder;   // holds the tables/ and designs/ folders
    int appendSeam = 0;
    bool symbolArmed = false;
    std::string savePath;
    std::string openPath;
    std::string fileDesignName, fileUserTitle, fileDesignCode;
    int fileDipoleCount = 0;

    // --- vocabularies chosen in the design dialogs ---
    int selectedResponse = 0;                 // ResponseKind
    Variant filterResponse = Variant::int16(0);  // ResponseKind of slot 0
    std::string selectedConfiguration;        // "Pi", "T", "SPPi", "SPT", "NODAL"
    std::string selectedTermination;          // "Zin", "Zout", "BOTH"
    std::string selectedCoupling;             // "UC", "UL", "TC", "TL"

    DisplayOptions options;

    // Results and accumulators of the dipole impedance routine and the sweeps.
    AnalysisRegisters analysis;

    // --- what the last LC design was typed with ---
    // An LC design shows and saves the passband loss and the stopband
    // attenuation its placed ladder reaches where those differ from the
    // figures asked for; the next design prompt offers the figure typed
    // while the slot still holds the figure shown.
    struct TypedFigure {
        bool held = false;
        double shown = 0;  // what the slot shows and saves
        double typed = 0;  // what the prompt was given
        friend bool operator==(const TypedFigure&, const TypedFigure&) = default;
    };
    TypedFigure typedRipple, typedAttenuation;

    // --- values kept for the crystal and coupled-resonator designs ---
    Variant dishalR0v3;
    double dishalBandwidth = 0;
    bool crUseDefaults = false;
    Variant xtalUseDefaults;
    std::array<double, 17> xtalCoupling{};

    // --- part tolerances (percent) of the statistical analysis ---
    double partTolR = 1, partTolL = 1, partTolQ = 1, partTolC = 1;

    // --- attenuator pad of the last pad design ---
    double padAttenuation = 0, padInputImpedance = 0, padOutputImpedance = 0;

};

}  // namespace filter
