// The identities of the main window's menu entries and of the windows that
// commands open and close.  Code names a command or a window by these ids;
// the command table (app/commands.h) and the window table (ui/windowid.h)
// give each its control name, caption and the rest.
#pragma once

namespace filter {

// Every entry of the menu bar and of the EDIT pop-up, in menu order: the
// menu titles, the sub-menu heads, the items and the separators.
enum class CommandId {
    // FILE
    FileMenu, New, OpenFilter, SaveFilter, DeleteFilter, PrinterSetup,
    PrintMenu, PrintSchematic, PrintPEG, PrintPIG, PrintVEG, PrintVIG, PrintCEG, PrintCIG,
    PrintZin, PrintZout, PrintRL, PrintPhase, PrintGD, PrintIR, PrintUSR, PrintPR, PrintTPR,
    ClipboardMenu, CopyPEG, CopyPIG, CopyVEG, CopyVIG, CopyCEG, CopyCIG, CopyZin, CopyZout,
    CopyRL, CopyPhase, CopyGD, CopyIR, CopyUSR, CopyPR, CopyTPR,
    Exit,
    // UTILITIES
    UtilitiesMenu, Undo, Calculator, EnterDesign, AppendFilter, InsertFilter,
    UserCrystalParameters, SetQu, TransformZF, PartTolerance, StandardTolerance, DesignInductors,
    // ANALYZE
    AnalyzeMenu, PEG, PIG, VEG, VIG, CEG, CIG, InputZ, OutputZ, ReturnLoss, Phase, GroupDelay,
    ImpulseResponse, StepResponse, PulseResponse, TonePulseResponse, AnalyzeSeparator,
    Statistical,
    // DESIGN
    DesignMenu, Butterworth, Chebyshev, Elliptic, Bessel,
    LinearPhaseMenu, LinearPhase05, LinearPhase5, Gaussian, Legendre,
    TransitionalGaussianMenu, Gaussian6, Gaussian12,
    CoupledMenu, ButterworthCR, ChebyshevCR, BesselCR, LinearPhaseCRMenu, LinearPhase05CR,
    LinearPhase5CR, GaussianCR, LegendreCR, TransitionalGaussianCRMenu, Gaussian6CR, Gaussian12CR,
    CrystalMenu, ClassicMenu, ButterworthCL, ChebyshevCL, MinLossCL, BesselCL, LinearPhaseCLMenu,
    LinearPhase05CL, LinearPhase5CL, GaussianCL, LegendreCL, TransitionalGaussianCLMenu,
    Gaussian6CL, Gaussian12CL,
    DishalLsbMenu, DishalLsbButterworth, DishalLsbChebyshev,
    DishalUsbMenu, DishalUsbButterworth, DishalUsbChebyshev,
    PadMenu, PiPad, TPad,
    // OPTIONS
    OptionsMenu, HelpLineOption, PartsListOption, NanoUnitsOption, ShowCrystalOption,
    ShowTuningOption, ShowCoilOption, ShowParametersOption,
    // WINDOW
    WindowMenu, Cascade, TileHorizontal, TileVertical, ArrangeIcons,
    // HELP
    HelpMenu, Troubleshoot, Help, Updates, HomePage, AboutCalculator, About,
    // EDIT (pop-up only)
    EditMenu, ForDipole, EditSeparator, InsertDipole, ReplaceDipole, ChangeValues,
    TransformDipole, UngroupMenu, UngroupLeft, UngroupRight, Group, Split, SplitCapacitor, Swap,
    AutoTransformer, Norton, EqualizeAmplitude,

    None,  // the parent of a menu title
};

constexpr int kCommandCount = static_cast<int>(CommandId::None);

}  // namespace filter
