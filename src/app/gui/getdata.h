// The data-entry dialog "Enter data": nine rows of caption and text box, the
// note, the picture that explains the parameters, the calculator keypad and
// the ENTER, "Set as Defaults", "Restore Defaults" and "Step-up / Step-down"
// buttons.  The dialog shows a DataEntryForm and forwards its events to it;
// QtPrompt answers the prompts of every command with it.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "app/dataentry.h"
#include "ui/prompt.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace filter {

class CircuitModel;
class MessageBoxSeam;

class Getdata : public QDialog {
    Q_OBJECT
public:
    Getdata(CircuitModel& model, PlotDefaults& remembered, MessageBoxSeam& box,
            QWidget* parent = nullptr);

    DataEntryForm& form() { return form_; }

    // One show of a prompt: fills the dialog from the request, shows it
    // modally until ENTER accepts every row or Cancel is pressed, and returns
    // what the user entered.
    PromptResult prompt(const PromptRequest& request);
    // Shows the dialog modally with what it holds (the request is loaded).
    void showModal();
    bool wasCancelled() const { return form_.inputCancelled; }
    bool getdataOpen() const { return getdataOpen_; }

    // Controls, for the keypad's wiring and for tests.
    QLabel* caption(int row) const { return captions_[static_cast<std::size_t>(row)]; }
    QLineEdit* value(int row) const { return values_[static_cast<std::size_t>(row)]; }
    QPushButton* keypad(int key) const { return keys_[static_cast<std::size_t>(key)]; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* setButton() const { return set_; }
    QPushButton* restoreButton() const { return restore_; }
    QPushButton* selectTButton() const { return selectT_; }
    QPlainTextEdit* notes() const { return notes_; }
    QLabel* picture() const { return picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void reject() override;  // Escape: the Cancel key, when it is enabled

private:
    void build();
    void pullAll();
    void sync();
    void renderPicture();
    void onKey(int key);
    void onAccept();

    CircuitModel& model_;
    MessageBoxSeam& box_;
    DataEntryForm form_;
    bool syncing_ = false;
    bool firstShown_ = false;
    bool getdataOpen_ = false;
    ShownPicture renderedPicture_{PictureSource::None, -1};

    std::array<QLabel*, kPromptRows> captions_{};
    std::array<QLineEdit*, kPromptRows> values_{};
    std::array<QPushButton*, 30> keys_{};
    QLabel* label1_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* set_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* selectT_ = nullptr;
};

// The program's answer to the data-entry prompts.  The dialog is created on
// the first prompt and kept hidden between prompts (it keeps its note and
// picture); Cancel unloads it, and so does the workspace reset.
class QtPrompt : public PromptSeam {
public:
    QtPrompt(CircuitModel& model, PlotDefaults& remembered, MessageBoxSeam& box,
             QWidget* parent = nullptr);
    ~QtPrompt() override;

    PromptResult show(const PromptRequest& request) override;

    // Unloads the dialog (FILE > New); the next prompt creates it afresh.
    void unload();
    // The window the dialog is shown over (taken when the dialog is next made).
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    bool getdataOpen() const { return dialog_ && dialog_->getdataOpen(); }
    // The dialog while it exists, else nullptr.
    Getdata* dialog() const { return dialog_.get(); }
    // The dialog, created hidden when it does not exist yet.
    Getdata& ensureDialog();

private:
    CircuitModel& model_;
    PlotDefaults& remembered_;
    MessageBoxSeam& box_;
    QWidget* parent_;
    std::unique_ptr<Getdata> dialog_;
};

}  // namespace filter
