/*
 * Builds the program's menu as one static table of command rows and answers lookups on it. Each
 * row gives a command id, a name, a caption, an access key, its parent menu, its kind, a rule of
 * three item states and a handler. A handler is a plain function pointer made by the templates
 * below, which forward to a WindowCommands or a ProgramCommands member; several rows can share one
 * handler, which then tells them apart by the id passed in. command finds a row by indexing the
 * table with the id's value, so rows must stand in CommandId order. commandNamed searches by name,
 * and menuText and menuPath turn a row into a caption with its access marker or a path through its
 * submenus.
 */
#include "app/commands.h"

#include <array>
#include <stdexcept>

namespace filter {

namespace {

// Exactly one of the two function pointers is set: onWindow fills the first slot and onProgram the
// second, and both leave the last field false.
CommandHandler onWindow(void (*f)(WindowCommands&, CommandId)) { return {f, nullptr, false}; }
CommandHandler onProgram(void (*f)(ProgramCommands&, CommandId)) { return {nullptr, f, false}; }

// Handlers of the rows: a command of the main window or of the program, one
// of the analyses, the designs or the pads.
template <void (WindowCommands::*F)()>
CommandHandler window() {
    // F is a template argument, not a capture, so the lambda is captureless and converts to the
    // plain function pointer onWindow takes; each member gets its own function. The CommandId is
    // dropped, and F must be a void member of WindowCommands that takes no arguments.
    return onWindow([](WindowCommands& c, CommandId) { (c.*F)(); });
}
// auto lets F be any ProgramCommands member pointer that can be called with no arguments, whatever
// it returns; the call is a statement, so any result is discarded.
template <auto F>
CommandHandler program() {
    return onProgram([](ProgramCommands& c, CommandId) { (c.*F)(); });
}
// The EDIT commands: the editing subsystem runs them by their id.
CommandHandler editing() {
    // One handler serves every editing row, from Set Qu to Equalize Amplitude; the id passed
    // through is the only thing that tells them apart, so it must reach edit unchanged.
    return onProgram([](ProgramCommands& c, CommandId id) { c.edit(id); });
}
// The print and clipboard items of the plot windows.
CommandHandler printPlot() {
    // Shared by every Print row but Schematic; printPlot learns which plot to print from the row's
    // id alone.
    return onProgram([](ProgramCommands& c, CommandId id) { c.printPlot(id); });
}
template <ClipboardCopy How>
CommandHandler copyPlot() {
    // How is fixed at compile time, so Replace and Add give two distinct functions from one
    // lambda; the id still picks the plot to copy.
    return onProgram([](ProgramCommands& c, CommandId id) { c.copyPlot(id, How); });
}
template <Analysis A>
CommandHandler analysis() {
    // The analysis and design templates bind their enumerator at compile time and ignore the id,
    // so each row gets its own function and nothing needs a switch on ids to find the analysis or
    // family.
    return onProgram([](ProgramCommands& c, CommandId) { c.analyze(A); });
}
template <ClosedFormFamily F>
CommandHandler closedForm() {
    return onProgram([](ProgramCommands& c, CommandId) { c.designClosedForm(F); });
}
template <TabledFamily F>
CommandHandler tabled() {
    return onProgram([](ProgramCommands& c, CommandId) { c.designTabled(F); });
}
template <CoupledResonatorFamily F>
CommandHandler coupledResonator() {
    return onProgram([](ProgramCommands& c, CommandId) { c.designCoupledResonator(F); });
}
template <ClassicCrystalFamily F>
CommandHandler classicCrystal() {
    return onProgram([](ProgramCommands& c, CommandId) { c.designClassicCrystalLadder(F); });
}
template <DishalFamily F>
CommandHandler dishal() {
    return onProgram([](ProgramCommands& c, CommandId) { c.designDishalCrystalLadder(F); });
}
template <PadKind K>
CommandHandler pad() {
    // designPad receives only the kind, so the Pi and T rows differ in nothing but that argument.
    return onProgram([](ProgramCommands& c, CommandId) { c.designPad(K); });
}

}  // namespace

// The table is built on the first call and kept in a function-local static, so every later call
// returns the same vector and references to its rows stay valid; the locals set up below only feed
// that first build.
const std::vector<CommandRow>& commandTable() {
    using enum CommandId;
    using enum CommandKind;
    // keep stands for Unchanged: a rule holding it leaves the item's state as it already is.
    constexpr ItemState off = ItemState::Off, on = ItemState::On, keep = ItemState::Unchanged;
    // The rows of the menu state.
    constexpr MenuRule untouched{keep, keep, keep};
    // Each MenuRule holds three ItemStates in a fixed order, so noDesign and withDesign below are
    // exact opposites of each other.
    constexpr MenuRule always{on, on, on};
    constexpr MenuRule noDesign{on, off, off};     // the designs and Enter Design
    constexpr MenuRule withDesign{off, on, on};    // the analyses
    constexpr MenuRule oneDesign{off, on, off};    // commands that change or save slot 0
    // openRule and optionRule hold the same three states; they are separate constants, so editing
    // one leaves the rows of the other as they are.
    constexpr MenuRule openRule{on, on, off};
    constexpr MenuRule designMenu{on, off, on};
    constexpr MenuRule whenShown{off, keep, keep};  // print, clipboard: on once their plot shows
    constexpr MenuRule undoRule{off, keep, off};    // on while states are saved
    constexpr MenuRule optionRule{on, on, off};
    // Every row of OPTIONS shares this handler, which goes to WindowCommands; toggleOption is told
    // which option by the id.
    const CommandHandler toggle =
        onWindow([](WindowCommands& c, CommandId id) { c.toggleOption(id); });
    // Every clipboard copy but the phase plot's clears the clipboard first.
    const CommandHandler print = printPlot();
    // copy and copyAdding differ only in their ClipboardCopy argument; which one a Clipboard row
    // names decides what copyPlot receives, and CopyPhase is the only row given Add.
    const CommandHandler copy = copyPlot<ClipboardCopy::Replace>();
    const CommandHandler copyAdding = copyPlot<ClipboardCopy::Add>();

    // Rows must follow CommandId's numbering, since command indexes this vector by the id's value
    // and throws when the row found there has another id; a new command goes in at its
    // enumerator's place. Menu, Separator and Label rows carry an empty handler, and the fifth
    // field names the parent menu, None for the top-level menus.
    static const std::vector<CommandRow> table = {
        {FileMenu, "file", "FILE", 0, None, Menu, untouched, {}},
        {New, "newfilter", "New", 'N', FileMenu, Item,
         untouched, program<&ProgramCommands::newFilter>()},
        {OpenFilter, "openfilter", "Open Filter", 'O', FileMenu, Item,
         openRule, program<&ProgramCommands::openFilter>()},
        {SaveFilter, "savefilter", "Save Filter", 0, FileMenu, Item,
         oneDesign, program<&ProgramCommands::saveFilter>()},
        {DeleteFilter, "delete", "Delete Filter", 0, FileMenu, Item,
         always, program<&ProgramCommands::deleteFilter>()},
        {PrinterSetup, "printerSU", "Printer Setup", 0, FileMenu, Item,
         always, program<&ProgramCommands::printerSetup>()},
        {PrintMenu, "printfilter", "Print", 'P', FileMenu, Menu, always, {}},
        {PrintSchematic, "pSch", "Schematic", 0, PrintMenu, Item,
         whenShown, program<&ProgramCommands::printSchematic>()},
        {PrintPEG, "pPEG", "Power Effective Gain", 0, PrintMenu, Item, whenShown, print},
        {PrintPIG, "pPIG", "Power Insertion Gain", 0, PrintMenu, Item, whenShown, print},
        {PrintVEG, "pVEG", "Voltage Effective Gain", 0, PrintMenu, Item, whenShown, print},
        {PrintVIG, "pVIG", "Voltage Insertion Gain", 0, PrintMenu, Item, whenShown, print},
        {PrintCEG, "pCEG", "Current Effective Gain", 0, PrintMenu, Item, whenShown, print},
        {PrintCIG, "pCIG", "Current Insertion Gain", 0, PrintMenu, Item, whenShown, print},
        {PrintZin, "pZin", "Input Impedance", 0, PrintMenu, Item, whenShown, print},
        {PrintZout, "pZout", "Output Impedance", 0, PrintMenu, Item, whenShown, print},
        {PrintRL, "pRL", "Return Loss", 0, PrintMenu, Item, whenShown, print},
        {PrintPhase, "pPhase", "Phase", 0, PrintMenu, Item, whenShown, print},
        {PrintGD, "pGD", "Group Delay", 0, PrintMenu, Item, whenShown, print},
        {PrintIR, "pIR", "Impulse Response", 0, PrintMenu, Item, whenShown, print},
        {PrintUSR, "pUSR", "Unit Step Response", 0, PrintMenu, Item, whenShown, print},
        {PrintPR, "pPR", "Pulse Response", 0, PrintMenu, Item, whenShown, print},
        {PrintTPR, "pTPR", "Tone Pulse Response", 0, PrintMenu, Item, whenShown, print},
        {ClipboardMenu, "clip", "Clipboard", 'C', FileMenu, Menu, always, {}},
        {CopyPEG, "cPEG", "Power Effective Gain", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyPIG, "cPIG", "Power Insertion Gain", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyVEG, "cVEG", "Voltage Effective Gain", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyVIG, "cVIG", "Voltage Insertion Gain", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyCEG, "cCEG", "Current Effective Gain", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyCIG, "cCIG", "Current Insertion Gain", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyZin, "cZin", "Input Impedance", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyZout, "cZout", "Output Impedance", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyRL, "cRL", "Return Loss", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyPhase, "cPhase", "Phase", 0, ClipboardMenu, Item, whenShown, copyAdding},
        {CopyGD, "cGD", "Group Delay", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyIR, "cIR", "Impulse Response", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyUSR, "cUSR", "Unit Step Response", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyPR, "cPR", "Pulse Response", 0, ClipboardMenu, Item, whenShown, copy},
        {CopyTPR, "cTPR", "Tone Pulse Response", 0, ClipboardMenu, Item, whenShown, copy},
        {Exit, "exitfilter", "Exit", 'E', FileMenu, Item,
         always, window<&WindowCommands::exitProgram>()},
        {UtilitiesMenu, "utilities", "UTILITIES", 0, None, Menu, untouched, {}},
        {Undo, "undo", "Undo", 0, UtilitiesMenu, Item, undoRule, program<&ProgramCommands::undo>()},
        {Calculator, "calculator", "Calculator", 0, UtilitiesMenu, Item,
         untouched, window<&WindowCommands::startCalculator>()},
        {EnterDesign, "enter", "Enter Design", 0, UtilitiesMenu, Item,
         noDesign, program<&ProgramCommands::enterDesign>()},
        {AppendFilter, "append", "Append Filter", 0, UtilitiesMenu, Item,
         oneDesign, program<&ProgramCommands::appendFilter>()},
        {InsertFilter, "insert", "Insert Filter", 0, UtilitiesMenu, Item,
         oneDesign, program<&ProgramCommands::insertFilter>()},
        {UserCrystalParameters, "savecrystaldata", "enter user crystal parameters", 0,
         UtilitiesMenu, Item, untouched, program<&ProgramCommands::enterUserCrystalParameters>()},
        {SetQu, "qu", "Set Qu of all L's", 0, UtilitiesMenu, Item, oneDesign, editing()},
        {TransformZF, "tzfm", "Transform Z or F", 0, UtilitiesMenu, Item, oneDesign, editing()},
        {PartTolerance, "tolerance", "Set Part Tolerance", 0, UtilitiesMenu, Item,
         oneDesign, editing()},
        {StandardTolerance, "standardT", "Set Standard Tolerance", 0, UtilitiesMenu, Item,
         oneDesign, editing()},
        {DesignInductors, "dinductor", "Design Inductors", 0, UtilitiesMenu, Item,
         oneDesign, program<&ProgramCommands::designInductors>()},
        {AnalyzeMenu, "analysis", "ANALYZE", 0, None, Menu, always, {}},
        {PEG, "PEG", "Power effective Gain", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::PEG>()},
        {PIG, "PIG", "Power insertion Gain", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::PIG>()},
        {VEG, "VEG", "Voltage effective Gain", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::VEG>()},
        {VIG, "VIG", "Voltage insertion Gain", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::VIG>()},
        {CEG, "CEG", "Current effective Gain", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::CEG>()},
        {CIG, "CIG", "Current Insertion Gain", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::CIG>()},
        {InputZ, "inputz", "Input impedance", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::InputImpedance>()},
        {OutputZ, "outputz", "Output impedance", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::OutputImpedance>()},
        {ReturnLoss, "RL", "Return Loss", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::ReturnLoss>()},
        {Phase, "PHA", "Phase", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::Phase>()},
        {GroupDelay, "GD", "Group Delay", 0, AnalyzeMenu, Item,
         withDesign, analysis<Analysis::GroupDelay>()},
        {ImpulseResponse, "IR", "Impulse Response", 0, AnalyzeMenu, Item, withDesign, 
         analysis<Analysis::ImpulseResponse>()},
        {StepResponse, "USR", "Unit Step Response", 0, AnalyzeMenu, Item, withDesign, 
         analysis<Analysis::StepResponse>()},
        {PulseResponse, "pr", "Pulse Response", 0, AnalyzeMenu, Item, withDesign, 
         analysis<Analysis::PulseResponse>()},
        {TonePulseResponse, "TPR", "Tone Pulse Response", 0, AnalyzeMenu, Item, withDesign, 
         analysis<Analysis::TonePulseResponse>()},
        {AnalyzeSeparator, "sep", "-", 0, AnalyzeMenu, Separator, untouched, {}},
        {Statistical, "statistical", "Statistical Analysis", 0, AnalyzeMenu, Item,
         oneDesign, program<&ProgramCommands::statistical>()},
        {DesignMenu, "design", "DESIGN", 0, None, Menu, designMenu, {}},
        {Butterworth, "butterworth", "Butterworth", 0, DesignMenu, Item,
         noDesign, closedForm<ClosedFormFamily::Butterworth>()},
        {Chebyshev, "chebyshev", "Chebyshev", 0, DesignMenu, Item,
         noDesign, closedForm<ClosedFormFamily::Chebyshev>()},
        {Elliptic, "elliptic", "Elliptic (Cauer)", 0, DesignMenu, Item,
         noDesign, closedForm<ClosedFormFamily::Elliptic>()},
        {Bessel, "Bessel", "Bessel", 0, DesignMenu, Item, noDesign, tabled<TabledFamily::Bessel>()},
        {LinearPhaseMenu, "linearphase", "Linear Phase", 0, DesignMenu, Menu, always, {}},
        {LinearPhase05, "linearphase05", ".05 degree equiripple", 0, LinearPhaseMenu, Item,
         noDesign, tabled<TabledFamily::LinearPhase05>()},
        {LinearPhase5, "linearphase5", ".5 degree equiripple", 0, LinearPhaseMenu, Item,
         noDesign, tabled<TabledFamily::LinearPhase5>()},
        {Gaussian, "gaussian1", "Gaussian", 0, DesignMenu, Item,
         noDesign, tabled<TabledFamily::Gaussian>()},
        {Legendre, "legendre", "Legendre", 0, DesignMenu, Item,
         noDesign, tabled<TabledFamily::Legendre>()},
        {TransitionalGaussianMenu, "GaussianChebyshev", "Transitional Gaussian", 0, DesignMenu,
         Menu, always, {}},
        {Gaussian6, "Gaussian6", "Gaussian to  6db", 0, TransitionalGaussianMenu, Item,
         noDesign, tabled<TabledFamily::Gaussian6>()},
        {Gaussian12, "gaussian12", "Gaussian to 12 db", 0, TransitionalGaussianMenu, Item,
         noDesign, tabled<TabledFamily::Gaussian12>()},
        {CoupledMenu, "coupled", "Coupled Resonator", 0, DesignMenu, Menu, always, {}},
        {ButterworthCR, "BCR", "Butterworth", 0, CoupledMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::Butterworth>()},
        {ChebyshevCR, "CCR", "Chebyshev", 0, CoupledMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::Chebyshev>()},
        {BesselCR, "BesselCR", "Bessel", 0, CoupledMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::Bessel>()},
        {LinearPhaseCRMenu, "LPCR", "Linear Phase", 0, CoupledMenu, Menu, always, {}},
        {LinearPhase05CR, "LP05CR", ".05 degree equiripple", 0, LinearPhaseCRMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::LinearPhase05>()},
        {LinearPhase5CR, "LP5CR", ".5 degree equiripple", 0, LinearPhaseCRMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::LinearPhase5>()},
        {GaussianCR, "GaussianCR", "Gaussian", 0, CoupledMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::Gaussian>()},
        {LegendreCR, "LegendreCR", "Legendre", 0, CoupledMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::Legendre>()},
        {TransitionalGaussianCRMenu, "GCCR", "Transitional Gaussian", 0, CoupledMenu, Menu,
         always, {}},
        {Gaussian6CR, "Gaussian6CR", "Gaussian to  6db", 0, TransitionalGaussianCRMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::Gaussian6>()},
        {Gaussian12CR, "gaussian12CR", "Gaussian to  12db", 0, TransitionalGaussianCRMenu, Item,
         noDesign, coupledResonator<CoupledResonatorFamily::Gaussian12>()},
        {CrystalMenu, "crystal", "Crystal Ladder", 0, DesignMenu, Menu, always, {}},
        {ClassicMenu, "normal", "Classic", 0, CrystalMenu, Menu, untouched, {}},
        {ButterworthCL, "BCL", "Butterworth", 0, ClassicMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::Butterworth>()},
        {ChebyshevCL, "CCL", "Chebyshev", 0, ClassicMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::Chebyshev>()},
        {MinLossCL, "MCL", "Min-Loss (Cohn)", 0, ClassicMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::MinLoss>()},
        {BesselCL, "BesselCL", "Bessel", 0, ClassicMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::Bessel>()},
        {LinearPhaseCLMenu, "LPCL", "Linear Phase", 0, ClassicMenu, Menu, untouched, {}},
        {LinearPhase05CL, "LP05CL", ".05 db equiripple", 0, LinearPhaseCLMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::LinearPhase05>()},
        {LinearPhase5CL, "LP5CL", ".5 db equiripple", 0, LinearPhaseCLMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::LinearPhase5>()},
        {GaussianCL, "GaussianCL", "Gaussian", 0, ClassicMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::Gaussian>()},
        {LegendreCL, "legendreCL", "Legendre", 0, ClassicMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::Legendre>()},
        {TransitionalGaussianCLMenu, "TG", "Transitional Gaussian", 0, ClassicMenu, Menu,
         untouched, {}},
        {Gaussian6CL, "TG6", "Gaussian to  6db", 0, TransitionalGaussianCLMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::Gaussian6>()},
        {Gaussian12CL, "TG12", "Gaussian to  12db", 0, TransitionalGaussianCLMenu, Item,
         noDesign, classicCrystal<ClassicCrystalFamily::Gaussian12>()},
        {DishalLsbMenu, "dishellsb", "Dishal LSB", 0, CrystalMenu, Menu, untouched, {}},
        {DishalLsbButterworth, "dLSBButter", "Butterworth", 0, DishalLsbMenu, Item,
         noDesign, dishal<DishalFamily::LowerButterworth>()},
        {DishalLsbChebyshev, "DLSBcheby", "Chebyshev", 0, DishalLsbMenu, Item,
         noDesign, dishal<DishalFamily::LowerChebyshev>()},
        {DishalUsbMenu, "dishelusb", "Dishal USB", 0, CrystalMenu, Menu, untouched, {}},
        {DishalUsbButterworth, "dUSBbutter", "Butterworth", 0, DishalUsbMenu, Item,
         noDesign, dishal<DishalFamily::UpperButterworth>()},
        {DishalUsbChebyshev, "dUSBcheby", "Chebyshev", 0, DishalUsbMenu, Item,
         noDesign, dishal<DishalFamily::UpperChebyshev>()},
        {PadMenu, "attn", "Attenuator Pad", 0, DesignMenu, Menu, always, {}},
        {PiPad, "attnp", "Pi", 0, PadMenu, Item, noDesign, pad<PadKind::Pi>()},
        {TPad, "attnt", "T", 0, PadMenu, Item, noDesign, pad<PadKind::T>()},
        {OptionsMenu, "options", "OPTIONS", 0, None, Menu, untouched, {}},
        {HelpLineOption, "helpL", "Help Line", 0, OptionsMenu, Item, always, toggle},
        {PartsListOption, "partslist", "Parts List", 0, OptionsMenu, Item, optionRule, toggle},
        {NanoUnitsOption, "nano", "nano units", 0, OptionsMenu, Item, optionRule, toggle},
        {ShowCrystalOption, "Showxtal", "Show XTAL parameters", 0, OptionsMenu, Item,
         optionRule, toggle},
        {ShowTuningOption, "showtuning", "Show Tuning Data", 0, OptionsMenu, Item,
         optionRule, toggle},
        {ShowCoilOption, "showcoil", "Show Coil Data", 0, OptionsMenu, Item, optionRule, toggle},
        {ShowParametersOption, "sfp", "Show Filter Parameters", 0, OptionsMenu, Item,
         optionRule, toggle},
        {WindowMenu, "window", "WINDOW", 0, None, Menu, untouched, {}},
        {Cascade, "cascade", "Cascade", 'C', WindowMenu, Item,
         untouched, window<&WindowCommands::cascade>()},
        {TileHorizontal, "tileH", "Tile Horizontal", 'H', WindowMenu, Item,
         untouched, window<&WindowCommands::tileHorizontal>()},
        {TileVertical, "tileV", "Tile Vertical", 'V', WindowMenu, Item,
         untouched, window<&WindowCommands::tileVertical>()},
        {ArrangeIcons, "arrangeicons", "Arrange Icons", 'A', WindowMenu, Item,
         untouched, window<&WindowCommands::arrangeIcons>()},
        {HelpMenu, "about", "HELP", 0, None, Menu, untouched, {}},
        {Troubleshoot, "troubleshoot", "troubleshoot installation", 0, HelpMenu, Item,
         untouched, window<&WindowCommands::showTroubleshooting>()},
        {Help, "helper", "HELP", 0, HelpMenu, Item,
         untouched, window<&WindowCommands::openHelpFile>()},
        {Updates, "update", "Check www.korvane.example for updates", 0, HelpMenu, Item,
         untouched, window<&WindowCommands::openUpdatePage>()},
        {HomePage, "homepage", "Korvane homepage", 0, HelpMenu, Item,
         untouched, window<&WindowCommands::openHomePage>()},
        {AboutCalculator, "installcalc", "About Pellam Calculator", 0, HelpMenu, Item,
         untouched, window<&WindowCommands::showAboutCalculator>()},
        {About, "aboutfilter", "About Korvane Filter Design", 0, HelpMenu, Item,
         untouched, window<&WindowCommands::showAbout>()},
        {EditMenu, "edit", "EDIT", 0, None, Menu, untouched, {}},
        {ForDipole, "fordipole", "For Dipole", 0, EditMenu, Label, untouched, {}},
        {EditSeparator, "sep1", "-", 0, EditMenu, Separator, untouched, {}},
        {InsertDipole, "insertdipoles", "Insert Dipole", 0, EditMenu, Item, untouched, editing()},
        {ReplaceDipole, "replace", "Replace Dipole", 0, EditMenu, Item, untouched, editing()},
        {ChangeValues, "change", "Change Values", 0, EditMenu, Item, untouched, editing()},
        {TransformDipole, "transform", "Transform Dipole", 0, EditMenu, Item, untouched, editing()},
        {UngroupMenu, "ungroup", "Ungroup", 0, EditMenu, Menu, untouched, {}},
        {UngroupLeft, "ungroupL", "Left to Right", 0, UngroupMenu, Item, untouched, editing()},
        {UngroupRight, "ungroupR", "Right to Left", 0, UngroupMenu, Item, untouched, editing()},
        {Group, "group", "Group", 0, EditMenu, Item, untouched, editing()},
        {Split, "split", "Split component", 0, EditMenu, Item, untouched, editing()},
        {SplitCapacitor, "splitC", "Split Capacitor", 0, EditMenu, Item, untouched, editing()},
        {Swap, "swap", "Swap Components", 0, EditMenu, Item, untouched, editing()},
        {AutoTransformer, "auto", "Auto Transformer", 0, EditMenu, Item, untouched, editing()},
        {Norton, "norton", "Norton Transform", 0, EditMenu, Item, untouched, editing()},
        {EqualizeAmplitude, "equamp", "Equalize Amplitude", 0, EditMenu, Item, untouched, editing()},
    };
    // A reference to the static vector, which outlives the call.
    return table;
}

// Finds a row in constant time by using the id's numeric value as the vector index, with no
// search.
const CommandRow& command(CommandId id) {
    const auto& table = commandTable();
    const auto i = static_cast<std::size_t>(id);
    // An id past the end and a row out of place both throw std::out_of_range rather than return a
    // wrong row; callers such as commandName and menuPath pass the exception on for a bad id or
    // parent id.
    if (i >= table.size() || table[i].id != id) throw std::out_of_range("no command row");
    return table[i];
}

// Throws as command does for an id with no row.
const char* commandName(CommandId id) { return command(id).name; }

// A linear scan over all rows comparing whole names case-sensitively: "PEG" finds the analysis
// row, while "peg" finds nothing. The first match wins, so a duplicated name would hide the later
// row.
std::optional<CommandId> commandNamed(std::string_view name) {
    for (const CommandRow& row : commandTable())
        if (name == row.name) return row.id;
    return std::nullopt;
}

// An access key of 0 means none, and the caption comes back unchanged.
std::string menuText(const CommandRow& row) {
    std::string text = row.caption;
    if (row.accessKey != 0) {
        // find is case-sensitive and takes the first occurrence: "Tile Horizontal" with 'H' gives
        // "Tile &Horizontal", and "Cascade" with 'C' gives "&Cascade"; a key not found in the
        // caption adds no marker.
        const auto at = text.find(row.accessKey);
        if (at != std::string::npos) text.insert(at, 1, '&');
    }
    return text;
}

// Starts from the command's own caption and prepends each parent's caption with " > ", stopping
// before the top-level menu, whose own menu is None.
std::string menuPath(CommandId id) {
    std::string path = command(id).caption;
    // The loop ends at the first menu whose parent is None. For LinearPhase05CL it gives "Crystal
    // Ladder > Classic > Linear Phase > .05 db equiripple" and leaves DESIGN out. A direct item
    // such as New yields just "New", and a top-level menu such as FileMenu just "FILE".
    for (CommandId m = command(id).menu; m != CommandId::None && command(m).menu != CommandId::None;
         m = command(m).menu)
        path = std::string(command(m).caption) + " > " + path;
    // Each step looks rows up again through command, so a parent id with no row throws rather than
    // ending the path early.
    return path;
}

}  // namespace filter
