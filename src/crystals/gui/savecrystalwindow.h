// The user crystal-set window "Save User Crystal Parameters", a child
// window of the main window opened by UTILITIES > "enter user crystal
// parameters".
#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "crystals/savecrystal.h"

class QAction;
class QGroupBox;
class QPushButton;
class QTextEdit;

namespace filter {

class SaveCrystalWindow : public QWidget {
    Q_OBJECT
public:
    // Creating the window is its Load: the help line, and the captions of
    // the six sets from the settings.
    SaveCrystalWindow(UserCrystalSetsContext context,
                      std::function<void(const std::array<std::string, 4>&)> setHelpLine,
                      QWidget* parent = nullptr);

    // Button `set` (1..6): the set read, edited in the crystal dialog,
    // stored and captioned; then the window hides.
    void storeSet(int set);

    // The six buttons are enabled while `item` is, from now on: the menu
    // item that opens the window, which is off while a statistics run or a
    // comparison design holds slot 1.  A button would otherwise rewrite
    // the crystal set of slot 0 that the run works from.
    void followEnabled(QAction* item);

    QPushButton* setButton(int set) const { return buttons_[static_cast<std::size_t>(set - 1)]; }
    QGroupBox* frame() const { return frame_; }
    QTextEdit* text1() const { return text1_; }

    // The window's outer size as the menu command sets it, in twips.
    static constexpr double kWidthTwips = 8430, kHeightTwips = 2070;

signals:
    // The window wants to be hidden (after a set was handled).
    void hideRequested();

private:
    UserCrystalSetsContext ctx_;
    QGroupBox* frame_ = nullptr;
    std::array<QPushButton*, kUserCrystalSets> buttons_{};
    QTextEdit* text1_ = nullptr;
};

}  // namespace filter
