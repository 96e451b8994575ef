// The "Statistical" tool window: five coloured labels acting as buttons
// that start Monte Carlo, worst-case and sensitivity runs, stop them and
// step them pass by pass; and the element-selection dialog of the
// sensitivity run.  A timer asks the run for one pass per tick, so plot
// windows repaint and clicks arrive between passes.
#pragma once

#include <QDialog>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

#include "analyses/statistics.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace filter {

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // The window drives `run`; the run's host passes the One Step caption
    // and the switching of the passes on to the window.
    explicit StatisticsWindow(StatisticalRun& run, QWidget* parent = nullptr);

    // The size of its client area: the five labels fit inside.
    static constexpr double kWidthTwips = 1575, kHeightTwips = 3495;

    QLabel* label(int n) const { return labels_.at(static_cast<std::size_t>(n - 1)); }
    void setStepCaption(const QString& caption);
    void setPassesRunning(bool on);
    bool passesRunning() const { return timer_.isActive(); }
    QTimer& timer() { return timer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void clicked(int n);
    StatisticalRun& run_;
    std::array<QLabel*, 5> labels_{};
    bool swallowRelease_ = false;  // the release that ends a double click
    std::array<QFont, 5> fonts_;  // each label's font before fitting
    QTimer timer_;
};

// "Sensitiviy Analysis": a row of check boxes per ladder position; OK only.
class SensitivityDialog : public QDialog {
    Q_OBJECT
public:
    explicit SensitivityDialog(ElementSelection& selection, QWidget* parent = nullptr);
    // The box of `row` for `b`, or nullptr when the row offers none.
    QCheckBox* box(int row, SensitivityBox b) const;
    QPushButton* okButton() const { return ok_; }
    // OK: the ticks go back into the selection.
    void accept() override;
    void reject() override;

private:
    ElementSelection& selection_;
    std::vector<std::array<QCheckBox*, kSensitivityBoxes>> boxes_;
    QPushButton* ok_ = nullptr;
};

}  // namespace filter
