// The "Title" dialog that asks for the title of a new design.  It proposes
// the date and the design's name, all selected; OK stores the text as it
// stands, also when empty.  There is no cancel.
#pragma once

#include <QDialog>

#include "schematics/schematicseam.h"

class QLineEdit;
class QPushButton;

namespace filter {

class TitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit TitleDialog(const QString& proposal, QWidget* parent = nullptr);
    QString text() const;
    QLineEdit* textBox() const { return text1_; }
    QPushButton* okButton() const { return command1_; }

public slots:
    void reject() override;  // no cancel: Escape and the close box do nothing

private:
    QLineEdit* text1_;
    QPushButton* command1_;
};

class QtTitlePrompt : public TitleSeam {
public:
    explicit QtTitlePrompt(QWidget* parent = nullptr) : parent_(parent) {}
    // The window the dialogs are shown over.
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    std::string askTitle(const std::string& proposal) override;

private:
    QWidget* parent_;
};

// Today's date in the system's short date form.
std::string shortDateToday();

}  // namespace filter
