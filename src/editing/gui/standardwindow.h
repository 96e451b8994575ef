// The window "Standardize values": for resistors, inductors and capacitors
// one of six standard-value series each (.5 % to 20 %), and "OK", which
// snaps every value of the design being worked on to its series.  The
// window is modeless; "Cancel" only hides it, so its choices last until the
// program ends.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "editing/valuerework.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace filter {

class StandardWindow : public QWidget {
    Q_OBJECT
public:
    // `ok` receives the choices when "OK" is pressed.
    explicit StandardWindow(std::function<void(const StandardChoices&)> ok, QWidget* parent = nullptr);

    const StandardChoices& choices() const { return choices_; }
    // Option button `index` (1..18, resistors 1..6, inductors 7..12,
    // capacitors 13..18, each from .5 % to 20 %).
    QRadioButton* option(int index) const { return options_.at(static_cast<std::size_t>(index - 1)); }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The size of the window's client area, in twips.
    static constexpr double kWidthTwips = 4530, kHeightTwips = 3330;

signals:
    // "Cancel": the window wants to be hidden.
    void hideRequested();

private:
    void choose(int index);

    std::function<void(const StandardChoices&)> okClicked_;
    StandardChoices choices_;
    std::array<QRadioButton*, 18> options_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace filter
