// The two dipole pickers "DIPOLES": small child windows of the main window
// with one button per dipole type, whose index is the type code it stands
// for.  The series picker ("dipolesH", with DONE and CANCEL) offers the
// networks of the odd ladder positions, the shunt picker ("dipolesV") those
// of the even positions.  Both are loaded hidden at the top left corner of
// the main window's client area; the series picker can be closed with its
// close box and is loaded again by the next show.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "editing/editframe.h"

class QMdiArea;
class QToolButton;

namespace filter {

// One button of a picker: its index, its place and size in twips, and the
// caption and tooltip of the buttons that are no dipole types.
struct PickerButtonPlace {
    int index;
    double x, y;
    double width = 600, height = 600;
    const char* caption = nullptr;
    const char* tooltip = nullptr;
};

// The buttons of each picker and its client area, in twips.
const std::vector<PickerButtonPlace>& pickerLayout(Picker which);
double pickerClientWidthTwips(Picker which);
double pickerClientHeightTwips(Picker which);

class PickerWindow : public QMdiSubWindow {
public:
    explicit PickerWindow(Picker which, std::function<void(Picker, int)> clicked);
    Picker which() const { return which_; }
    QToolButton* button(int index) const;
    // Sizes the window to hold its client area, frame and title bar.
    void fitToClientArea();
    // Loaded: shown since it was made or last closed with its close box.
    bool loaded = false;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Picker which_;
    std::map<int, QToolButton*> buttons_;
};

class DipolePickers {
public:
    explicit DipolePickers(QMdiArea* mdi);

    // A click on a button: the picker and the button's index.
    std::function<void(Picker, int)> clicked;

    void show(Picker which);
    void hide(Picker which);
    void setDoneVisible(bool visible);
    // The outer width of the series picker, in twips.
    double seriesWidthTwips() const;

    PickerWindow* window(Picker which) const;

private:
    void load(PickerWindow* w);

    QMdiArea* mdi_;
    QPointer<PickerWindow> series_, shunt_;
};

}  // namespace filter
