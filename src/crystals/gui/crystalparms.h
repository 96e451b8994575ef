// The crystal parameter dialog "Crystal Parameter Choices" and the
// program's answer to CrystalDialogSeam with it.
#pragma once

#include <QDialog>
#include <QPointer>

#include <array>

#include "crystals/crystaldialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace filter {

// The measuring set-up the dialog shows: an L/C meter across the crystal's
// equivalent circuit, the oscillator test set with its frequency counter
// and RF voltmeter, and the response it measures (the peak at Fs with its
// 3 dB bandwidth, the notch at Fp).
void drawCrystalSetup(QPainter& p, const QRectF& box);

class CrystalParms : public QDialog {
    Q_OBJECT
public:
    // Creating the dialog is its Load: the user-set buttons take their
    // captions from the settings.
    CrystalParms(CircuitModel& model, PromptSeam& prompt, MessageBoxSeam& box,
                 const SettingsSeam& settings, CrystalSetFolders folders, QWidget* parent = nullptr);

    // One modal show: the cancel flag cleared, the dialog shown until a
    // choice hides it or the close box closes it.  Returns inputCancelled.
    bool showModal();
    bool closedByCloseBox() const { return closedByBox_; }

    // The frame of the six user sets ("SSFrame1").
    void setUserSetsVisible(bool visible);
    void setUserSetCaption(int set, const QString& caption);

    // Controls, for tests.
    QPushButton* crystalchoice(int index) const { return choice_[static_cast<std::size_t>(index)]; }
    QPushButton* builtInButton(int button) const { return builtIn_[static_cast<std::size_t>(button)]; }
    QPushButton* userSetButton(int set) const { return user_[static_cast<std::size_t>(set - 1)]; }
    QGroupBox* userSetsFrame() const { return ssFrame1_; }
    QLabel* label1() const { return label1_; }
    QWidget* picture() const { return picture_; }

protected:
    void closeEvent(QCloseEvent* event) override;

public slots:
    void reject() override {}  // Escape does not leave the dialog

private:
    void chosen();

    CircuitModel& model_;
    PromptSeam& prompt_;
    MessageBoxSeam& box_;
    CrystalSetFolders folders_;
    bool inputCancelled_ = false;
    bool closedByBox_ = false;

    QWidget* picture_ = nullptr;
    QLabel* label1_ = nullptr;
    std::array<QPushButton*, 5> choice_{};
    std::array<QPushButton*, 4> builtIn_{};
    std::array<QPushButton*, 6> user_{};
    QGroupBox* frame1_ = nullptr;
    QGroupBox* ssFrame1_ = nullptr;
};

// The program's crystal dialog.  It is made on first use and only hidden
// by a choice, so a later show finds it as it was left; its close box and
// FILE > New destroy it, and the next use makes it again.
class QtCrystalDialog : public CrystalDialogSeam {
public:
    QtCrystalDialog(CircuitModel& model, PromptSeam& prompt, MessageBoxSeam& box,
                    const SettingsSeam& settings, CrystalSetFolders folders, QWidget* parent = nullptr);
    ~QtCrystalDialog() override;

    bool show() override;
    bool showWithoutUserSets() override;
    void setUserSetCaption(int set, const std::string& caption) override;

    // Destroys the dialog when it exists (FILE > New).
    void unload();
    bool crystalparmsOpen() const { return !dialog_.isNull(); }
    CrystalParms* dialog() const { return dialog_.data(); }
    CrystalParms& ensureDialog();
    // How many times the dialog was made (its Load ran).
    int loads() const { return loads_; }
    void setParentWidget(QWidget* parent) { parent_ = parent; }

private:
    bool run(bool userSets);

    CircuitModel& model_;
    PromptSeam& prompt_;
    MessageBoxSeam& box_;
    const SettingsSeam& settings_;
    CrystalSetFolders folders_;
    QWidget* parent_;
    // A child of the main window: the main window's end destroys it too.
    QPointer<CrystalParms> dialog_;
    int loads_ = 0;
};

}  // namespace filter
