#include "app/gui/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBrush>
#include <QChildEvent>
#include <QCloseEvent>
#include <QColor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/gui/infowindows.h"
#include "app/options.h"
#include "ui/gui/childwindows.h"
#include "ui/gui/twips.h"

namespace filter {

namespace {

const char* const kHomePage = "https://www.korvane.example/";
const char* const kUpdatePage = "https://www.korvane.example/updates/";

// The help viewer of the program: the manual in a help window.
class WindowHelpViewer : public HelpViewerSeam {
public:
    explicit WindowHelpViewer(std::function<bool(const QString&)> show) : show_(std::move(show)) {}
    bool showHelp(const std::string& folder, const std::string& fileName) override {
        return show_(QString::fromStdString(folder + fileName));
    }

private:
    std::function<bool(const QString&)> show_;
};

// The window stands neither maximised nor minimised nor full screen.
bool restored(const QWidget* w) {
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

}  // namespace

MainWindow::MainWindow(CircuitModel& model, const std::string& programFolder,
                       MainWindowSeams seams, MainWindowHooks hooks, QWidget* parent)
    : QMainWindow(parent), model_(model), hooks_(std::move(hooks)), mdi_(new QMdiArea) {
    setObjectName(QStringLiteral("FilterDesign"));
    setWindowTitle(productTitle() + QLatin1Char(' ') + productVersion());
    setWindowIcon(QIcon(programIcon(32)));

    if (!seams.settings) ownSettings_ = std::make_unique<QtSettings>();
    if (!seams.messages) ownMessages_ = std::make_unique<QtMessageBox>(this);
    if (!seams.files) ownFiles_ = std::make_unique<QtFileDialog>(this);
    if (!seams.helpViewer) {
        ownViewer_ = std::make_unique<WindowHelpViewer>([this](const QString& path) {
            if (!helpWindow_) helpWindow_ = new HelpWindow(this);
            if (!helpWindow_->showFile(path)) return false;
            helpWindow_->show();
            helpWindow_->raise();
            helpWindow_->activateWindow();
            return true;
        });
    }
    settings_ = seams.settings ? seams.settings : ownSettings_.get();
    messages_ = seams.messages ? seams.messages : ownMessages_.get();
    files_ = seams.files ? seams.files : ownFiles_.get();
    viewer_ = seams.helpViewer ? seams.helpViewer : ownViewer_.get();
    if (!hooks_.startProgram)
        hooks_.startProgram = [](const QString& program) {
            return QProcess::startDetached(program, {});
        };
    if (!hooks_.endProgram) hooks_.endProgram = [] { QCoreApplication::quit(); };
    if (!hooks_.openWebPage)
        hooks_.openWebPage = [](const QString& address) {
            return QDesktopServices::openUrl(QUrl(address));
        };

    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QBrush(QColor(224, 224, 224)));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->viewport()->installEventFilter(this);
    setUpWorkspace(mdi_);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mdi_, 1);
    buildHelpLine();
    layout->addWidget(helpline_);
    setCentralWidget(central);
    buildMenus();

    frameSettle_.setSingleShot(true);
    frameSettle_.setInterval(150);
    connect(&frameSettle_, &QTimer::timeout, this, [this] {
        if (restored(this))
            fitRestoredFrame();
        else
            restoredFrameFitted_ = false;
    });

    help_.display = [this](const HelpLine& h) { paintHelpLine(h); };
    startUp(model_, *settings_, help_, *this, programFolder);
}

MainWindow::~MainWindow() {
    ending_ = true;
    help_.display = nullptr;
}

// --- building ---

void MainWindow::buildMenus() {
    // Every menu and item of the command table.  A menu title with help
    // texts rewrites the help line whenever its menu opens, from the menu bar
    // or as a pop-up over a window.
    menus_ = std::make_unique<CommandMenus>(this, [this](CommandId id) {
        const std::array<std::string, 4> texts = menuTitleHelp(commandName(id));
        if (!texts[0].empty()) setHelpLine(help_, texts);
    });
    for (const CommandRow& row : commandTable()) {
        // EDIT is a pop-up only: it never shows in the menu bar.
        if (row.kind == CommandKind::Menu && row.menu == CommandId::None &&
            row.id != CommandId::EditMenu)
            menuBar()->addMenu(menu(row.id));
        if (row.handler.window) {
            const auto run = row.handler.window;
            const CommandId id = row.id;
            connect(action(id), &QAction::triggered, this, [this, run, id] { run(*this, id); });
        }
    }

    // The states the menus start in, until start-up sets the menu state.
    action(CommandId::Statistical)->setEnabled(false);
    action(CommandId::SplitCapacitor)->setEnabled(false);
    for (const OptionItem& item : optionItems()) {
        QAction* a = action(QString::fromStdString(item.name));
        a->setCheckable(true);
        a->setChecked(item.defaultValue);
    }

    // WINDOW: exactly one arrangement carries the check mark.
    arrangement_ = new QActionGroup(this);
    arrangement_->setExclusive(true);
    for (CommandId id : {CommandId::Cascade, CommandId::TileHorizontal, CommandId::TileVertical,
                         CommandId::ArrangeIcons}) {
        QAction* a = action(id);
        a->setCheckable(true);
        arrangement_->addAction(a);
    }
    action(CommandId::Cascade)->setChecked(true);
    connect(menu(CommandId::WindowMenu), &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
}

void MainWindow::buildHelpLine() {
    helpline_ = new QWidget;
    helpline_->setObjectName(QStringLiteral("helpline"));
    helpline_->setAutoFillBackground(true);
    QPalette pal = helpline_->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    pal.setColor(QPalette::WindowText, Qt::black);
    helpline_->setPalette(pal);
    helpline_->setFixedHeight(twips(1020));
    QFont font = QApplication::font();
    font.setPointSizeF(9.75);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(helpline_);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        label->setFont(font);
        label->setGeometry(0, twips(240.0 * i), twips(12252), twips(252));
        labels_[i] = label;
    }
    // The lines grow with a wider window, so long guidance is not cut short.
    helpline_->installEventFilter(this);
}

// --- access ---

QAction* MainWindow::action(CommandId id) const { return menus_->action(id); }

QMenu* MainWindow::menu(CommandId id) const { return menus_->menu(id); }

QAction* MainWindow::action(const QString& name) const {
    const auto id = commandNamed(name.toStdString());
    return id ? action(*id) : nullptr;
}

QMenu* MainWindow::menu(const QString& name) const {
    const auto id = commandNamed(name.toStdString());
    return id ? menu(*id) : nullptr;
}

QLabel* MainWindow::helpLabel(int line) const {
    return line >= 0 && line < 4 ? labels_[line] : nullptr;
}

void MainWindow::setMenuEnabled(CommandId item, bool enabled) {
    if (QAction* a = action(item)) a->setEnabled(enabled);
}

void MainWindow::updatemenus() { filter::updatemenus(model_, *this); }

CommercialMessage* MainWindow::commercialMessage() const {
    return nag_ ? qobject_cast<CommercialMessage*>(nag_->widget()) : nullptr;
}

// --- help line ---

void MainWindow::paintHelpLine(const HelpLine& h) {
    if (!model_.options.helpLine) return;
    const std::array<std::string, 4> texts = h.texts();
    for (int i = 0; i < 4; ++i) labels_[i]->setText(QString::fromStdString(texts[i]));
    // Painted by the event loop, as soon as the command returns to it: a
    // paint forced from inside a plot window's resize would flush the main
    // window before the workspace has repainted what the window uncovered,
    // leaving copies of its edge on the windows beneath.
    if (helpline_->isVisible()) helpline_->update();
}

// --- start-up ---

QRect restoredFrameGeometry(const QRect& screen, const QRect& available) {
    const QSize size(screen.width(), static_cast<int>(static_cast<float>(screen.height()) * 0.95f));
    return QRect(available.topLeft(), size.boundedTo(available.size()));
}

void MainWindow::placeMainWindow() {
    // The placement when restored; the program still opens maximised.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        restoredFrame_ = restoredFrameGeometry(screen->geometry(), screen->availableGeometry());
        fitRestoredFrame();
    }
}

void MainWindow::fitRestoredFrame() {
    // The frame (title bar and borders) takes the place; the window's own
    // area is what is left inside it.  Until the window shows, its frame is
    // not known and the window's area takes the whole size.
    if (restoredFrame_.isEmpty()) return;
    fittedEdges_ = frameGeometry().size() - size();
    resize(restoredFrame_.size() - fittedEdges_);
    move(restoredFrame_.topLeft());  // a window's position is that of its frame
    placedSize_ = size();
}

void MainWindow::fitRestoredFrameOnce() {
    // The first time the window stands restored its frame is known: the
    // frame is fitted to its place once the window manager has done
    // restoring it (no move or resize for a moment).  Later the window
    // keeps where the user puts it.
    if (!restored(this)) {
        // Maximised again before the fit: the next restore fits it.
        if (frameSettle_.isActive()) restoredFrameFitted_ = false;
        frameSettle_.stop();
        edgeRefits_ = 0;
        return;
    }
    if (restoredFrameFitted_ || ending_) return;
    restoredFrameFitted_ = true;
    // A window manager may draw other edges round a restored window than
    // round a maximised one and report them only after the fit.
    edgeRefits_ = 2;
    frameSettle_.start();
}

void MainWindow::followFrameEdges() {
    if (frameSettle_.isActive()) {
        frameSettle_.start();  // still moving: wait on
        return;
    }
    if (edgeRefits_ <= 0 || !restored(this)) return;
    if (frameGeometry().size() - size() == fittedEdges_) return;
    --edgeRefits_;
    frameSettle_.start();
}

void MainWindow::showCommercialMessage() {
    auto* content = new CommercialMessage;
    nag_ = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint |
                                          Qt::WindowTitleHint);
    nag_->setObjectName(QStringLiteral("NAGWindow"));
    nag_->setAttribute(Qt::WA_DeleteOnClose);
    nag_->setWidget(content);
    nag_->setWindowTitle(CommercialMessage::caption());
    nag_->installEventFilter(this);
    mdi_->addSubWindow(nag_);
    nag_->resize(content->windowSize() + QSize(nag_->width() - content->width(), 0));
    connect(content, &CommercialMessage::closeRequested, nag_.data(), &QWidget::close);
    placeCommercialMessage();
    nag_->show();
}

void MainWindow::setHelpLineShown(bool shown) {
    action(CommandId::HelpLineOption)->setChecked(shown);
    helpline_->setVisible(shown);
}

void MainWindow::loadDipolePickers() {
    if (hooks_.loadDipolePickers) hooks_.loadDipolePickers();
}

void MainWindow::setOptionChecks(const DisplayOptions& options) {
    for (const OptionItem& item : optionItems())
        action(QString::fromStdString(item.name))->setChecked(options.*item.value);
}

void MainWindow::clearSchematicWindows() {
    if (hooks_.clearSchematicWindows) hooks_.clearSchematicWindows();
}

// --- options ---

void MainWindow::toggleOption(CommandId option) {
    const std::string key = commandName(option);
    // The store is written first, so a failure while drawing loses nothing.
    const bool on = filter::toggleOption(key, model_.options, *settings_);
    action(option)->setChecked(on);
    if (option == CommandId::HelpLineOption) {
        helpline_->setVisible(on);
        QMdiSubWindow* schematic = hooks_.schematicWindow ? hooks_.schematicWindow(0) : nullptr;
        if (schematic && !schematic->isMinimized() && !schematic->isMaximized()) {
            const int h = static_cast<int>(0.9 * frameGeometry().height()) -
                          (on ? helpline_->height() : 0);
            schematic->resize(schematic->width(), h);
        }
        if (on) showHelpLine(help_);
        model_.currentFilter = 0;
        if (model_.lastFilterIndex >= 0 && hooks_.drawSchematic) hooks_.drawSchematic();
    } else if (option == CommandId::PartsListOption) {
        action(CommandId::ShowCrystalOption)->setEnabled(on);
        action(CommandId::ShowTuningOption)->setEnabled(on);
        if (hooks_.drawSchematic) hooks_.drawSchematic();
    } else if (hooks_.schematicShown && hooks_.schematicShown() && hooks_.drawSchematic) {
        hooks_.drawSchematic();
    }
}

// --- help ---

void MainWindow::exitProgram() { close(); }

void MainWindow::openUpdatePage() { openWebPage(kUpdatePage); }

void MainWindow::openHomePage() { openWebPage(kHomePage); }

void MainWindow::openWebPage(const char* address) {
    if (hooks_.openWebPage(QString::fromLatin1(address))) return;
    // No browser: the address, to be copied from the box.
    messages_->show("Help Error",
                    std::string("No web browser could be started.\nOpen this address in your "
                                "browser:\n\n") +
                        address,
                    Buttons::Ok, BoxIcon::Warning);
}

void MainWindow::openHelpFile() {
    filter::openHelpFile(model_.programFolder, *settings_, *messages_, *files_, *viewer_);
}

void MainWindow::showTroubleshooting() {
    if (!trouble_) {
        trouble_ = new TroubleshootingWindow(QString::fromStdString(model_.programFolder), this);
        const QRect main = frameGeometry();
        trouble_->move(main.x() + main.width() / 2 - trouble_->width() / 2,
                       main.y() + main.height() / 2 - trouble_->height() / 2);
    }
    trouble_->show();
    trouble_->raise();
}

void MainWindow::showAbout() {
    auto* about = new AboutWindow(this);
    about->show();
    about->setDirectoryLine(QStringLiteral("Directory=") +
                            QString::fromStdString(model_.programFolder));
}

void MainWindow::showAboutCalculator() {
    auto* about = new AboutCalculatorWindow(this);
    about->show();
}

// --- calculator ---

void MainWindow::startCalculator() {
    for (const std::string& candidate : calculatorCandidates(model_.programFolder)) {
        const QString c = QString::fromStdString(candidate);
        QString program;
        if (QFileInfo(c).isAbsolute()) {
            const QFileInfo info(c);
            if (info.isFile() && info.isExecutable()) program = info.absoluteFilePath();
        } else {
            program = QStandardPaths::findExecutable(c);
        }
        if (!program.isEmpty() && hooks_.startProgram(program)) return;
    }
    messages_->show("Calculator",
                    "No calculator could be started.\nPut the calculator PellamCalc into the "
                    "program folder " +
                        model_.programFolder +
                        "\nor install a desktop calculator (for example gnome-calculator or "
                        "kcalc).",
                    Buttons::Ok, BoxIcon::Warning);
}

// --- window arrangements ---

namespace {

// Child windows that take part in tiling: shown, not minimised and not tool
// windows (arranging the windows leaves those where they are, at their
// size); bottom of the stack first.
QList<QMdiSubWindow*> tiledWindows(QMdiArea* mdi) {
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized() && !isToolWindow(w)) out << w;
    return out;
}

}  // namespace

QRect freeWorkspace(const QRect& area, const QList<QRect>& tools) {
    QList<QRect> covered;
    for (const QRect& t : tools)
        if (const QRect inside = t & area; !inside.isEmpty()) covered << inside;
    if (covered.isEmpty()) return area;
    // The largest free rectangle has each edge on an edge of the workspace
    // or against a tool window: try every such choice of edges.
    QList<int> lefts{area.left()}, rights{area.right()}, tops{area.top()}, bottoms{area.bottom()};
    for (const QRect& c : covered) {
        lefts << c.right() + 1;
        rights << c.left() - 1;
        tops << c.bottom() + 1;
        bottoms << c.top() - 1;
    }
    QRect best;
    qint64 bestArea = 0;
    for (int left : lefts)
        for (int right : rights)
            for (int top : tops)
                for (int bottom : bottoms) {
                    if (left > right || top > bottom) continue;
                    const QRect r(QPoint(left, top), QPoint(right, bottom));
                    const qint64 a = qint64(r.width()) * r.height();
                    if (a <= bestArea) continue;
                    if (std::any_of(covered.begin(), covered.end(),
                                    [&r](const QRect& c) { return c.intersects(r); }))
                        continue;
                    best = r;
                    bestArea = a;
                }
    if (4 * bestArea < qint64(area.width()) * area.height()) return area;
    return best;
}

QRect MainWindow::arrangementArea() const {
    QList<QRect> tools;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w->isVisible() && !w->isMinimized() && isToolWindow(w)) tools << w->geometry();
    return freeWorkspace(mdi_->viewport()->rect(), tools);
}

void MainWindow::cascade() {
    // Each window keeps its size and moves one title bar down and right of
    // the one below it, in the part of the workspace the tool windows leave
    // free.  A window that would reach past that part's right or bottom edge
    // is made smaller to fit where it is larger than half of it (a tiled
    // window spans all of it); below that the cascade starts again at the
    // top left.
    const QList<QMdiSubWindow*> windows = tiledWindows(mdi_);
    QMdiSubWindow* active = mdi_->activeSubWindow();
    const QRect area = arrangementArea();
    int x = 0, y = 0;
    for (QMdiSubWindow* w : windows) {
        if (w->isMaximized()) w->showNormal();
        QSize size = w->size();
        if (x + size.width() > area.width() || y + size.height() > area.height()) {
            const int leastWidth = std::min(size.width(), area.width() / 2);
            const int leastHeight = std::min(size.height(), area.height() / 2);
            if (area.width() - x < leastWidth || area.height() - y < leastHeight) x = y = 0;
            size = size.boundedTo(QSize(area.width() - x, area.height() - y));
            if (size != w->size()) w->resize(size);
        }
        w->move(area.left() + x, area.top() + y);
        w->raise();
        // One title bar (and the frame below the client area) further on.
        const int step = w->widget() ? std::max(1, w->height() - w->widget()->height()) : 24;
        x += step;
        y += step;
    }
    // The tool windows that the cascade leaves in place stay above it, as
    // the tiles leave them.
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized() && isToolWindow(w)) w->raise();
    if (active && windows.contains(active)) mdi_->setActiveSubWindow(active);
    action(CommandId::Cascade)->setChecked(true);
}

void MainWindow::tileHorizontal() {
    // One above the other, each over the full width of the part of the
    // workspace the tool windows leave free.
    const QList<QMdiSubWindow*> windows = tiledWindows(mdi_);
    const QRect area = arrangementArea();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
        windows[i]->setGeometry(area.left(), area.top() + top, area.width(), bottom - top);
    }
    action(CommandId::TileHorizontal)->setChecked(true);
}

void MainWindow::tileVertical() {
    // Side by side, each over the full height of the part of the workspace
    // the tool windows leave free.
    const QList<QMdiSubWindow*> windows = tiledWindows(mdi_);
    const QRect area = arrangementArea();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
        windows[i]->setGeometry(area.left() + left, area.top(), right - left, area.height());
    }
    action(CommandId::TileVertical)->setChecked(true);
}

void MainWindow::arrangeIcons() {
    // Minimised windows in rows along the bottom edge, from the left.
    const QRect area = mdi_->viewport()->rect();
    int x = 0, y = area.height();
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || !w->isMinimized()) continue;
        const QSize s = w->size();
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            y -= s.height();
        }
        if (x == 0 && y == area.height()) y -= s.height();
        w->move(x, y);
        x += s.width();
    }
    action(CommandId::ArrangeIcons)->setChecked(true);
}

void MainWindow::fillWindowList() {
    QMenu* m = menu(CommandId::WindowMenu);
    for (QAction* a : windowList_) {
        m->removeAction(a);
        a->deleteLater();
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow* w : windows) {
        if (!w->isVisible()) continue;
        if (number == 0) windowList_ << m->addSeparator();
        ++number;
        QAction* a = m->addAction(QStringLiteral("&%1 %2").arg(number).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == mdi_->activeSubWindow());
        QPointer<QMdiSubWindow> target = w;
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            // The chosen window comes to the front, also when it is already
            // the active one, beneath others.
            activateChildWindow(target);
        });
        windowList_ << a;
    }
}

// --- events ---

void MainWindow::placeCommercialMessage() {
    if (!nag_) return;
    const QRect main = frameGeometry();
    const int left = main.width() / 2 - nag_->width() / 2;
    const int top = main.height() / 2 - nag_->height() / 2 - helpline_->height();
    nag_->move(std::max(0, left), std::max(0, top));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeCommercialMessage();
    followFrameEdges();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    followFrameEdges();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A size given to the window before it first shows stays as it is.
    if (!event->spontaneous() && size() != placedSize_) restoredFrameFitted_ = true;
    fitRestoredFrameOnce();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) fitRestoredFrameOnce();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == helpline_ && event->type() == QEvent::Resize) {
        for (QLabel* label : labels_)
            label->resize(std::max(twips(12252), helpline_->width()), label->height());
    }
    if (watched == mdi_->viewport() && event->type() == QEvent::ChildAdded) {
        // A mouse event inside a child window stays with that window: what it
        // leaves unhandled (the release of its right-click zoom, a click on
        // its frame) never reaches the background, whose right click opens
        // a menu.  So every child window, of any kind, keeps its own clicks.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            static_cast<QWidget*>(child)->setAttribute(Qt::WA_NoMousePropagation);
    }
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            QMenu* popup = menu(model_.lastFilterIndex == -1 ? CommandId::DesignMenu
                                                             : CommandId::FileMenu);
            popup->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    if (nag_ && watched == nag_.data() && event->type() == QEvent::Close && !ending_) {
        // The message can be dismissed only after it has been read to its end;
        // dismissing it opens the manual.
        const CommercialMessage* content = commercialMessage();
        if (content && !content->readToBottom()) {
            event->ignore();
            return true;
        }
        nag_->removeEventFilter(this);
        openHelpFile();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    if (!mayEndProgram(model_, *messages_, hooks_.saveDesign)) {
        event->ignore();
        return;
    }
    if (hooks_.newFilter) hooks_.newFilter();
    // The program ends at once: the windows still open go without their own
    // closing (the message window does not open the manual now).
    ending_ = true;
    if (nag_) nag_->removeEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{trouble_.data(), helpWindow_.data()})
        if (w) w->hide();
    event->accept();
    hooks_.endProgram();
}

}  // namespace filter
