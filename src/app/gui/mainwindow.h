// The multiple-document main window: the frame of every schematic, plot and
// picker window, with the whole menu bar, the four-line help line along the
// bottom and the start-up and shut-down of the program.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "app/gui/infowindows.h"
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
    // Ends the program once the main window has closed (default: quit the event loop).
    std::function<void()> endProgram;
};

class MainWindow : public QMainWindow, public MenuSeam, private StartUpWindow {
    Q_OBJECT
public:
    // Builds the window and runs start-up on `model`.  `programFolder` is the
    // folder the program runs from; tables/, designs/ and the manual sit there.
    MainWindow(CircuitModel& model, const std::string& programFolder,
               MainWindowSeams seams = {}, MainWindowHooks hooks = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    CircuitModel& model() { return model_; }
    MainWindowHooks& hooks() { return hooks_; }

    // Every menu item, sub-menu head and menu title by its control name
    // ("newfilter", "printfilter", "design", ...); null for an unknown name.
    // The window itself runs Exit, Calculator, the arrangements, the options
    // and the HELP items; every other command (New, Open Filter, Save Filter,
    // Undo, the designs, analyses, prints and edits) is connected by the code
    // that owns it, through the triggered signal of its action.
    QAction* action(const QString& name) const;
    // Menus and sub-menus by control name ("file", "edit", "linearphase", ...).
    QMenu* menu(const QString& name) const;

    // The four help-line texts; commands set them with setHelpLine.
    HelpLine& helpLine() { return help_; }
    QWidget* helpLineBox() const { return helpline_; }
    QLabel* helpLabel(int line) const;  // 0..3 (Label2 .. Label5)

    // Sets the menu state from model().lastFilterIndex.
    void updatemenus() override;
    void setMenuEnabled(const std::string& name, bool enabled) override;

    // HELP > HELP: shows the manual, or offers to search for it.
    void openHelpFile();

    // The commercial-message window while it is open.
    CommercialMessage* commercialMessage() const;
    QMdiSubWindow* commercialMessageWindow() const { return nag_; }

    // Window arrangements of the WINDOW menu.
    void cascade();
    void tileHorizontal();
    void tileVertical();
    void arrangeIcons();

    // UTILITIES > Calculator.
    void startCalculator();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
    void buildHelpLine();
    void paintHelpLine(const HelpLine& h);
    void toggleOption(const QString& name);
    void placeCommercialMessage();
    void fillWindowList();
    void showTroubleshooting();
    void showAbout();
    void showAboutCalculator();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    QMenu* addMenu(QMenu* parentMenu, const QString& name, const QString& caption);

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
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    QActionGroup* arrangement_ = nullptr;
    QList<QAction*> windowList_;
    QPointer<QMdiSubWindow> nag_;
    QPointer<TroubleshootingWindow> trouble_;
    QPointer<HelpWindow> helpWindow_;
    bool ending_ = false;  // the program is ending: windows close without their own handling

    friend class MainWindowHelpViewer;
};

}  // namespace filter
