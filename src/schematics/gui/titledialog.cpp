/*
 * Builds the modal "Title" dialog: a bold centred heading, a text box holding the proposal fully
 * selected, and a default OK button wired to accept. QtTitlePrompt shows it over its parent
 * widget, waits in exec and returns the box's text as it stands. shortDateToday formats today's
 * date for the title's proposal.
 */
#include "schematics/gui/titledialog.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace filter {

TitleDialog::TitleDialog(const QString& proposal, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      text1_(new QLineEdit(this)),
      command1_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("designtitle"));
    setWindowTitle(QStringLiteral("Title"));
    setModal(true);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMinimumWidth(360);
    text1_->setText(proposal);
    // Selecting the whole proposal lets the first keystroke replace it.
    text1_->selectAll();
    command1_->setObjectName(QStringLiteral("Command1"));
    // As the default button, OK is pressed by Enter in the text box.
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    text1_->setToolTip(QStringLiteral("Title of this design"));
    command1_->setToolTip(QStringLiteral("OK"));
    // The read-only heading above the title.
    auto* heading = new QLabel(
        QStringLiteral("Enter a title for this design\nThis title and the type of analysis will "
                       "be printed at the bottom of \neach plot.\n"),
        this);
    heading->setObjectName(QStringLiteral("filtername"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text1_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(command1_);
    layout->addLayout(row);
}

QString TitleDialog::text() const { return text1_->text(); }

void TitleDialog::reject() {}

std::string QtTitlePrompt::askTitle(const std::string& proposal) {
    TitleDialog d(QString::fromStdString(proposal), parent_);
    // The result of exec is not checked, since reject does nothing and only OK ends the dialog;
    // the text is read while the dialog still exists.
    d.exec();
    return d.text().toStdString();
}

std::string shortDateToday() {
    // The system locale gives the user's own short date form, not the program's default locale.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

}  // namespace filter
