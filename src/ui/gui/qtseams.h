// Qt answers to the user seams of the computing core.
#pragma once

#include <QString>

#include "ui/userseams.h"

class QWidget;

namespace filter {

class QtMessageBox : public MessageBoxSeam {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    // The window the dialogs are shown over.
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    Answer show(const std::string& title, const std::string& text, Buttons buttons, BoxIcon icon,
                std::optional<Answer> defaultButton) override;

private:
    QWidget* parent_;
};

class QtFileDialog : public FileDialogSeam {
public:
    explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
    // The window the dialogs are shown over.
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;

    // "Designs(*.sch)|*.sch|All files(*.*)|*.*" as Qt's "Designs (*.sch);;All files (*.*)".
    static QString qtFilter(const std::string& filter);

private:
    QWidget* parent_;
};

// Per-user settings kept by QSettings in INI files, one file per
// application name, so tests can point them at a temporary folder with
// QSettings::setPath.
class QtSettings : public SettingsSeam {
public:
    std::string get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& defaultValue) const override;
    void save(const std::string& application, const std::string& section,
              const std::string& key, const std::string& value) override;
};

}  // namespace filter
