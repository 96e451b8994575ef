// The schematic windows: one child window of the main window's MDI area per
// shown filter slot (0 and 1), created hidden on first use and hidden, never
// destroyed, when closed.  SchematicWindows holds the pair and draws into
// them (drawSchematic, clearSchematic); each window shows the dipole
// pictures in a row with their labels, the parts list and the filter
// parameters in columns under them, and the title line at the bottom.
// Clicking a dipole picture selects the dipole and pops up the EDIT menu.
#pragma once

#include <QLabel>
#include <QLineF>
#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/circuitmodel.h"
#include "schematics/editmenu.h"
#include "schematics/schematiclayout.h"
#include "schematics/schematicseam.h"
#include "schematics/schematicstate.h"
#include "schematics/schematictext.h"
#include "ui/gui/printabledrawing.h"
#include "ui/userseams.h"

class QMdiArea;
class QMenu;
class QAction;

namespace filter {

class SchematicWindows;
class SymbolSource;

// A dipole or transformer picture that takes mouse clicks.
class SymbolPicture : public QLabel {
    Q_OBJECT
public:
    SymbolPicture(SchematicWindows& owner, int slot, int position, QWidget* parent);
    int position() const { return position_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    SchematicWindows& owner_;
    int slot_;
    int position_;  // 0 for a transformer
};

// The drawing area: printed text and the return line, under the pictures.
// A print paints the same text and line and the pictures over them.
class SchematicCanvas : public QWidget, public PrintableDrawing {
    Q_OBJECT
public:
    SchematicCanvas(SchematicWindows& owner, int slot, QWidget* parent = nullptr);
    const std::vector<PlacedText>& texts() const { return texts_; }
    void addText(const PlacedText& t);
    void clearTexts();
    // The extent of the texts, pictures and line drawn so far.
    QSize contentSize() const;
    // The return line, or none (a drawing without a shunt dipole).
    void setReturnLine(const std::optional<QLineF>& line);
    std::optional<QLineF> returnLine() const { return returnLine_; }
    // The text the window prints in, bold or not, at a font size `size`
    // times its own.
    QFont textFont(bool bold, double size = 1) const;
    // Where a text stands, as wide and high as its font measures it.
    QRectF textRect(const PlacedText& t) const;

    // PrintableDrawing: the whole area, also the part a short window
    // scrolls to, with the pictures at their own resolution.
    QSize drawingSize() const override { return size(); }
    void paintDrawing(QPainter& painter) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void paintTextAndLine(QPainter& painter) const;

    SchematicWindows& owner_;
    int slot_;
    std::vector<PlacedText> texts_;
    std::optional<QLineF> returnLine_;
};

class SchematicWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    SchematicWindow(SchematicWindows& owner, int slot);
    int slot() const { return slot_; }
    SchematicCanvas* canvas() const { return canvas_; }

    // Width and height of one dipole picture in pixels (halved in a narrow
    // window), set when the window is placed.
    double symbolWidth = 64;
    // The pictures of the last drawing: symbols by position, junctions and
    // transformers in drawing order.
    std::map<int, SymbolPicture*> symbols;
    std::vector<QLabel*> connections;
    std::vector<SymbolPicture*> transformers;
    // The window's text colour and bold state, kept from drawing to drawing.
    Rgb penColour = colours::darkGrey;
    bool penBold = false;
    TextColumns columns;

    int connectionCount() const { return static_cast<int>(connections.size()); }
    int transformerCount() const { return static_cast<int>(transformers.size()); }

    // What the last drawing shows, kept so that the window lays it out again
    // when it is resized: the pictures at the picture size the new width
    // calls for, the text columns by the new height, the title line at the
    // new bottom edge.
    struct Drawing {
        bool shown = false;  // false: nothing drawn since the window was cleared
        std::vector<int> codes;  // type code of each position, from 1
        double startX = 40, startY = 30;  // place of the first series picture
        Rgb labelColour = colours::darkGrey;
        bool labelBold = false;
        bool withText = false;  // the text lines and the title are known
        std::vector<SchematicLine> lines;
        std::string title;
        Rgb titleColour = colours::darkGrey;
    };
    Drawing drawing;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    SchematicWindows& owner_;
    int slot_;
    SchematicCanvas* canvas_;
};

class SchematicWindows : public SchematicSeam {
public:
    // What the windows ask of the main window and the other commands.  Every
    // hook may be left empty.
    struct Hooks {
        // Writes the four help-line texts and shows them.
        std::function<void(const std::array<std::string, 4>&)> setHelpLine;
        // Paints the help line again.
        std::function<void()> showHelpLine;
        std::function<void()> updateMenus;
        // FILE > Print > "Schematic".
        std::function<void(bool)> enablePrintSchematic;
        // FILE > Save Filter; true when the design was written.
        std::function<bool()> saveDesign;
        // FILE > New.
        std::function<void()> newFilter;
        // Hides both dipole pickers; hides the Done button of the series picker.
        std::function<void()> hidePickers;
        std::function<void()> hideDoneButton;
        // Pops up the ANALYZE menu at a screen position.
        std::function<void(const QPoint&)> popupAnalyzeMenu;
        // Width of the series dipole picker and height of the help line, in twips.
        std::function<double()> pickerWidthTwips;
        std::function<double()> helpLineHeightTwips;
        // Where the plot windows open next (twips), set when a schematic window loads.
        std::function<void(double left, double top)> placeNextPlot;
        // The date the title dialog proposes (the system's short date form).
        std::function<std::string()> shortDate;
    };

    SchematicWindows(QMdiArea* mdi, CircuitModel& model, MessageBoxSeam& messages, TitleSeam& titles);
    ~SchematicWindows() override;
    SchematicWindows(const SchematicWindows&) = delete;
    SchematicWindows& operator=(const SchematicWindows&) = delete;

    Hooks hooks;
    // Pictures of the dipoles; placeholder boxes until one is set.
    void setSymbolSource(const SymbolSource* source);

    void drawSchematic() override;
    void clearSchematic() override;
    void hideSchematics() override;

    // The window of a slot (0 or 1), created hidden and placed on first use.
    SchematicWindow* window(int slot);
    // The window of a slot if it exists.
    SchematicWindow* existing(int slot) const;

    // The EDIT menu that a click on a dipole pops up: the program's own,
    // whose items run the edit commands.  The windows set the enabled states
    // of its entries and the caption of "fordipole" before they pop it up.
    void setEditMenu(QMenu* menu) { editMenu_ = menu; }
    QMenu* editMenu() const { return editMenu_; }
    // Its entries by control name ("fordipole", "insertdipoles", ...,
    // "ungroup", "ungroupL", "ungroupR", ...); nullptr without the menu.
    QAction* editAction(const std::string& name) const;

    // State of the windows that the edit commands and the options read or set.
    SchematicState state;
    // Drawing state shared by the windows.
    double drawX = 30;
    int drawY = 40;
    // Where the next plot window opens, in twips.
    float nextWindowLeft = 0;
    int nextWindowTop = 0;

    // Events of the windows.
    void windowClosing(int slot);
    void symbolPressed();
    void symbolReleased(int position, const QPoint& globalPos);
    void backgroundReleased(int slot, Qt::MouseButton button, const QPoint& globalPos);

    // Lays the window's last drawing out at the window's present size.
    void arrange(SchematicWindow* w);
    // Places the window where a window made now would stand (right of the
    // series picker, whole inside the workspace) at its size.
    void placeAsNew(SchematicWindow* w);

private:
    void load(SchematicWindow* w);
    void clearWindow(SchematicWindow* w);
    void applyEditEntries(const EditEntries& e);
    QPixmap picture(int code) const;

    QMdiArea* mdi_;
    CircuitModel& m_;
    MessageBoxSeam& messages_;
    TitleSeam& titles_;
    const SymbolSource* symbols_ = nullptr;
    std::unique_ptr<SymbolSource> placeholder_;
    std::array<QPointer<SchematicWindow>, 2> windows_{};
    QPointer<QMenu> editMenu_;
};

}  // namespace filter
