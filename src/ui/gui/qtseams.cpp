/*
 * Qt versions of the message box, file dialog and settings seams. Each call builds its own
 * QMessageBox, QFileDialog or QSettings from the request's std::string fields, converted through
 * qs. The message box turns the seam's button set, icon and default into Qt standard buttons, then
 * maps the clicked button back to an Answer. The file dialogs rewrite the seam's
 * "label|patterns|..." filter into Qt's form and start at the request's folder and file name. The
 * settings live in a user-scope INI file named after the application, with keys of the form
 * "section/key".
 */
#include "ui/gui/qtseams.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>

namespace filter {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Answer QtMessageBox::show(const std::string& title, const std::string& text, Buttons buttons,
                          BoxIcon icon, std::optional<Answer> defaultButton) {
    QMessageBox box(parent_);
    box.setWindowTitle(qs(title));
    box.setText(qs(text));
    // The text can be selected and copied (an address, a file name).
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (icon) {
    case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    case BoxIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::AbortRetryIgnore:
        box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        break;
    }
    if (defaultButton) {
        QMessageBox::StandardButton b = QMessageBox::NoButton;
        switch (*defaultButton) {
        case Answer::Ok: b = QMessageBox::Ok; break;
        case Answer::Cancel: b = QMessageBox::Cancel; break;
        case Answer::Yes: b = QMessageBox::Yes; break;
        case Answer::No: b = QMessageBox::No; break;
        case Answer::Abort: b = QMessageBox::Abort; break;
        case Answer::Retry: b = QMessageBox::Retry; break;
        case Answer::Ignore: b = QMessageBox::Ignore; break;
        }
        // A button the set does not hold leaves the choice to Qt.
        if (box.button(b)) box.setDefaultButton(b);
    }
    // Cancel, and a box closed by Escape or its close button, come out of this switch with no
    // answer and are settled below by the button set.
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: break;
    }
    // Closing the box counts as its escape button.
    if (buttons == Buttons::AbortRetryIgnore) return Answer::Abort;
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (buttons == Buttons::YesNo) return Answer::No;
    return Answer::Cancel;
}

// Takes the parts in pairs, as a label and then its patterns. "Filters
// (*.flt)|*.flt;*.txt|All|*.*" becomes "Filters (*.flt *.txt);;All (*.*)": the label's own
// parenthesis is dropped and rebuilt from the patterns. A last label without patterns is left out.
QString QtFileDialog::qtFilter(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const int paren = label.indexOf(QLatin1Char('('));
        if (paren >= 0) label = label.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(label, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

// Joins the folder and the file name with '/'. A name holding '*' is a pattern, not a file, so the
// dialog then opens at the folder alone; with an empty folder only the name is used.
QString startPath(const FileRequest& r) {
    QString path = qs(r.folder);
    if (!r.fileName.empty() && r.fileName.find('*') == std::string::npos) {
        if (!path.isEmpty()) path += QLatin1Char('/');
        path += qs(r.fileName);
    }
    return path;
}

}  // namespace

std::optional<std::string> QtFileDialog::openFile(const FileRequest& request) {
    const QString f = QFileDialog::getOpenFileName(parent_, qs(request.title), startPath(request),
                                                   qtFilter(request.filter));
    // Qt returns an empty name when the user cancels.
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> QtFileDialog::saveFile(const FileRequest& request) {
    QFileDialog dialog(parent_, qs(request.title), startPath(request), qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The extension of the first file type is added to a bare name before
    // the dialog asks about replacing an existing file, so the question is
    // asked for the file that will really be written.
    const QString first = qs(request.filter).section(QLatin1Char('|'), 1, 1);
    // Only a first pattern such as "*.flt" gives a suffix ("flt"); "*.*" leaves "*", which the
    // next line refuses.
    const QString suffix = first.startsWith(QStringLiteral("*.")) ? first.mid(2) : QString();
    if (!suffix.isEmpty() && !suffix.contains(QLatin1Char('*'))) dialog.setDefaultSuffix(suffix);
    // A cancelled dialog, or one with nothing chosen, gives no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::string QtSettings::get(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) const {
    // A fresh QSettings on each call; the key "section/key" puts the key in the INI group named by
    // the section.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, qs(application));
    return s.value(qs(section) + QLatin1Char('/') + qs(key), qs(defaultValue))
        .toString()
        .toStdString();
}

void QtSettings::save(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) {
    // QSettings writes the value to the file at the latest when s is destroyed at the end of this
    // call.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, qs(application));
    s.setValue(qs(section) + QLatin1Char('/') + qs(key), qs(value));
}

}  // namespace filter
