// The multiple-document main window: the frame of every schematic, plot and
// picker window, with the whole menu bar, the four-line help line along the
// bottom and the start-up and shut-down of the program.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "app/gui/commandmenus.h"
#include "app/gui/infowindows.h"
#include "app/commands.h"
#include "app/helpfile.h"
#include "app/helpline.h"
#include "app/menustate.h"
#include "app/session.h"
#include "model/circuitmodel.h"
#include "ui/gui/qtseams.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;

namespace filter {

// How the window reaches the user.  A null member is answered by the window's
// own Qt implementation (QSettings, message boxes, file dialogs, its help
// window); tests give scripted ones.
struct MainWindowSeams {
    SettingsSeam* settings = nullptr;
    MessageBoxSeam* messages = nullptr;
    FileDialogSeam* files = nullptr;
    HelpViewerSeam* helpViewer = nullptr;
};

// Commands of the other parts of the program that the main window calls.
// Each may stay empty; the window then leaves that step out.
struct MainWindowHooks {
    std::function<void()> newFilter;         // the workspace reset (FILE > New); run at the end
    std::function<bool()> saveDesign;        // FILE > Save Filter; false when cancelled
    std::function<void()> drawSchematic;     // redraws the schematic of currentFilter
    std::function<bool()> schematicShown;    // a schematic has been drawn since start-up
    std::function<QMdiSubWindow*(int slot)> schematicWindow;  // the schematic window of a slot
    std::function<void()> loadDipolePickers; // creates both dipole pickers hidden
    std::function<void()> clearSchematicWindows;
    // Starts a program without waiting for it; false when it cannot start.
    std::function<bool(const QString& program)> startProgram;
    // Opens a web address in the user's browser; false when no browser
    // could be started.
    std::function<bool(const QString& address)> openWebPage;
    // Ends the program once the main window has closed (default: quit the event loop).
    std::function<void()> endProgram;
};

// Where the restored main window's frame stands: at the top left of the
// screen's available area, as wide as the screen and 0.95 of its height,
// made no larger than the available area, so that the title bar and the
// frame's buttons can always be reached.
QRect restoredFrameGeometry(const QRect& screen, const QRect& available);

// The part of the workspace `area` that the tool windows at `tools` leave
// free for Cascade and the tiles: the largest rectangle of it that no tool
// window covers.  The whole workspace when there is no tool window in it, or
// when the tool windows leave less than a quarter of it free (they stay on
// top of the arranged windows then).
QRect freeWorkspace(const QRect& area, const QList<QRect>& tools);

class MainWindow : public QMainWindow,
                   public MenuSeam,
                   public WindowCommands,
                   private StartUpWindow {
    Q_OBJECT
public:
    // Builds the window and runs start-up on `model`.  `programFolder` is the
    // folder the program runs from; tables/, designs/ and the manual sit there.
    MainWindow(CircuitModel& model, const std::string& programFolder,
               MainWindowSeams seams = {}, MainWindowHooks hooks = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // The per-user settings the window reads its options from.
    SettingsSeam& settings() { return *settings_; }
    CircuitModel& model() { return model_; }
    MainWindowHooks& hooks() { return hooks_; }

    // Every menu item, sub-menu head and menu title of the command table.
    // The window itself runs the items whose handler is one of its own
    // (Exit, Calculator, the arrangements, the options, the HELP items); the
    // program connects the others.
    QAction* action(CommandId id) const;
    // Menus and sub-menus.
    QMenu* menu(CommandId id) const;
    // The same by control name ("newfilter", "printfilter", "design", ...);
    // null for an unknown name.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // The four help-line texts; commands set them with setHelpLine.
    HelpLine& helpLine() { return help_; }
    QWidget* helpLineBox() const { return helpline_; }
    QLabel* helpLabel(int line) const;  // 0..3 (Label2 .. Label5)

    // Sets the menu state from model().lastFilterIndex.
    void updatemenus() override;
    void setMenuEnabled(CommandId item, bool enabled) override;

    // HELP > HELP: shows the manual, or offers to search for it.
    void openHelpFile() override;
    // The other HELP items.
    void openUpdatePage() override;
    void openHomePage() override;
    void showTroubleshooting() override;
    void showAbout() override;
    void showAboutCalculator() override;
    // FILE > Exit: closes the window, which ends the program.
    void exitProgram() override;
    // Reverses an OPTIONS item, saves it and redraws what it changes.
    void toggleOption(CommandId option) override;

    // The commercial-message window while it is open.
    CommercialMessage* commercialMessage() const;
    QMdiSubWindow* commercialMessageWindow() const { return nag_; }

    // Window arrangements of the WINDOW menu.
    void cascade() override;
    void tileHorizontal() override;
    void tileVertical() override;
    void arrangeIcons() override;

    // UTILITIES > Calculator.
    void startCalculator() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // StartUpWindow
    void placeMainWindow() override;
    void showCommercialMessage() override;
    void setHelpLineShown(bool shown) override;
    void loadDipolePickers() override;
    void setOptionChecks(const DisplayOptions& options) override;
    void clearSchematicWindows() override;

    void buildMenus();
    void openWebPage(const char* address);
    void buildHelpLine();
    void paintHelpLine(const HelpLine& h);
    void placeCommercialMessage();
    void fitRestoredFrame();
    void fitRestoredFrameOnce();
    void followFrameEdges();
    void fillWindowList();
    // Where Cascade and the tiles lay the other windows out.
    QRect arrangementArea() const;

    CircuitModel& model_;
    MainWindowHooks hooks_;
    HelpLine help_;

    std::unique_ptr<QtSettings> ownSettings_;
    std::unique_ptr<QtMessageBox> ownMessages_;
    std::unique_ptr<QtFileDialog> ownFiles_;
    std::unique_ptr<HelpViewerSeam> ownViewer_;
    SettingsSeam* settings_;
    MessageBoxSeam* messages_;
    FileDialogSeam* files_;
    HelpViewerSeam* viewer_;

    QMdiArea* mdi_;
    QWidget* helpline_ = nullptr;
    QLabel* labels_[4] = {};
    std::unique_ptr<CommandMenus> menus_;
    QActionGroup* arrangement_ = nullptr;
    QList<QAction*> windowList_;
    QPointer<QMdiSubWindow> nag_;
    QPointer<TroubleshootingWindow> trouble_;
    QPointer<HelpWindow> helpWindow_;
    QRect restoredFrame_;        // the frame's place when restored; empty: no screen
    QSize placedSize_;           // the window's own size that the placement gave
    QSize fittedEdges_;          // the frame's edges the last fit allowed for
    int edgeRefits_ = 0;         // fits still due when the frame's edges change
    QTimer frameSettle_;         // the fit waits until the frame stands still
    bool restoredFrameFitted_ = false;
    bool ending_ = false;  // the program is ending: windows close without their own handling

    friend class MainWindowHelpViewer;
};

}  // namespace filter
