// The data-entry dialog with its keypad and the About window, laid out at the
// default font and at a font half as large again: no two visible buttons
// cover each other, and every text fits the button or label that shows it.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include "app/gui/getdata.h"
#include "app/gui/infowindows.h"
#include "model/circuitmodel.h"
#include "support/scripted.h"
#include "ui/gui/fixedlayout.h"

namespace filter {
namespace {

// The application font for the life of a test, then the one before.
struct AppFont {
    QFont saved = QApplication::font();
    explicit AppFont(double scale) {
        QFont f = saved;
        f.setPointSizeF(saved.pointSizeF() * scale);
        QApplication::setFont(f);
    }
    ~AppFont() { QApplication::setFont(saved); }
};

void expectLaidOut(const QWidget* window, const std::string& what) {
    QList<const QAbstractButton*> buttons;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible()) buttons << b;
    for (const QAbstractButton* b : buttons) {
        // The caption inside the part of the button its style draws it in.
        const QRect room = textRoom(b);
        const QRect caption = QFontMetrics(b->font()).boundingRect(
            room, Qt::AlignCenter | Qt::TextShowMnemonic, b->text());
        EXPECT_TRUE(room.contains(caption))
            << what << ": button " << b->objectName().toStdString() << " \""
            << b->text().toStdString() << "\"";
        for (const QAbstractButton* other : buttons) {
            if (other == b) continue;
            const QRect mine(b->mapTo(window, QPoint(0, 0)), b->size());
            const QRect theirs(other->mapTo(window, QPoint(0, 0)), other->size());
            EXPECT_FALSE(mine.intersects(theirs))
                << what << ": " << b->text().toStdString() << " covers "
                << other->text().toStdString();
        }
    }
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty()) continue;
        // The label's own measure of its text: its widest word (or its line)
        // and the height of its lines at its width.
        const int height = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
        EXPECT_LE(l->minimumSizeHint().width(), l->width())
            << what << ": label \"" << l->text().toStdString() << "\"";
        EXPECT_LE(height, l->height()) << what << ": label \"" << l->text().toStdString() << "\"";
    }
}

PromptRequest requestOf(std::vector<std::string> captions) {
    PromptRequest r;
    for (const std::string& c : captions) r.rows.push_back(PromptRow{c, "", "1.23456789012345E+300"});
    return r;
}

// Shows the dialog with `request`, checks it and cancels it.
void checkDialog(const PromptRequest& request, const std::string& what) {
    CircuitModel model;
    testing::ScriptedMessageBox box;
    PlotDefaults remembered;
    QtPrompt prompt(model, remembered, box);
    Getdata& d = prompt.ensureDialog();
    QTimer::singleShot(0, &d, [&d, what] {
        expectLaidOut(&d, what);
        d.form().inputCancelled = true;
        d.done(QDialog::Rejected);
    });
    prompt.show(request);
}

TEST(Layout, KeypadDialogAtTwoFontSizes) {
    for (const double scale : {1.0, 1.5}) {
        AppFont font(scale);
        const std::string at = " at " + std::to_string(scale) + " x the font";
        // A plot prompt with its two buttons, the longest captions of the
        // design prompts, and the Norton prompt with its own button.
        PromptRequest plot = requestOf({"Freq 1 =", "Freq 2 =", "db1 =", "db2 ="});
        plot.showSet = plot.showRestore = true;
        checkDialog(plot, "plot prompt" + at);
        checkDialog(requestOf({"F1 =", "bandwidth", "Apass =", "Astop =", "Order =", "Zin =",
                               "Zout =", "Coupling", "r0v3 ="}),
                    "design prompt" + at);
        PromptRequest norton = requestOf({"N ="});
        norton.showSelectT = true;
        checkDialog(norton, "Norton prompt" + at);
    }
}

TEST(Layout, AboutWindowAtTwoFontSizesShowsTheWholeFolder) {
    const QString folder = QStringLiteral(
        "/home/somebody/Documents/radio projects/filter design/Korvane Filter Design 1.0");
    for (const double scale : {1.0, 1.5}) {
        AppFont font(scale);
        AboutWindow about;
        about.show();
        about.setDirectoryLine(QStringLiteral("Directory=") + folder);
        // Broken after its separators where the screen is too narrow for it.
        QString shown = about.label1()->text();
        shown.remove(QChar(0x200B));
        EXPECT_EQ(shown, QStringLiteral("Directory=") + folder);
        EXPECT_LE(about.width(), about.screen()->availableGeometry().width());
        expectLaidOut(&about, "About at " + std::to_string(scale) + " x the font");
    }
}

}  // namespace
}  // namespace filter
