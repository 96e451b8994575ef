// The crystal parameter dialog "Crystal Parameter Choices": how a command
// has the user choose the crystal that a crystal design, a crystal dipole
// or a user crystal set is to have.  The dialog offers four built-in
// crystals, the six user crystal sets and five sets of measured values; a
// choice is written into the crystal set (the crystal fields of slot 0,
// crystalvalues.h), which the caller then reads.
//
// Commands reach the dialog through CrystalDialogSeam: the program answers
// with the modal window, tests with a scripted one (tests/support).  The
// choices themselves are the functions below, which both call.
#pragma once

#include <string>

#include "ui/prompt.h"
#include "crystals/crystalsetfile.h"
#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter {

class CrystalDialogSeam {
public:
    virtual ~CrystalDialogSeam() = default;

    // Shows the dialog modally and returns when the user has made a choice
    // or closed the dialog.  The crystal set then holds the chosen crystal,
    // or is left as it was when the dialog was closed with its close box.
    // Returns true (inputCancelled) only when the user aborted the entry of
    // a measured set with the data-entry dialog's Cancel key; a cancel left
    // over from an earlier prompt never reaches the caller.  The crystal
    // designs end on true; the value editor keeps its dipole.
    virtual bool show() = 0;

    // The user crystal-set window fills a set: the same dialog without its
    // six user-set buttons.
    virtual bool showWithoutUserSets() = 0;

    // A user set was saved under a new caption: the dialog's button of set
    // `set` (1..6) takes it when the dialog exists (a new dialog reads the
    // captions from the settings).
    virtual void setUserSetCaption(int set, const std::string& caption) = 0;
};

// --- the choices of the dialog, each writing the crystal set ---

// Built-in crystal `button` (0..3: "3.58MHz", "5.0 MHz", "5.724MHz", "10MHz").
void chooseBuiltInCrystal(CircuitModel& m, int button);

// User set `set` (1..6) as stored; a missing or damaged file is reported
// and gives the start-up crystal; a set with a value outside the crystal
// ranges is reported and leaves the crystal set as it was.
void chooseUserSet(CircuitModel& m, int set, const CrystalSetFolders& folders, MessageBoxSeam& box);

// The entry of measured set `index` (0..4) on the data-entry dialog: the
// four rows with the crystal set's values (or, while a crystal dipole is
// selected in the schematic, that dipole's) as defaults; values that
// describe no crystal are refused with a "WARNING" and the prompt shows
// again as typed.  Returns true (inputCancelled) when the user aborted the
// entry; the crystal set then keeps what it held when the entry began.
bool crystalchoice_Click(int index, CircuitModel& m, PromptSeam& prompt, MessageBoxSeam& box);

}  // namespace filter
