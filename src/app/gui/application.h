// The program put together: the circuit model, the main window and every
// window and command that works on the model, with the menu items connected
// to their commands.
#pragma once

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/plotprompt.h"
#include "analyses/statistics.h"
#include "app/commands.h"
#include "app/gui/mainwindow.h"
#include "crystals/crystaldialog.h"
#include "editing/editframe.h"
#include "lcdesign/lcdesign.h"
#include "model/circuitmodel.h"
#include "model/designcommands.h"
#include "plots/axes.h"
#include "plots/plotdefaults.h"
#include "ui/workspaceui.h"

namespace filter {

class PlotFrame;
class PlotWindow;
class TimeWindow;
class PrinterSeam;
class QtPrinterSeam;
class Printing;
class SchematicWindows;
class InductorWindow;
class QtPrompt;
class TitleSeam;
class QtTitlePrompt;
class SymbolSource;
class QtCrystalDialog;
class SaveCrystalWindow;
class DipolePickers;
class StatisticsWindow;

// How the program reaches the user; a null member is answered by the Qt
// dialogs.  Tests give scripted ones.
struct AppSeams {
    SettingsSeam* settings = nullptr;
    MessageBoxSeam* messages = nullptr;
    FileDialogSeam* files = nullptr;
    PromptSeam* prompt = nullptr;
    TitleSeam* titles = nullptr;
    HelpViewerSeam* helpViewer = nullptr;
    // The selection dialog and the termination dialog of the designs.
    std::function<bool()> selectFunction;
    std::function<std::string()> askTermination;
    // The crystal parameter dialog.
    CrystalDialogSeam* crystalDialog = nullptr;
    // The printer set-up dialog and the printers of the machine.
    PrinterSeam* printer = nullptr;
    // The element selection of a sensitivity run (ticks made in place).
    std::function<void(ElementSelection&)> chooseElements;
    // The user's data folder, where saved crystal sets go (empty: the
    // system's per-user application data folder).
    std::string userDataFolder;
};

class Application : public QObject,
                    public ProgramCommands,
                    private WorkspaceUi,
                    private EditWindows {
    Q_OBJECT
public:
    Application(const std::string& programFolder, AppSeams seams = {});
    ~Application() override;

    CircuitModel& model() { return model_; }
    MainWindow& window() { return *window_; }
    SchematicWindows& schematics();
    DipolePickers& pickers() { return *pickers_; }
    PlotShared& plotShared() { return plotShared_; }
    // A frequency-domain plot window, created hidden on first use.
    PlotWindow& plotWindow(WindowId id);
    PlotWindow* existingPlotWindow(WindowId id) const;
    // A time-response window, created hidden on first use and destroyed
    // when it closes.
    TimeWindow& timeWindow(WindowId id);
    TimeWindow* existingTimeWindow(WindowId id) const;
    // Every plot window made so far, frequency-domain and time-response.
    std::vector<PlotFrame*> existingPlotFrames() const;
    // The printer and the prints of the run, made on first use.
    Printing& printing();
    // The crystal parameter dialog, as the crystal designs and the value
    // editor show it.
    CrystalDialogSeam& crystalDialog() { return *crystalDialog_; }
    // The program's own crystal dialog (null when a test gave one).
    QtCrystalDialog* qtCrystalDialog() const { return ownCrystalDialog_.get(); }
    // Where the user crystal sets are read and written.
    CrystalSetFolders crystalSetFolders() const;
    // The user crystal-set window while it exists.
    QMdiSubWindow* saveCrystalWindow() const { return saveCrystal_; }
    QMdiSubWindow* standardValuesWindow() const { return standard_; }
    // The statistical analysis and its tool window (null until first shown).
    StatisticalRun& statisticalRun() { return *run_; }
    StatisticsWindow* statisticsWindow() const { return statisticsWindow_; }
    QMdiSubWindow* statisticsSubWindow() const { return statistics_; }

    // The commands behind the menu items.
    void newFilter() override;
    void openFilter() override;
    bool saveFilter() override;
    void deleteFilter() override;
    void appendFilter() override;
    void insertFilter() override;
    void undo() override;
    void designInductors() override;
    void analyze(Analysis a) override;
    void statistical() override;
    void designClosedForm(ClosedFormFamily f) override;
    void designTabled(TabledFamily f) override;
    void designCoupledResonator(CoupledResonatorFamily f) override;
    void designClassicCrystalLadder(ClassicCrystalFamily f) override;
    void designDishalCrystalLadder(DishalFamily f) override;
    void designPad(PadKind kind) override;
    void enterUserCrystalParameters() override;
    void enterDesign() override;
    void edit(CommandId id) override;
    void printerSetup() override;
    void printSchematic() override;
    void printPlot(CommandId item) override;
    void copyPlot(CommandId item, ClipboardCopy how) override;
    void drawCurrentSchematic();
    // Runs the handler of an item, or says that it is not available yet.
    void runCommand(CommandId id);

private:
    // What the statistical analysis asks of the program.
    class StatisticsLink;

    // WorkspaceUi
    void setHelpLine(const std::array<std::string, 4>& texts) override;
    void setMenuEnabled(CommandId item, bool enabled) override;
    void setMenuCaption(CommandId item, const std::string& caption) override;
    void updatemenus() override;
    void clearSchematic(int slot) override;
    void drawSchematic(int slot) override;
    void setSchematicCaption(int slot, const std::string& caption) override;
    void hideSchematicWindows() override;
    void resetDrawPosition() override;
    void unloadWindow(WindowId window) override;
    void hidePickers() override;
    void clearDesignWork() override;

    // EditWindows
    void showPicker(Picker which) override;
    void hidePicker(Picker which) override;
    void setDoneVisible(bool visible) override;
    void showEntrySchematic() override;
    void showStandardValues() override;
    // What the edit commands work with.
    EditContext editContext();

    void connectMenus();
    // Tells the inductor window that the design may have changed.
    void designChanged();
    // The open plot window whose print or clipboard item is `item`.
    PlotFrame* openPlotFrame(CommandId item) const;
    // Says that an item is not built yet, naming its whole menu path.
    void commandNotAvailable(CommandId id);
    bool chooseFunction();
    std::string chooseTermination();
    DesignContext designContext();
    LcDesignHooks designHooks();

    CircuitModel model_;
    // The plot ranges the user asked to keep for future plots (memory only).
    PlotDefaults plotDefaults_;
    // The work state of the LC design commands.
    SynthesisState synthesis_;
    AppSeams seams_;
    std::unique_ptr<QtMessageBox> ownMessages_;
    std::unique_ptr<QtFileDialog> ownFiles_;
    std::unique_ptr<QtTitlePrompt> ownTitles_;
    std::unique_ptr<QtPrompt> ownPrompt_;
    MessageBoxSeam* messages_ = nullptr;
    FileDialogSeam* files_ = nullptr;
    PromptSeam* prompt_ = nullptr;
    TitleSeam* titles_ = nullptr;
    std::unique_ptr<DesignFileSeams> fileSeams_;
    std::unique_ptr<QtCrystalDialog> ownCrystalDialog_;
    CrystalDialogSeam* crystalDialog_ = nullptr;
    QPointer<QMdiSubWindow> saveCrystal_;
    QPointer<QMdiSubWindow> standard_;
    QPointer<QMdiSubWindow> statistics_;
    StatisticsWindow* statisticsWindow_ = nullptr;

    // The statistical analysis outlives the windows it draws in.
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<StatisticsLink> statisticsLink_;
    std::unique_ptr<StatisticalRun> run_;

    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<SymbolSource> symbols_;
    std::unique_ptr<SchematicWindows> schematics_;
    std::unique_ptr<InductorWindow> inductors_;
    std::unique_ptr<DipolePickers> pickers_;
    PlotShared plotShared_;
    std::map<WindowId, PlotWindow*> plotWindows_;
    std::map<WindowId, TimeWindow*> timeWindows_;
    std::unique_ptr<QtPrinterSeam> ownPrinter_;
    std::unique_ptr<Printing> printing_;
    // Menu commands run so far, and their number when the EDIT menu of a
    // dipole last opened: the menu closed without a choice when it is the
    // same after the menu has gone.
    int commandsRun_ = 0;
    int commandsAtEditMenu_ = 0;
};

}  // namespace filter
