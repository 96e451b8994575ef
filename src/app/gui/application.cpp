#include "app/gui/application.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

#include "analyses/gui/printing.h"
#include "analyses/gui/statisticswindow.h"
#include "app/gui/getdata.h"
#include "crystals/gui/crystalparms.h"
#include "crystals/gui/savecrystalwindow.h"
#include "editing/editcommands.h"
#include "editing/enterdesign.h"
#include "editing/gui/dipolepickers.h"
#include "editing/gui/standardwindow.h"
#include "editing/valuerework.h"
#include "lcdesign/gui/designdialogs.h"
#include "model/undo.h"
#include "model/workspace.h"
#include "pictures/gui/symbols.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"
#include "schematics/gui/inductorwindow.h"
#include "schematics/gui/schematicwindow.h"
#include "schematics/gui/symbolsource.h"
#include "schematics/gui/titledialog.h"
#include "synthesis/pads.h"
#include "ui/gui/childwindows.h"
#include "ui/gui/fixedlayout.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

// The schematic draws the pictures of the dipole pickers, on a clear
// ground so that the return line under the shunt arms shows through.
class PickerSymbols : public SymbolSource {
public:
    QPixmap symbol(int code) const override {
        QPixmap pix(kSymbolSize, kSymbolSize);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        drawDipolePicture(p, code, QRectF(0, 0, kSymbolSize, kSymbolSize));
        return pix;
    }
};

// An analysis command's window as the command drives it: shown again with
// new ranges, the window also becomes the active one, not only the one in
// front.  (The statistical analysis redraws its windows without taking the
// activation from its tool window.)
class ActivatingPlot : public PlotWindowPort {
public:
    explicit ActivatingPlot(PlotFrame& window) : w_(window) {}
    PlotFields& fields() override { return w_.fields(); }
    void showRaiseAndClear() override {
        w_.showRaiseAndClear();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w_.parentWidget())) activateChildWindow(sub);
    }
    void setCaption(const std::string& caption) override { w_.setCaption(caption); }
    void drawAxes() override { w_.drawAxes(); }
    bool plot(int slot) override { return w_.plot(slot); }

private:
    PlotFrame& w_;
};

}  // namespace

// The statistical analysis draws in the plot windows that are open, asks
// for the tolerances on the data-entry dialog and drives its tool window.
class Application::StatisticsLink : public StatisticsHost {
public:
    explicit StatisticsLink(Application& app) : app_(app) {}

    bool isOpen(WindowId id) const override {
        const PlotFrame* w = frame(id);
        return w && w->isOpen();
    }
    void plot(WindowId id, int slot) override {
        if (PlotFrame* w = frame(id); w && w->isOpen()) w->plot(slot);
    }
    void redrawPowerGain() override {
        PlotWindow& w = app_.plotWindow(WindowId::PlotPEG);
        w.showRaiseAndClear();
        w.drawAxes();
        for (int slot = 0; slot <= app_.model_.lastFilterIndex; ++slot)
            if (!w.plot(slot)) break;  // an aborted sweep closed it
    }
    bool askTolerances() override {
        EditContext ctx = app_.editContext();
        return gettolerance(ctx);
    }
    void chooseElements(ElementSelection& selection) override {
        if (app_.seams_.chooseElements) {
            app_.seams_.chooseElements(selection);
            return;
        }
        SensitivityDialog dialog(selection, app_.window_.get());
        dialog.exec();
    }
    void noPlotWindow(const std::string& title, const std::string& text) override {
        app_.messages_->show(title, text, Buttons::Ok, BoxIcon::None);
    }
    void refreshMenus() override { app_.updatemenus(); }
    void showHelp(const HelpLines& lines) override { app_.setHelpLine(lines); }
    void setStepCaption(const std::string& caption) override {
        if (app_.statisticsWindow_)
            app_.statisticsWindow_->setStepCaption(QString::fromStdString(caption));
    }
    void wantPasses(bool on) override {
        if (app_.statisticsWindow_) app_.statisticsWindow_->setPassesRunning(on);
    }
    void slotOneInUse(bool inUse) override {
        app_.plotShared_.slotOneIsRunCopy = inUse;
        // The run perturbs copies of slot 0, whose crystal set must stay as
        // the run took it: no user crystal set is stored until the run ends.
        // A comparison design alone leaves the item on; the menu state
        // never touches it.
        app_.window_->setMenuEnabled(CommandId::UserCrystalParameters, !inUse);
        // The run has overwritten slot 1: a comparison design's schematic
        // would show values slot 1 no longer holds.
        if (!inUse) return;
        if (SchematicWindow* w = app_.schematics_ ? app_.schematics_->existing(1) : nullptr) {
            app_.clearSchematic(1);
            closeChildWindow(w);
        }
    }

    void comparisonDropped() override {
        for (WindowId id : plotWindows()) {
            if (PlotWindow* w = app_.existingPlotWindow(id); w && w->isOpen())
                w->redraw();
            else if (TimeWindow* t = app_.existingTimeWindow(id); t && t->isOpen())
                t->redraw();
        }
    }

private:
    PlotFrame* frame(WindowId id) const {
        if (PlotWindow* w = app_.existingPlotWindow(id)) return w;
        return app_.existingTimeWindow(id);
    }
    Application& app_;
};

Application::Application(const std::string& programFolder, AppSeams seams)
    : seams_(std::move(seams)) {
    random_ = std::make_unique<TwisterRandomSource>();
    statisticsLink_ = std::make_unique<StatisticsLink>(*this);
    run_ = std::make_unique<StatisticalRun>(model_, *statisticsLink_, *random_);
    if (seams_.messages) {
        messages_ = seams_.messages;
    } else {
        ownMessages_ = std::make_unique<QtMessageBox>();
        messages_ = ownMessages_.get();
    }
    if (seams_.files) {
        files_ = seams_.files;
    } else {
        ownFiles_ = std::make_unique<QtFileDialog>();
        files_ = ownFiles_.get();
    }
    if (seams_.titles) {
        titles_ = seams_.titles;
    } else {
        ownTitles_ = std::make_unique<QtTitlePrompt>();
        titles_ = ownTitles_.get();
    }
    if (seams_.prompt) {
        prompt_ = seams_.prompt;
    } else {
        ownPrompt_ = std::make_unique<QtPrompt>(model_, plotDefaults_, *messages_);
        prompt_ = ownPrompt_.get();
    }
    fileSeams_ = std::make_unique<DesignFileSeams>(DesignFileSeams{*this, *files_, *messages_});

    MainWindowSeams windowSeams;
    windowSeams.settings = seams_.settings;
    windowSeams.messages = messages_;
    windowSeams.files = files_;
    windowSeams.helpViewer = seams_.helpViewer;
    MainWindowHooks hooks;
    hooks.newFilter = [this] { newFilter(); };
    hooks.saveDesign = [this] { return saveFilter(); };
    hooks.drawSchematic = [this] { drawCurrentSchematic(); };
    hooks.schematicShown = [this] { return schematics_ && schematics_->state.schematicShown; };
    hooks.schematicWindow = [this](int slot) -> QMdiSubWindow* {
        return schematics_ ? schematics_->existing(slot) : nullptr;
    };
    window_ = std::make_unique<MainWindow>(model_, programFolder, windowSeams, hooks);
    // Dialogs open over the main window.
    if (ownMessages_) ownMessages_->setParentWidget(window_.get());
    if (ownFiles_) ownFiles_->setParentWidget(window_.get());
    if (ownTitles_) ownTitles_->setParentWidget(window_.get());
    if (ownPrompt_) ownPrompt_->setParentWidget(window_.get());
    symbols_ = std::make_unique<PickerSymbols>();
    inductors_ = std::make_unique<InductorWindow>(model_, window_.get(), messages_);
    inductors_->setRedrawSchematic([this] { drawCurrentSchematic(); });
    inductors_->setHelpLine([this](const std::array<std::string, 4>& t) { setHelpLine(t); });
    if (seams_.crystalDialog) {
        crystalDialog_ = seams_.crystalDialog;
    } else {
        ownCrystalDialog_ = std::make_unique<QtCrystalDialog>(
            model_, *prompt_, *messages_, window_->settings(), crystalSetFolders(), window_.get());
        crystalDialog_ = ownCrystalDialog_.get();
    }
    // The two dipole pickers are loaded hidden at start-up.
    pickers_ = std::make_unique<DipolePickers>(window_->mdiArea());
    pickers_->clicked = [this](Picker which, int index) {
        if (run_->started()) return;  // slot 0 stays as the run copied it
        EditContext ctx = editContext();
        pickerClick(ctx, which, index);
        designChanged();
    };
    connectMenus();
}

Application::~Application() = default;

SchematicWindows& Application::schematics() {
    if (!schematics_) {
        schematics_ = std::make_unique<SchematicWindows>(window_->mdiArea(), model_, *messages_,
                                                         *titles_);
        schematics_->setSymbolSource(symbols_.get());
        SchematicWindows::Hooks& h = schematics_->hooks;
        h.setHelpLine = [this](const std::array<std::string, 4>& t) { setHelpLine(t); };
        h.showHelpLine = [this] { showHelpLine(window_->helpLine()); };
        h.updateMenus = [this] { updatemenus(); };
        h.helpLineHeightTwips = [this] {
            QWidget* box = window_->helpLineBox();
            return box && box->isVisible() ? pixelsToTwips(box->height()) : 0.0;
        };
        h.enablePrintSchematic = [this](bool on) {
            window_->setMenuEnabled(CommandId::PrintSchematic, on);
        };
        h.saveDesign = [this] { return saveFilter(); };
        h.newFilter = [this] { newFilter(); };
        h.placeNextPlot = [this](double left, double top) {
            plotShared_.nextWindowLeft = left;
            plotShared_.nextWindowTop = top;
        };
        h.hidePickers = [this] { hidePickers(); };
        h.hideDoneButton = [this] { setDoneVisible(false); };
        h.pickerWidthTwips = [this] { return pickers_ ? pickers_->seriesWidthTwips() : 0.0; };
        h.popupAnalyzeMenu = [this](const QPoint& at) {
            if (QMenu* m = window_->menu(CommandId::AnalyzeMenu)) m->popup(at);
        };
        // A dipole pops up the program's EDIT menu; its items run their commands.
        schematics_->setEditMenu(window_->menu(CommandId::EditMenu));
    }
    return *schematics_;
}

void Application::connectMenus() {
    // Every item the program runs, and every item not built yet, through
    // the handler of its row; the main window connects its own.
    for (const CommandRow& row : commandTable()) {
        if (!row.handler.program && !row.handler.notAvailable) continue;
        const CommandId id = row.id;
        connect(window_->action(id), &QAction::triggered, this, [this, id] { runCommand(id); });
    }
    // The Ungroup sub-menu of the EDIT pop-up writes its help line as it opens.
    if (QMenu* ungroup = window_->menu(CommandId::UngroupMenu))
        connect(ungroup, &QMenu::aboutToShow, this, [this] { edit(CommandId::UngroupMenu); });
    // The EDIT pop-up of a dipole closed without a choice.  A chosen item
    // runs its command only after the menu has hidden, so the check waits
    // for the event loop (by the time a command's own dialog runs one, the
    // command has been counted).
    if (QMenu* edit = window_->menu(CommandId::EditMenu)) {
        connect(edit, &QMenu::aboutToShow, this, [this] { commandsAtEditMenu_ = commandsRun_; });
        connect(edit, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this, before = commandsAtEditMenu_] {
                if (commandsRun_ != before) return;
                EditContext ctx = editContext();
                editMenuDismissed(ctx);
            });
        });
    }
}

void Application::runCommand(CommandId id) {
    ++commandsRun_;
    const CommandRow& row = command(id);
    if (row.handler.program)
        row.handler.program(*this, id);
    else if (row.handler.notAvailable)
        commandNotAvailable(id);
}

void Application::commandNotAvailable(CommandId id) {
    messages_->show("Not available",
                    "\"" + menuPath(id) + "\" is not available in this version.", Buttons::Ok,
                    BoxIcon::Information);
}

// --- commands ---

void Application::newFilter() {
    // A run stops before the workspace it draws from is emptied.
    run_->abandon();
    newfilter_Click(model_, *this);
}

void Application::designChanged() {
    // The inductor window lists the inductors of the design in slot 0 again,
    // or closes when a comparison design is loaded beside it.  With no design
    // loaded (FILE > New, a cancelled design) it stays open as it is.
    if (model_.lastFilterIndex >= 0) inductors_->designChanged();
}

void Application::deleteFilter() { delete_Click(model_, *fileSeams_); }

void Application::appendFilter() {
    append_Click(model_, *fileSeams_);
    designChanged();
}

void Application::insertFilter() {
    insert_Click(model_, *fileSeams_);
    designChanged();
}

void Application::designInductors() { inductors_->openWindow(); }

void Application::openFilter() {
    openfilter_Click(model_, *fileSeams_);
    designChanged();
}

bool Application::saveFilter() {
    savefilter_Click(model_, *fileSeams_);
    return model_.designSaved;
}

void Application::undo() {
    EditContext ctx = editContext();
    undo_Click(ctx);
    designChanged();
}

CrystalSetFolders Application::crystalSetFolders() const {
    std::string user = seams_.userDataFolder;
    if (user.empty())
        user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    return {user, model_.programFolder};
}

void Application::enterUserCrystalParameters() {
    // Made on first use and after its close box; hidden after each set.
    if (!saveCrystal_) {
        auto* w = new SaveCrystalWindow(
            UserCrystalSetsContext{model_, *crystalDialog_, window_->settings(), *messages_,
                                   crystalSetFolders()},
            [this](const std::array<std::string, 4>& t) { setHelpLine(t); });
        QMdiSubWindow* sub = window_->mdiArea()->addSubWindow(
            w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, true);
        connect(w, &SaveCrystalWindow::hideRequested, sub, &QWidget::hide);
        w->followEnabled(window_->action(CommandId::UserCrystalParameters));
        // Of fixed size, as the menu command sets it: the window
        // arrangements leave it as it is, its six set buttons in view.
        sub->setFixedSize(twipsToPixels(SaveCrystalWindow::kWidthTwips, sub),
                          twipsToPixels(SaveCrystalWindow::kHeightTwips, sub));
        saveCrystal_ = sub;
    }
    activateChildWindow(saveCrystal_);
}

void Application::showStandardValues() {
    // Made on first use; Cancel and the close box only hide it, so the
    // choices stay until the program ends.
    if (!standard_) {
        auto* w = new StandardWindow([this](const StandardChoices& choices) {
            if (run_->started()) return;  // slot 0 stays as the run copied it
            EditContext ctx = editContext();
            standardizeValues(ctx, choices);
            designChanged();
        });
        QMdiSubWindow* sub = window_->mdiArea()->addSubWindow(
            w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(w, &StandardWindow::hideRequested, sub, &QWidget::hide);
        // The window's size is that of its client area: OK and Cancel sit
        // at its bottom.  Of fixed size, the window arrangements leave it as
        // it is.
        sub->setFixedSize(outerSizeFor(sub, QSize(twipsToPixels(StandardWindow::kWidthTwips, sub),
                                                  twipsToPixels(StandardWindow::kHeightTwips, sub))));
        standard_ = sub;
    }
    activateChildWindow(standard_);
}

void Application::enterDesign() {
    EditContext ctx = editContext();
    enter_Click(ctx);
}

void Application::edit(CommandId id) {
    EditContext ctx = editContext();
    if (!editCommand(ctx, id)) commandNotAvailable(id);
    designChanged();
}

EditContext Application::editContext() {
    return EditContext{model_, *prompt_, *messages_, *this, *this, plotDefaults_, crystalDialog_};
}

void Application::drawCurrentSchematic() {
    if (model_.currentFilter < 0 || model_.lastFilterIndex < 0) return;
    drawSchematic(model_.currentFilter);
}

void Application::analyze(Analysis a) {
    AnalysisContext ctx{model_, *prompt_, *messages_, plotDefaults_,
                        [this](const std::array<std::string, 4>& t) { setHelpLine(t); },
                        [this](CommandId item, bool on) { window_->setMenuEnabled(item, on); }};
    const WindowId id = analysisInfo(a).window;
    PlotFrame& frame = findTimeWindowRow(id) ? static_cast<PlotFrame&>(timeWindow(id))
                                             : static_cast<PlotFrame&>(plotWindow(id));
    ActivatingPlot window(frame);
    runAnalysis(a, ctx, window);
}

TimeWindow* Application::existingTimeWindow(WindowId id) const {
    auto it = timeWindows_.find(id);
    return it == timeWindows_.end() ? nullptr : it->second;
}

TimeWindow& Application::timeWindow(WindowId id) {
    if (TimeWindow* w = existingTimeWindow(id)) return *w;
    auto* w = new TimeWindow(id, model_, plotShared_, plotDefaults_);
    QMdiSubWindow* sub = window_->mdiArea()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinimizeButtonHint);
    sub->hide();
    w->setEvaluators(sweepEvaluators(model_, *messages_));
    w->setHelpLine = [this](const std::array<std::string, 4>& t) { setHelpLine(t); };
    w->onUnload = [this, id, sub] {
        const PlotWindowRow& row = anyPlotWindowRow(id);
        window_->setMenuEnabled(row.printEntry, false);
        window_->setMenuEnabled(row.clipboardEntry, false);
        // The next command makes a fresh window at the next cascade place.
        timeWindows_.erase(id);
        sub->deleteLater();
        run_->plotWindowClosed();
    };
    timeWindows_[id] = w;
    return *w;
}

PlotWindow* Application::existingPlotWindow(WindowId id) const {
    auto it = plotWindows_.find(id);
    return it == plotWindows_.end() ? nullptr : it->second;
}

PlotWindow& Application::plotWindow(WindowId id) {
    if (PlotWindow* w = existingPlotWindow(id)) return *w;
    auto* w = new PlotWindow(id, model_, plotShared_, plotDefaults_);
    QMdiSubWindow* sub = window_->mdiArea()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinimizeButtonHint);
    sub->hide();
    w->setEvaluators(sweepEvaluators(model_, *messages_));
    w->setHelpLine = [this](const std::array<std::string, 4>& t) { setHelpLine(t); };
    w->onUnload = [this, id] {
        const PlotWindowRow& row = plotWindowRow(id);
        window_->setMenuEnabled(row.printEntry, false);
        window_->setMenuEnabled(row.clipboardEntry, false);
        run_->plotWindowClosed();
    };
    plotWindows_[id] = w;
    return *w;
}

std::vector<PlotFrame*> Application::existingPlotFrames() const {
    std::vector<PlotFrame*> frames;
    for (const auto& [id, w] : plotWindows_) frames.push_back(w);
    for (const auto& [id, w] : timeWindows_) frames.push_back(w);
    return frames;
}

void Application::statistical() {
    // Made on first use; its close box ends a run and hides it.
    if (!statistics_) {
        statisticsWindow_ = new StatisticsWindow(*run_);
        QMdiSubWindow* sub = window_->mdiArea()->addSubWindow(
            statisticsWindow_, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowTitle(statisticsWindow_->windowTitle());
        statistics_ = sub;
    }
    if (!statistics_->isVisible()) {
        // Shown again at the top left of the workspace.  Its client area
        // holds the five labels; the window is at least wide enough for its
        // whole caption.  Of fixed size, it is a tool window: it opens framed
        // at this size, and the window arrangements leave it as it is.
        statistics_->setMinimumSize(0, 0);
        statistics_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QSize outer = outerSizeFor(statistics_, statisticsWindow_->size());
        statistics_->resize(outer);
        outer.setWidth(std::max(outer.width(), captionWidth(statistics_)));
        statistics_->setFixedSize(outer);
        statistics_->move(0, 0);
    }
    activateChildWindow(statistics_);
}

PlotFrame* Application::openPlotFrame(CommandId item) const {
    for (PlotFrame* w : existingPlotFrames())
        if (w->isOpen() && (w->row().printEntry == item || w->row().clipboardEntry == item))
            return w;
    return nullptr;
}

// --- printing and clipboard ---

Printing& Application::printing() {
    if (!printing_) {
        PrinterSeam* seam = seams_.printer;
        if (!seam) {
            ownPrinter_ = std::make_unique<QtPrinterSeam>(window_.get());
            seam = ownPrinter_.get();
        }
        printing_ = std::make_unique<Printing>(*seam, *files_, *messages_);
    }
    return *printing_;
}

void Application::printerSetup() { printing().printerSetup(); }

void Application::printSchematic() {
    // The schematic of slot 0 as it is laid out (made first when it never
    // was): the whole drawing, also the part a short window scrolls to.
    SchematicWindow* w = schematics().window(0);
    if (w && w->canvas()) printing().printWindow(*w->canvas(), w->windowTitle());
}

void Application::printPlot(CommandId item) {
    if (PlotFrame* w = openPlotFrame(item)) printing().printplot(*w);
}

void Application::copyPlot(CommandId item, ClipboardCopy how) {
    if (PlotFrame* w = openPlotFrame(item)) filter::copyPlot(*w, how);
}

bool Application::chooseFunction() {
    if (seams_.selectFunction) return seams_.selectFunction();
    SelectFunctionDialog dialog(model_, window_.get());
    dialog.clearall = [this] { clearall(model_, *this); };
    dialog.setHelpLine = [this](const std::array<std::string, 4>& t) { setHelpLine(t); };
    return dialog.choose();
}

std::string Application::chooseTermination() {
    if (seams_.askTermination) return seams_.askTermination();
    TerminationDialog dialog(window_.get());
    return dialog.choose();
}

DesignContext Application::designContext() {
    DesignContext ctx{model_, synthesis_, *prompt_, *messages_,
                      [this](const std::array<std::string, 4>& t) { setHelpLine(t); }, nullptr};
    ctx.setFirstHelpText = [this](const std::string& text) {
        window_->helpLine().helpMessage1 = text;
    };
    return ctx;
}

LcDesignHooks Application::designHooks() {
    LcDesignHooks h;
    h.selectFunction = [this] { return chooseFunction(); };
    h.newFilter = [this] { newFilter(); };
    h.drawSchematic = [this] { drawCurrentSchematic(); };
    h.askTermination = [this] { return chooseTermination(); };
    return h;
}

void Application::designClosedForm(ClosedFormFamily f) {
    DesignContext ctx = designContext();
    LcDesignHooks hooks = designHooks();
    filter::designClosedForm(f, ctx, hooks);
    designChanged();
}

void Application::designTabled(TabledFamily f) {
    DesignContext ctx = designContext();
    LcDesignHooks hooks = designHooks();
    filter::designTabled(f, ctx, hooks);
    designChanged();
}

void Application::designCoupledResonator(CoupledResonatorFamily f) {
    DesignContext ctx = designContext();
    LcDesignHooks hooks = designHooks();
    filter::designCoupledResonator(f, ctx, hooks);
    designChanged();
}

void Application::designClassicCrystalLadder(ClassicCrystalFamily f) {
    DesignContext ctx = designContext();
    LcDesignHooks hooks = designHooks();
    filter::designClassicCrystalLadder(f, ctx, *crystalDialog_, hooks);
    designChanged();
}

void Application::designDishalCrystalLadder(DishalFamily f) {
    DesignContext ctx = designContext();
    LcDesignHooks hooks = designHooks();
    filter::designDishalCrystalLadder(f, ctx, *crystalDialog_, hooks);
    designChanged();
}

void Application::designPad(PadKind kind) {
    HelpLineFunction help([this](const HelpLines& t) { setHelpLine(t); });
    if (attenuatorPad(model_, kind, *prompt_, *messages_, &help))
        drawCurrentSchematic();
    else
        newFilter();
    designChanged();
}

// --- WorkspaceUi ---

void Application::setHelpLine(const std::array<std::string, 4>& texts) {
    ::filter::setHelpLine(window_->helpLine(), texts);
}

void Application::setMenuEnabled(CommandId item, bool enabled) {
    window_->setMenuEnabled(item, enabled);
}

void Application::setMenuCaption(CommandId item, const std::string& caption) {
    if (QAction* a = window_->action(item)) a->setText(QString::fromStdString(caption));
}

void Application::updatemenus() {
    window_->updatemenus();
    // With one design loaded the Undo item shows the states still saved,
    // also after a comparison design was dropped.
    if (model_.lastFilterIndex == 0) {
        setMenuEnabled(CommandId::Undo, model_.undoDepth > 0);
        setMenuCaption(CommandId::Undo, undoCaption(model_.undoDepth));
    }
}

void Application::clearSchematic(int slot) {
    // A window that was never shown has nothing to clear; making it here
    // would place it before its design exists.
    if (!schematics().existing(slot)) return;
    const int saved = model_.currentFilter;
    model_.currentFilter = slot;
    schematics().clearSchematic();
    model_.currentFilter = saved;
}

void Application::drawSchematic(int slot) {
    model_.currentFilter = slot;
    schematics().drawSchematic();
}

void Application::setSchematicCaption(int slot, const std::string& caption) {
    if (SchematicWindow* w = schematics().window(slot))
        w->setWindowTitle(QString::fromStdString(caption));
}

void Application::hideSchematicWindows() { schematics().hideSchematics(); }

void Application::resetDrawPosition() {
    schematics().drawX = 30;
    schematics().drawY = 40;
}

void Application::unloadWindow(WindowId window) {
    if (window == WindowId::DataEntry) {
        if (ownPrompt_) ownPrompt_->unload();
        return;
    }
    if (window == WindowId::CrystalParameters) {
        if (ownCrystalDialog_) ownCrystalDialog_->unload();
        return;
    }
    if (PlotWindow* w = existingPlotWindow(window); w && w->isOpen()) w->unload();
    if (TimeWindow* w = existingTimeWindow(window); w && w->isOpen()) w->unload();
}

void Application::hidePickers() {
    if (!pickers_) return;
    pickers_->hide(Picker::Series);
    pickers_->hide(Picker::Shunt);
}

// --- EditWindows ---

void Application::showPicker(Picker which) { pickers_->show(which); }

void Application::hidePicker(Picker which) { pickers_->hide(which); }

void Application::setDoneVisible(bool visible) {
    if (pickers_) pickers_->setDoneVisible(visible);
}

void Application::showEntrySchematic() {
    SchematicWindow* w = schematics().window(0);
    if (!w) return;
    clearSchematic(0);
    // Beside the series picker, at its top, at the size of a new window
    // whatever an arrangement of the last design left.
    schematics().placeAsNew(w);
    w->move(twipsToPixels(pickers_->seriesWidthTwips()), 0);
    w->setWindowTitle(QString::fromStdString(model_.spec[0].designName.toString()));
    w->show();
}

void Application::clearDesignWork() { synthesis_.clearWorkArrays(); }


}  // namespace filter
