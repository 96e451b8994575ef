// The dialogs on the road of an LC design: "Select Function" (response kind
// and ladder configuration) and "Termination" (which termination an
// even-order elliptic design keeps).
#pragma once

#include <QDialog>
#include <QPixmap>
#include <functional>

#include "lcdesign/selection.h"

class QLabel;
class QPushButton;

namespace filter {

// The ladder drawing of configuration picture 1..21, with its caption.
QPixmap configurationPicture(int picture, QSize size = QSize(420, 230));

class SelectFunctionDialog : public QDialog {
    Q_OBJECT
public:
    // `clearall` empties the workspace when the user chooses CANCEL;
    // `setHelpLine` receives the band-pass note.
    SelectFunctionDialog(CircuitModel& model, QWidget* parent = nullptr);

    std::function<void()> clearall;
    std::function<void(const std::array<std::string, 4>&)> setHelpLine;

    // Shows the dialog modally; false when CANCEL was chosen.
    bool choose();

    const ResponseSelection& selection() const { return selection_; }
    QPushButton* responseButton(int kind) const { return responseButtons_[kind]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* pictureArea() const { return picture_; }

protected:
    void reject() override {}  // only OK and CANCEL leave the dialog
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture();

    CircuitModel& model_;
    ResponseSelection selection_;
    QPushButton* responseButtons_[4] = {};
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* picture_;
};

class TerminationDialog : public QDialog {
    Q_OBJECT
public:
    explicit TerminationDialog(QWidget* parent = nullptr);
    // Shows the question modally and returns "Zin", "Zout" or "BOTH".
    std::string choose();
    QPushButton* button(int i) const { return buttons_[i]; }

protected:
    void reject() override {}  // one of the three buttons must be chosen

private:
    std::string choice_;
    QPushButton* buttons_[3] = {};
};

}  // namespace filter
