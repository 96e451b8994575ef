/*
 * Builds the main window on recording seams and checks its menus, help line, option toggles,
 * right-click pop-ups, child-window arrangement, scrolling message window, exit, help and about
 * actions. Fixture holds a CircuitModel, in-memory settings, a scripted message box and file
 * dialog, and a viewer that records each help request; its hooks count program ends and resets.
 * make installs those two hooks and shows a 1000 by 700 window. Most tests first store a usage
 * count of 10, so the message window does not open and cover the state under test. Two tests point
 * QSettings at a temporary folder so stored values can be read back.
 */
#include "app/gui/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/gui/infowindows.h"
#include "app/menustate.h"
#include "support/scripted.h"
#include "ui/gui/qtseams.h"

namespace filter {
namespace {

using namespace filter::testing;

// Records each request as folder and file name joined exactly as given, and reports success for
// every one.
struct RecordingViewer : HelpViewerSeam {
    std::vector<std::string> shown;
    // Returning true tells the window the manual was shown, so no fallback window or message
    // follows.
    bool showHelp(const std::string& folder, const std::string& fileName) override {
        shown.push_back(folder + fileName);
        return true;
    }
};

// A main window on scripted seams; nothing reaches the user's own settings.
struct Fixture {
    CircuitModel model;
    MemorySettings settings;
    ScriptedMessageBox box;
    ScriptedFileDialog files;
    RecordingViewer viewer;
    MainWindowHooks hooks;
    // Count calls to the endProgram and newFilter hooks that make installs.
    int ended = 0;
    int resets = 0;
    std::string folder = "/opt/filter";

    // The hooks are filled in before the window is built, since it is handed them at construction;
    // hooks set by a test beforehand are kept, and make overwrites only endProgram and newFilter.
    std::unique_ptr<MainWindow> make() {
        hooks.endProgram = [this] { ++ended; };
        hooks.newFilter = [this] { ++resets; };
        auto w = std::make_unique<MainWindow>(
            model, folder, MainWindowSeams{&settings, &box, &files, &viewer}, hooks);
        w->resize(1000, 700);
        w->show();
        return w;
    }
};

// The four help-line labels, top to bottom, in a form that compares directly with qtexts.
std::array<QString, 4> labels(const MainWindow& w) {
    return {w.helpLabel(0)->text(), w.helpLabel(1)->text(), w.helpLabel(2)->text(),
            w.helpLabel(3)->text()};
}

// Converts four std strings to QStrings so they can be compared with labels().
std::array<QString, 4> qtexts(const std::array<std::string, 4>& t) {
    return {QString::fromStdString(t[0]), QString::fromStdString(t[1]),
            QString::fromStdString(t[2]), QString::fromStdString(t[3])};
}

// A fresh window loads the sample specification into slot 0 with no design present, counts as
// saved, and takes the program folder it was given.
TEST(MainWindowStartUp, HoldsSampleSpecificationAndNoDesign) {
    Fixture f;
    f.settings.save("Notepad", "Usage", "timesused", "10");
    auto w = f.make();
    EXPECT_NE(w->mdiArea(), nullptr);
    EXPECT_EQ(f.model.currentFilter, 0);
    EXPECT_EQ(f.model.lastFilterIndex, -1);
    EXPECT_TRUE(f.model.designSaved);
    EXPECT_EQ(f.model.programFolder, "/opt/filter");
    EXPECT_EQ(f.model.spec[0].filterOrder.toLong(), 5);
    EXPECT_TRUE(f.model.spec[0].designImpedance.isEmpty());
    // No message from the tenth start on, and nothing stored.
    EXPECT_EQ(w->commercialMessageWindow(), nullptr);
    // Only the usage value stored by the test exists, so start-up wrote nothing further to the
    // settings.
    EXPECT_EQ(f.settings.values.size(), 1u);
    // The no-design menu state and the start-up guidance.
    EXPECT_TRUE(w->action("openfilter")->isEnabled());
    EXPECT_TRUE(w->action("butterworth")->isEnabled());
    EXPECT_TRUE(w->action("enter")->isEnabled());
    EXPECT_FALSE(w->action("savefilter")->isEnabled());
    EXPECT_FALSE(w->action("PEG")->isEnabled());
    EXPECT_FALSE(w->action("pSch")->isEnabled());
    EXPECT_FALSE(w->action("undo")->isEnabled());
    EXPECT_FALSE(w->action("dinductor")->isEnabled());
    EXPECT_TRUE(w->helpLineBox()->isVisible());
    EXPECT_EQ(labels(*w), qtexts(startUpHelp()));
}

// The menu bar holds seven titles in this order; the edit menu exists but is not on the bar, so it
// can appear only as a pop-up.
TEST(MainWindowMenus, TitlesInOrderAndEditOnlyAsPopUp) {
    Fixture f;
    auto w = f.make();
    QStringList titles;
    for (QAction* a : w->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"FILE", "UTILITIES", "ANALYZE", "DESIGN", "OPTIONS", "WINDOW",
                                   "HELP"}));
    ASSERT_NE(w->menu("edit"), nullptr);
    EXPECT_FALSE(w->menuBar()->actions().contains(w->menu("edit")->menuAction()));
}

// An ampersand in a caption marks its access key; the table also holds captions without one and
// captions with doubled spaces, which must match exactly.
TEST(MainWindowMenus, CaptionsAndAccessKeys) {
    Fixture f;
    auto w = f.make();
    const std::pair<const char*, const char*> captions[] = {
        {"newfilter", "&New"},
        {"openfilter", "&Open Filter"},
        {"savefilter", "Save Filter"},
        {"printfilter", "&Print"},
        {"pSch", "Schematic"},
        {"clip", "&Clipboard"},
        {"cTPR", "Tone Pulse Response"},
        {"exitfilter", "&Exit"},
        {"qu", "Set Qu of all L's"},
        {"savecrystaldata", "enter user crystal parameters"},
        {"CIG", "Current Insertion Gain"},
        {"PEG", "Power effective Gain"},
        {"elliptic", "Elliptic (Cauer)"},
        {"Gaussian6", "Gaussian to  6db"},
        {"gaussian12", "Gaussian to 12 db"},
        {"gaussian12CR", "Gaussian to  12db"},
        {"LP05CL", ".05 db equiripple"},
        {"MCL", "Min-Loss (Cohn)"},
        {"dishellsb", "Dishal LSB"},
        {"attnp", "Pi"},
        {"Showxtal", "Show XTAL parameters"},
        {"sfp", "Show Filter Parameters"},
        {"cascade", "&Cascade"},
        {"tileH", "Tile &Horizontal"},
        {"tileV", "Tile &Vertical"},
        {"arrangeicons", "&Arrange Icons"},
        {"troubleshoot", "troubleshoot installation"},
        {"helper", "HELP"},
        {"homepage", "Korvane homepage"},
        {"installcalc", "About Pellam Calculator"},
        {"aboutfilter", "About Korvane Filter Design"},
        {"fordipole", "For Dipole"},
        {"ungroupL", "Left to Right"},
        {"equamp", "Equalize Amplitude"},
    };
    for (const auto& [name, caption] : captions) {
        QAction* a = w->action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->text(), QString::fromUtf8(caption)) << name;
    }
    // Only the two ends of the update caption are checked.
    EXPECT_TRUE(w->action("update")->text().startsWith("Check "));
    EXPECT_TRUE(w->action("update")->text().endsWith(" for updates"));
    EXPECT_TRUE(w->action("sep")->isSeparator());
    // Items reach their sub-menus.
    EXPECT_TRUE(w->menu("TG")->actions().contains(w->action("TG12")));
    EXPECT_TRUE(w->menu("crystal")->actions().contains(w->menu("dishelusb")->menuAction()));
    EXPECT_TRUE(w->menu("ungroup")->actions().contains(w->action("ungroupR")));
}

// The index goes from no design to slots 0 and 1 and back to none, so both enabling and disabling
// are checked against menuStateFor for each load state.
TEST(MainWindowMenus, EveryItemOfTheMenuStateExistsAndFollowsIt) {
    Fixture f;
    auto w = f.make();
    for (int index : {-1, 0, 1, -1}) {
        f.model.lastFilterIndex = index;
        w->updatemenus();
        for (const MenuEnable& e : menuStateFor(loadStateOf(index))) {
            QAction* a = w->action(QString::fromStdString(e.name));
            ASSERT_NE(a, nullptr) << e.name;
            EXPECT_EQ(a->isEnabled(), e.enabled) << e.name << " at " << index;
        }
    }
    // The forms' own states of items the menu state never touches.
    EXPECT_FALSE(w->action("splitC")->isEnabled());
    // Items the menu state never lists keep the states their forms gave them.
    EXPECT_FALSE(w->action("fordipole")->isEnabled());
    EXPECT_TRUE(w->action("normal")->isEnabled());
    EXPECT_TRUE(w->action("calculator")->isEnabled());
}

// Opening each menu rewrites both the painted labels and the help-line model with that menu's help
// texts.
TEST(MainWindowHelpLine, MenuTitlesRewriteItWhenTheyOpen) {
    Fixture f;
    auto w = f.make();
    for (const char* menu : {"file", "utilities", "analysis", "design", "options", "about",
                             "edit"}) {
        emit w->menu(menu)->aboutToShow();
        EXPECT_EQ(labels(*w), qtexts(menuTitleHelp(menu))) << menu;
        EXPECT_EQ(w->helpLine().texts(), menuTitleHelp(menu));
    }
}

// The help-line box is pale yellow, the MDI background light grey; the box's bottom edge sits
// flush with the central widget's bottom (QRect::bottom is inclusive, hence the +1), it spans the
// central widget's width, and its four labels run top to bottom.
TEST(MainWindowHelpLine, YellowBoxWithFourLabelsAlongTheBottom) {
    Fixture f;
    auto w = f.make();
    QWidget* box = w->helpLineBox();
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(255, 255, 128));
    EXPECT_EQ(w->mdiArea()->background().color(), QColor(224, 224, 224));
    EXPECT_EQ(box->mapTo(w.get(), QPoint(0, box->height())).y(),
              w->centralWidget()->geometry().bottom() + 1);
    EXPECT_EQ(box->width(), w->centralWidget()->width());
    for (int i = 1; i < 4; ++i) EXPECT_GT(w->helpLabel(i)->y(), w->helpLabel(i - 1)->y());
}

// A stored "0" starts the help line hidden. Texts set while it is off are kept but not painted;
// toggling it on paints them and stores "1".
TEST(MainWindowHelpLine, HiddenLineKeepsItsTextsUntilShownAgain) {
    Fixture f;
    f.settings.save("filter", "options", "helpl", "0");
    auto w = f.make();
    EXPECT_FALSE(w->action("helpL")->isChecked());
    EXPECT_FALSE(w->helpLineBox()->isVisible());
    EXPECT_EQ(w->helpLabel(0)->text(), QString());
    setHelpLine(w->helpLine(), "one", "two", "three", "four");
    EXPECT_EQ(w->helpLabel(0)->text(), QString());  // not painted while off
    w->action("helpL")->trigger();
    EXPECT_TRUE(w->helpLineBox()->isVisible());
    EXPECT_EQ(w->helpLabel(3)->text(), "four");
    EXPECT_EQ(f.settings.get("filter", "options", "helpl", ""), "1");
}

// Stored checks come back at start-up and each toggle saves its value at once. While
// schematicShown is false the toggles only store; once it reports true a toggle redraws once.
TEST(MainWindowOptions, StoredChecksAndSavedToggles) {
    Fixture f;
    f.settings.save("filter", "options", "nano", "1");
    f.settings.save("filter", "options", "partslist", "0");
    int draws = 0;
    bool shown = false;
    f.hooks.drawSchematic = [&] { ++draws; };
    f.hooks.schematicShown = [&] { return shown; };
    auto w = f.make();
    EXPECT_TRUE(w->action("nano")->isChecked());
    EXPECT_TRUE(f.model.options.nanoUnits);
    EXPECT_FALSE(w->action("partslist")->isChecked());
    // The menu state enables the crystal and tuning options whatever the parts list.
    EXPECT_TRUE(w->action("Showxtal")->isEnabled());
    EXPECT_TRUE(w->action("showtuning")->isEnabled());

    w->action("sfp")->trigger();
    EXPECT_TRUE(w->action("sfp")->isChecked());
    EXPECT_TRUE(f.model.options.showParameters);
    EXPECT_EQ(f.settings.get("filter", "options", "showparameters", ""), "1");
    EXPECT_EQ(draws, 0);  // no schematic drawn yet
    shown = true;
    w->action("showcoil")->trigger();
    EXPECT_EQ(f.settings.get("filter", "options", "showcoil", ""), "1");
    EXPECT_EQ(draws, 1);

    // With the parts list on, the crystal option stays enabled; turning it off stores "0" and
    // disables both the crystal and the tuning options.
    w->action("partslist")->trigger();
    EXPECT_EQ(f.settings.get("filter", "options", "partslist", ""), "1");
    EXPECT_TRUE(w->action("Showxtal")->isEnabled());
    w->action("partslist")->trigger();
    EXPECT_EQ(f.settings.get("filter", "options", "partslist", ""), "0");
    EXPECT_FALSE(w->action("Showxtal")->isEnabled());
    EXPECT_FALSE(w->action("showtuning")->isEnabled());
}

// Turning the help line off while slot 1 is current makes slot 0 current and redraws once, besides
// storing "0".
TEST(MainWindowOptions, HelpLineToggleMakesSlotZeroCurrentAndRedrawsIt) {
    Fixture f;
    int draws = 0;
    f.hooks.drawSchematic = [&] { ++draws; };
    auto w = f.make();
    f.model.lastFilterIndex = 1;
    f.model.currentFilter = 1;
    w->action("helpL")->trigger();
    EXPECT_FALSE(w->helpLineBox()->isVisible());
    EXPECT_EQ(f.settings.get("filter", "options", "helpl", ""), "0");
    EXPECT_EQ(f.model.currentFilter, 0);
    EXPECT_EQ(draws, 1);
}

// QSettings is pointed at a temporary folder before QtSettings is built, so both windows below
// read and write there and nothing reaches the user's own settings.
TEST(MainWindowOptions, PersistAcrossARestartInTheSettingsFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QtSettings store;
    store.save("Notepad", "Usage", "timesused", "10");
    CircuitModel model;
    ScriptedMessageBox box;
    ScriptedFileDialog files;
    RecordingViewer viewer;
    MainWindowHooks hooks;
    hooks.endProgram = [] {};
    {
        // This window is destroyed at the end of the block, before the second window reads the
        // stored values.
        MainWindow w(model, "/opt/filter", {&store, &box, &files, &viewer}, hooks);
        w.action("nano")->trigger();
        w.action("helpL")->trigger();
        w.action("Showxtal")->trigger();
    }
    // A fresh model proves the second window's options come from the stored settings; partslist
    // was never toggled and still reads as checked.
    CircuitModel again;
    MainWindow w(again, "/opt/filter", {&store, &box, &files, &viewer}, hooks);
    EXPECT_TRUE(w.action("nano")->isChecked());
    EXPECT_TRUE(w.action("Showxtal")->isChecked());
    EXPECT_FALSE(w.action("helpL")->isChecked());
    EXPECT_TRUE(w.action("partslist")->isChecked());
    EXPECT_TRUE(again.options.nanoUnits);
    EXPECT_EQ(store.get("filter", "options", "nano", ""), "1");
}

// A right click on the MDI background opens DESIGN while lastFilterIndex is -1 and FILE once a
// design exists; a left click opens nothing.
TEST(MainWindowPopUps, RightClickOpensDesignBeforeAnyFilterElseFile) {
    Fixture f;
    auto w = f.make();
    QWidget* background = w->mdiArea()->viewport();
    QTest::mouseClick(background, Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_TRUE(w->menu("design")->isVisible());
    EXPECT_EQ(w->helpLine().texts(), menuTitleHelp("design"));
    w->menu("design")->hide();

    f.model.lastFilterIndex = 0;
    QTest::mouseClick(background, Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_TRUE(w->menu("file")->isVisible());
    EXPECT_FALSE(w->menu("design")->isVisible());
    w->menu("file")->hide();

    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(w->menu("file")->isVisible());
}

// Adds a plain label as a 200 by 150 sub-window and shows it.
QMdiSubWindow* addChild(MainWindow& w, const QString& title) {
    auto* child = w.mdiArea()->addSubWindow(new QLabel(title));
    child->setWindowTitle(title);
    child->resize(200, 150);
    child->show();
    return child;
}

// A child window of any kind keeps its right clicks: none reaches the
// background, whether the window handles it or not, nor a release after a
// press inside the window that ends over the background.
TEST(MainWindowPopUps, ChildWindowsKeepTheirRightClicks) {
    // The usage count keeps the message window away, so the only child is the one added here.
    Fixture f;
    f.settings.save("Notepad", "Usage", "timesused", "10");
    auto w = f.make();
    QMdiSubWindow* child = addChild(*w, "child");
    child->move(300, 200);
    QWidget* inside = child->widget();
    QTest::mouseClick(inside, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseClick(child, Qt::RightButton, {}, QPoint(3, 3));  // its frame
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mousePress(inside, Qt::RightButton, {}, QPoint(20, 20));
    // The release point is the background's (40, 40) mapped into the child's coordinates, so the
    // release ends over the background after a press inside the child.
    QTest::mouseRelease(inside, Qt::RightButton, {}, inside->mapFrom(w->mdiArea()->viewport(), QPoint(40, 40)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The background itself still opens its menu.
    QTest::mouseClick(w->mdiArea()->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_TRUE(w->menu("design")->isVisible());
    w->menu("design")->hide();
}

// Exactly one arrangement item is checked at a time, cascade at start.
TEST(MainWindowArrangement, OneCheckMarkAndTheWindowsPlaced) {
    Fixture f;
    f.settings.save("Notepad", "Usage", "timesused", "10");
    auto w = f.make();
    auto checked = [&] {
        QStringList names;
        for (const char* n : {"cascade", "tileH", "tileV", "arrangeicons"})
            if (w->action(n)->isChecked()) names << n;
        return names;
    };
    EXPECT_EQ(checked(), QStringList{"cascade"});
    QMdiSubWindow* a = addChild(*w, "first");
    QMdiSubWindow* b = addChild(*w, "second");
    const QRect area = w->mdiArea()->viewport()->rect();

    // After a vertical tile both windows take the full height and share the width; after a
    // horizontal tile the first takes the full width and the two share the height.
    w->action("tileV")->trigger();
    EXPECT_EQ(checked(), QStringList{"tileV"});
    EXPECT_EQ(a->height(), area.height());
    EXPECT_EQ(b->height(), area.height());
    EXPECT_EQ(a->width() + b->width(), area.width());
    EXPECT_NE(a->x(), b->x());

    w->action("tileH")->trigger();
    EXPECT_EQ(checked(), QStringList{"tileH"});
    EXPECT_EQ(a->width(), area.width());
    EXPECT_EQ(a->height() + b->height(), area.height());
    EXPECT_NE(a->y(), b->y());

    w->action("cascade")->trigger();
    EXPECT_EQ(checked(), QStringList{"cascade"});

    // A minimized window is moved by arrange icons to the left edge, resting on the bottom of the
    // area.
    b->showMinimized();
    w->action("arrangeicons")->trigger();
    EXPECT_EQ(checked(), QStringList{"arrangeicons"});
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(b->y() + b->height(), area.height());

    // The WINDOW menu lists the open child windows.
    emit w->menu("window")->aboutToShow();
    QStringList listed;
    for (QAction* act : w->menu("window")->actions()) listed << act->text();
    EXPECT_TRUE(listed.contains("&1 first"));
    EXPECT_TRUE(listed.contains("&2 second"));
    // The second opening rebuilds the list rather than adding to it, so the item count stays the
    // same.
    emit w->menu("window")->aboutToShow();  // built anew, not appended
    EXPECT_EQ(w->menu("window")->actions().size(), listed.size());
}

// Without a stored count this is the first start: the counter becomes "1" and the message window
// opens with its button disabled.
TEST(CommercialMessageWindow, ShownOnTheFirstStartsAndClosableOnlyWhenRead) {
    Fixture f;
    auto w = f.make();
    EXPECT_EQ(f.settings.get("Notepad", "Usage", "timesused", ""), "1");
    QMdiSubWindow* nag = w->commercialMessageWindow();
    ASSERT_NE(nag, nullptr);
    EXPECT_TRUE(nag->isVisible());
    EXPECT_EQ(nag->windowTitle(), CommercialMessage::caption());
    CommercialMessage* msg = w->commercialMessage();
    QPushButton* button = msg->button();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), "Read all the way to bottom");

    // Not closable before it has been read.
    EXPECT_FALSE(nag->close());
    EXPECT_TRUE(f.viewer.shown.empty());

    QScrollBar* bar = msg->scroller()->scrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Dragging the thumb to the bottom moves the picture but enables nothing.
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    EXPECT_EQ(msg->scroller()->picture()->y(), -bar->maximum());
    EXPECT_FALSE(button->isEnabled());
    bar->setSliderDown(false);  // released there
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), "OK already, let's design filters");
    // Once enabled, the button stays enabled when scrolled back to the top.
    bar->setValue(0);  // scrolling back keeps it enabled
    EXPECT_TRUE(button->isEnabled());

    // Closing it opens the manual (here: not found, the search is declined).
    f.box.answers = {Answer::Cancel};
    QTest::mouseClick(button, Qt::LeftButton);
    // Runs pending deferred deletions so a window deleted later is really gone before the null
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->commercialMessageWindow(), nullptr);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].title, "File Not Found");
}

// The wheel turns the message wherever the pointer is over its window, and
// the scroll keys work while the window has the focus.
TEST(CommercialMessageWindow, WheelAndKeysScrollItFromAnywhere) {
    Fixture f;
    auto w = f.make();
    CommercialMessage* msg = w->commercialMessage();
    ASSERT_NE(msg, nullptr);
    QScrollBar* bar = msg->scroller()->scrollBar();
    QLabel* text = msg->scroller()->picture();
    // One notch down, as the window system delivers it: to the widget under
    // the pointer, passed on to its parents while nobody takes it.
    auto wheelDownOver = [&](QWidget* target) {
        const QPointF at = QRectF(target->rect()).center();
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(target, &wheel);
    };
    wheelDownOver(text);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(text->y(), -bar->value());
    const int afterText = bar->value();
    // A notch over the button also scrolls, further than the first notch.
    wheelDownOver(msg->button());
    EXPECT_GT(bar->value(), afterText);

    // The main window must be active and the message the active sub-window before its scroller
    // holds the focus and receives keys.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->mdiArea()->setActiveSubWindow(w->commercialMessageWindow());
    ASSERT_TRUE(msg->scroller()->hasFocus());
    const int before = bar->value();
    // Page Down moves by exactly one page step and does not enable the button; End reaches the
    // maximum and enables it; Home returns to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), before + bar->pageStep());
    EXPECT_FALSE(msg->button()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(text->y(), -bar->maximum());
    EXPECT_TRUE(msg->button()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
}

TEST(CommercialMessageWindow, CentredAboveTheHelpLine) {
    Fixture f;
    auto w = f.make();
    QMdiSubWindow* nag = w->commercialMessageWindow();
    ASSERT_NE(nag, nullptr);
    w->resize(1200, 900);
    const QRect main = w->frameGeometry();
    // Centred on the main frame: for a 1200-wide frame and a 400-wide message window, x is 600 -
    // 200 = 400; y is also raised by the help line's height.
    EXPECT_EQ(nag->x(), main.width() / 2 - nag->width() / 2);
    EXPECT_EQ(nag->y(), main.height() / 2 - nag->height() / 2 - w->helpLineBox()->height());
}

// A picture short enough to need no scrolling leaves the bar's maximum at 0 or below and the
// button enabled at once; a 4000-high one starts disabled.
TEST(CommercialMessageWindow, APictureThatFitsCanBeClosedAtOnce) {
    CommercialMessage fits(nullptr, QPixmap(300, 40));
    EXPECT_LE(fits.scroller()->scrollBar()->maximum(), 0);
    EXPECT_TRUE(fits.button()->isEnabled());
    CommercialMessage tall(nullptr, QPixmap(300, 4000));
    EXPECT_FALSE(tall.button()->isEnabled());
}

// Each case gives whether the design is saved, the answer to the question (if one is asked),
// whether saving succeeds and whether the window closes. A saved design closes without asking; No
// closes without saving; Cancel stays; Yes saves once and closes only if the save succeeds.
// Closing runs the end and reset hooks once each.
TEST(MainWindowExit, UnsavedDesignAsksFirst) {
    const struct {
        bool saved;
        std::optional<Answer> answer;
        bool saveWorks;
        bool closes;
    } cases[] = {
        {true, std::nullopt, true, true},
        {false, Answer::No, true, true},
        {false, Answer::Cancel, true, false},
        {false, Answer::Yes, true, true},
        {false, Answer::Yes, false, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.settings.save("Notepad", "Usage", "timesused", "10");
        int saves = 0;
        f.hooks.saveDesign = [&] {
            ++saves;
            return c.saveWorks;
        };
        auto w = f.make();
        // Set after make, so a design counts as present when Exit is chosen.
        f.model.lastFilterIndex = 0;
        f.model.designSaved = c.saved;
        if (c.answer) f.box.answers = {*c.answer};
        w->action("exitfilter")->trigger();
        EXPECT_EQ(f.box.shown.size(), c.answer ? 1u : 0u);
        EXPECT_EQ(w->isVisible(), !c.closes);
        EXPECT_EQ(f.ended, c.closes ? 1 : 0);
        EXPECT_EQ(f.resets, c.closes ? 1 : 0);
        EXPECT_EQ(saves, c.answer == Answer::Yes ? 1 : 0);
    }
}

// Closing while the message window is open ends the program without a message box and without
// asking the viewer for the manual.
TEST(MainWindowExit, EndingWithTheMessageOpenDoesNotOpenTheManual) {
    Fixture f;
    auto w = f.make();
    ASSERT_NE(w->commercialMessageWindow(), nullptr);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(f.ended, 1);
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_TRUE(f.viewer.shown.empty());
}

// With the manual in the program folder, HELP passes its full path to the viewer.
TEST(MainWindowHelp, HelpMenuFindsTheManualInTheProgramFolder) {
    TempFolder program;
    std::ofstream(program.file("wqhelp.html")) << "<html><body>Manual</body></html>";
    Fixture f;
    f.folder = program.path();
    f.settings.save("Notepad", "Usage", "timesused", "10");
    auto w = f.make();
    w->action("helper")->trigger();
    ASSERT_EQ(f.viewer.shown.size(), 1u);
    EXPECT_EQ(f.viewer.shown[0], program.path() + "/wqhelp.html");
}

// With no viewer seam, the window opens its own HelpWindow on the manual and shows no message.
TEST(MainWindowHelp, TheHelpWindowShowsTheManual) {
    TempFolder program;
    std::ofstream(program.file("wqhelp.html")) << "<html><body><h1>Manual</h1></body></html>";
    CircuitModel model;
    MemorySettings settings;
    settings.save("Notepad", "Usage", "timesused", "10");
    ScriptedMessageBox box;
    ScriptedFileDialog files;
    MainWindowHooks hooks;
    hooks.endProgram = [] {};
    MainWindow w(model, program.path(), {&settings, &box, &files, nullptr}, hooks);
    w.openHelpFile();
    HelpWindow* help = w.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->toPlainText().contains("Manual"));
    EXPECT_TRUE(box.shown.empty());
}

// Without a browser the HELP items that open web pages give their address.
TEST(MainWindowHelp, WebPagesWithoutABrowserGiveTheirAddress) {
    // The openWebPage hook's return value plays whether a browser opened. With one, no box
    // appears; without, each item shows a Help Error box whose text contains the address it tried.
    for (const bool browser : {true, false}) {
        Fixture f;
        f.settings.save("Notepad", "Usage", "timesused", "10");
        QStringList opened;
        f.hooks.openWebPage = [&](const QString& address) {
            opened << address;
            return browser;
        };
        auto w = f.make();
        for (const char* item : {"update", "homepage"}) w->action(item)->trigger();
        ASSERT_EQ(opened.size(), 2);
        EXPECT_TRUE(opened[0].startsWith("https://")) << opened[0].toStdString();
        if (browser) {
            EXPECT_TRUE(f.box.shown.empty());
            continue;
        }
        ASSERT_EQ(f.box.shown.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(f.box.shown[static_cast<std::size_t>(i)].title, "Help Error");
            EXPECT_NE(f.box.shown[static_cast<std::size_t>(i)].text.find(opened[i].toStdString()),
                      std::string::npos);
        }
    }
}

// A calculator file made executable in the program folder is started by its full path.
TEST(MainWindowCalculator, StartsTheOneBesideTheProgramOrSaysSo) {
    TempFolder program;
    const std::string calc = program.file("PellamCalc");
    std::ofstream(calc) << "#!/bin/sh\n";
    std::filesystem::permissions(calc, std::filesystem::perms::owner_all);
    Fixture f;
    f.folder = program.path();
    f.settings.save("Notepad", "Usage", "timesused", "10");
    QStringList started;
    f.hooks.startProgram = [&](const QString& p) {
        started << p;
        return true;
    };
    auto w = f.make();
    w->action("calculator")->trigger();
    EXPECT_EQ(started, QStringList{QString::fromStdString(calc)});

    // Nothing to start: a message says so.
    std::filesystem::remove(calc);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", program.path().c_str());
    w->action("calculator")->trigger();
    qputenv("PATH", path);
    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_NE(f.box.shown[0].text.find("No calculator"), std::string::npos);
}

// Each about item opens its own window as a child of the main window; the about window's first
// label shows the program folder.
TEST(MainWindowAbout, AboutWindowsAndTroubleshooting) {
    Fixture f;
    f.settings.save("Notepad", "Usage", "timesused", "10");
    auto w = f.make();
    w->action("aboutfilter")->trigger();
    auto* about = w->findChild<AboutWindow*>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Korvane Filter Design");
    EXPECT_EQ(about->label1()->text(), "Directory=/opt/filter");
    about->close();

    w->action("installcalc")->trigger();
    auto* calc = w->findChild<AboutCalculatorWindow*>();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->windowTitle(), "About Pellam Calculator");

    w->action("troubleshoot")->trigger();
    auto* trouble = w->findChild<TroubleshootingWindow*>();
    ASSERT_NE(trouble, nullptr);
    EXPECT_EQ(trouble->windowTitle(), "Troubleshooting Installation Problems");
    EXPECT_TRUE(trouble->isVisible());
    QScrollBar* bar = trouble->scroller()->scrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ(trouble->scroller()->picture()->y(), -bar->maximum());
}

// The troubleshooting window closes with Esc wherever the focus is in it
// (there may be no window manager to draw its close box), and the picture
// with its bar fills the whole window.
TEST(MainWindowAbout, TroubleshootingClosesWithEscAndIsFilled) {
    // Opened twice, closed once with Escape on the scroller and once on the window itself. The
    // scroller fills the window, the bar reaches its right edge, and Down still scrolls before
    // Escape closes.
    Fixture f;
    f.settings.save("Notepad", "Usage", "timesused", "10");
    auto w = f.make();
    for (bool onPicture : {true, false}) {
        SCOPED_TRACE(onPicture);
        w->action("troubleshoot")->trigger();
        QPointer<TroubleshootingWindow> trouble = w->findChild<TroubleshootingWindow*>();
        ASSERT_FALSE(trouble.isNull());
        ASSERT_TRUE(trouble->isVisible());
        EXPECT_EQ(trouble->scroller()->geometry(), trouble->rect());
        QScrollBar* bar = trouble->scroller()->scrollBar();
        EXPECT_EQ(bar->geometry().right(), trouble->rect().right());
        QWidget* target = onPicture ? static_cast<QWidget*>(trouble->scroller()) : trouble.data();
        QTest::keyClick(trouble->scroller(), Qt::Key_Down);  // the scroll keys still scroll
        EXPECT_TRUE(trouble->isVisible());
        EXPECT_GT(bar->value(), 0);
        QTest::keyClick(target, Qt::Key_Escape);
        // Deferred deletions are run, so a deleted window leaves the QPointer null, which counts
        // as closed just like a hidden one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(trouble.isNull() || !trouble->isVisible());
    }
}

// Restored, the main window's frame stands at the top left of the screen's
// available area: full width, 0.95 of the screen height, inside that area.
TEST(MainWindowStartUp, RestoredFrameAtTheTopLeftOfTheScreen) {
    // The frame takes the available area's left, top and width; its height is 0.95 of the screen
    // height, capped by the available height. For a 1024-high screen, 0.95 gives 972.8, stored as
    // 972; for a 900-high available area, 950 is capped at 900.
    const struct {
        QRect screen, available, frame;
    } cases[] = {
        {{0, 0, 1600, 1000}, {0, 0, 1600, 1000}, {0, 0, 1600, 950}},
        {{0, 0, 1600, 1000}, {0, 30, 1600, 970}, {0, 30, 1600, 950}},   // a panel along the top
        {{0, 0, 1600, 1000}, {0, 0, 1600, 900}, {0, 0, 1600, 900}},     // a tall one at the bottom
        {{0, 0, 1280, 1024}, {64, 0, 1216, 1024}, {64, 0, 1216, 972}},  // one at the left
    };
    for (const auto& c : cases)
        EXPECT_EQ(restoredFrameGeometry(c.screen, c.available), c.frame) << c.available.y();

    // The window itself: its frame, title bar and borders included, takes
    // that place once it shows.
    Fixture f;
    f.settings.save("Notepad", "Usage", "timesused", "10");
    f.hooks.endProgram = [] {};
    MainWindow w(f.model, f.folder, MainWindowSeams{&f.settings, &f.box, &f.files, &f.viewer},
                 f.hooks);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect expected = restoredFrameGeometry(screen->geometry(), screen->availableGeometry());
    // The fit waits until the frame has stood still for a moment.
    for (int i = 0; i < 100 && w.frameGeometry() != expected; ++i) QTest::qWait(20);
    EXPECT_EQ(w.frameGeometry(), expected);
    EXPECT_EQ(w.pos(), expected.topLeft());
}

// A stored value comes back; a key never stored returns the default passed in.
TEST(QtSeams, SettingsRoundTripInTheirOwnFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QtSettings s;
    EXPECT_EQ(s.get("filter", "options", "nano", "0"), "0");
    s.save("filter", "options", "nano", "1");
    EXPECT_EQ(s.get("filter", "options", "nano", "0"), "1");
    EXPECT_EQ(s.get("Notepad", "Usage", "timesused", "never"), "never");
}

// Each description|pattern pair becomes "description (pattern)", and the pairs are joined with
// ";;".
TEST(QtSeams, FileFilterTextBecomesQtFilter) {
    EXPECT_EQ(QtFileDialog::qtFilter("Designs(*.sch)|*.sch|All files(*.*)|*.*"),
              QStringLiteral("Designs (*.sch);;All files (*.*)"));
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

// The manual shipped in the help folder must load and mention every menu-bar title and the caption
// of each listed item, ampersands removed.
TEST(Manual, ShipsWithTheProgramAndCoversEveryMenu) {
    const QString path = QStringLiteral(FILTER_TABLES_DIR "/../help/wqhelp.html");
    HelpWindow help;
    ASSERT_TRUE(help.showFile(path));
    const QString text = help.browser()->toPlainText();
    Fixture f;
    f.settings.save("Notepad", "Usage", "timesused", "10");
    auto w = f.make();
    for (QAction* title : w->menuBar()->actions()) EXPECT_TRUE(text.contains(title->text()));
    for (const char* item : {"helpL", "partslist", "nano", "Showxtal", "showtuning", "showcoil",
                             "sfp", "newfilter", "openfilter", "savefilter", "calculator", "enter",
                             "dinductor", "statistical", "troubleshoot"})
        EXPECT_TRUE(text.contains(w->action(item)->text().remove('&'))) << item;
}

}  // namespace
}  // namespace filter
