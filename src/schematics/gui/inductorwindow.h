// The modeless "Design Inductors" window: winding data for the inductors of
// the design in slot 0, on toroid cores or air-wound forms.  The window is
// made once and kept; openWindow() builds it afresh each time it is shown, and
// closing it only hides it, so the last list choices are offered again.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "model/circuitmodel.h"
#include "schematics/inductordesigner.h"
#include "ui/userseams.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace filter {

class InductorWindow : public QDialog {
    Q_OBJECT
public:
    // messages answers the warnings of OK; without one the window asks with
    // its own message boxes.
    explicit InductorWindow(CircuitModel& model, QWidget* parent = nullptr,
                            MessageBoxSeam* messages = nullptr);
    ~InductorWindow() override;

    // Called by DONE after the window has closed: redraw the schematic of
    // the current slot with its parts list.
    void setRedrawSchematic(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // Writes the four help-line texts and shows the help line.
    void setHelpLine(std::function<void(const std::array<std::string, 4>&)> help) {
        help_ = std::move(help);
    }

    // UTILITIES > "Design Inductors": builds the window from slot 0 and the
    // tables and shows it; an open window is only brought to the front.
    void openWindow();
    // To be called after a change of the design (a new design, an edit, a
    // comparison design opened): an open window lists the inductors again,
    // or closes when no single design is loaded.
    void designChanged();

    const InductorDesigner& designer() const { return *designer_; }

private:
    void refresh();
    void placeControls();

    CircuitModel& model_;
    std::unique_ptr<MessageBoxSeam> ownBox_;
    std::function<void()> redraw_;
    std::function<void(const std::array<std::string, 4>&)> help_;
    std::unique_ptr<InductorDesigner> designer_;

    QLabel* label1_;   // heading of the core or diameter list
    QLabel* label2_;
    QLabel* label3_;   // what the result shows
    QLabel* label4_;   // frequency range or turns
    QLabel* label5_;
    QLabel* label6_;   // advice, or what is wrong
    QListWidget* list1_;   // cores or diameters
    QListWidget* list2_;   // wire sizes
    QListWidget* list3_;   // inductors
    QPushButton* command1_;   // OK
    QPushButton* command2_;   // DONE
    QPushButton* command3_;   // Toroid/airwound
};

}  // namespace filter
