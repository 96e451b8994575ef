// The texts of the plot windows at the sizes a user gives them (the tiles
// of four windows on small and large screens, short cascades): every axis
// label and scale line reads whole inside the window, apart from its
// neighbours and clear of the buttons; and a window's resize leaves the
// repaint of the help line to the event loop, so the windows beneath
// repaint what it uncovered.
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/gui/programfixture.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"

namespace filter {
namespace {

using testing::ProgramFixture;

// The window an analysis drew, frequency-domain or time-response.
PlotFrame* plotFrame(Application& app, WindowId id) {
    if (PlotWindow* w = app.existingPlotWindow(id)) return w;
    return app.existingTimeWindow(id);
}

std::string describe(const PlotFrame::PrintedText& t) {
    std::ostringstream s;
    s << '"' << t.text.toStdString() << "\" at (" << t.rect.x() << ", " << t.rect.y() << ", "
      << t.rect.width() << " x " << t.rect.height() << ")";
    return s.str();
}

// What of a window's texts cannot be read as it stands: a plain text (an
// axis label or the scale line; the degree mark counts with its number)
// cut by the window's edge, covered by a button, or touching another text.
std::vector<std::string> unreadable(const PlotFrame& w) {
    std::vector<PlotFrame::PrintedText> texts;
    for (const auto& t : w.printedTexts()) {
        if (t.text == "o" && !texts.empty() && !texts.back().bold &&
            std::abs(texts.back().rect.right() - t.rect.left()) < 0.5) {
            texts.back().rect |= t.rect;  // the degree mark follows its number
            continue;
        }
        texts.push_back(t);
    }
    const QRectF client(0, 0, w.width(), w.height());
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& t = texts[i];
        if (t.bold) continue;  // the title lines name the designs, not numbers
        if (!client.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.rect))
            faults.push_back(describe(t) + " is cut by the window's edge");
        for (int b = 0; b < 3; ++b) {
            const QPushButton* button = w.command(b);
            if (button && button->isVisible() &&
                QRectF(button->geometry()).adjusted(0.5, 0.5, -0.5, -0.5).intersects(t.rect))
                faults.push_back(describe(t) + " lies under " + button->text().toStdString());
        }
        // Two texts in one row need a gap between them; rows may follow
        // one another like lines of text.
        const QRectF near = t.rect.adjusted(-0.5, 0.5, 0.5, -0.5);
        for (std::size_t j = 0; j < texts.size(); ++j)
            if (j != i && (texts[j].bold || j > i) && near.intersects(texts[j].rect) &&
                !(texts[j].text == t.text && texts[j].rect == t.rect))
                faults.push_back(describe(t) + " touches " + describe(texts[j]));
    }
    return faults;
}

struct PlotTexts : ProgramFixture {
    // The band-pass of the Butterworth design with every default.
    void bandPass() {
        response = 2;
        trigger("butterworth");
    }
    // Draws a window with every prompt row as offered.
    PlotFrame* open(const char* item, WindowId id) {
        trigger(item);
        PlotFrame* w = plotFrame(*app, id);
        EXPECT_NE(w, nullptr) << item;
        return w;
    }
    // The outer size of the window, as the user drags it.
    static void resize(PlotFrame& w, QSize outer) {
        w.parentWidget()->resize(outer);
        QApplication::processEvents();
    }
};

struct Analysis {
    const char* item;
    WindowId id;
};

// Gain (frequency and dB), return loss, impedance, phase, group delay and
// the impulse response (time and level).
const Analysis kAnalyses[] = {
    {"PEG", WindowId::PlotPEG},    {"RL", WindowId::PlotRL},  {"inputz", WindowId::PlotZin},
    {"PHA", WindowId::PlotPhase},  {"GD", WindowId::PlotGD},  {"IR", WindowId::PlotIR},
};

// Four windows tiled side by side on a 1024 and a 1600 pixel screen, a
// time window of 530 pixels, the default width; tall, and short as four
// windows tiled one above the other or a cascade dragged shorter.
const QSize kSizes[] = {
    {256, 600}, {400, 600}, {530, 400}, {1066, 500},
    {256, 170}, {400, 250}, {530, 200}, {1066, 170}, {1066, 250},
};

void expectReadable(PlotTexts& f, const char* design) {
    for (const auto& a : kAnalyses) {
        PlotFrame* w = f.open(a.item, a.id);
        ASSERT_NE(w, nullptr);
        for (const QSize& size : kSizes) {
            PlotTexts::resize(*w, size);
            const auto faults = unreadable(*w);
            for (const auto& fault : faults)
                ADD_FAILURE() << design << ", " << a.item << " at " << size.width() << " x "
                              << size.height() << ": " << fault;
            // every picture keeps labels to read
            int plain = 0;
            for (const auto& t : w->printedTexts()) plain += t.bold ? 0 : 1;
            EXPECT_GE(plain, 4) << design << ", " << a.item << " at " << size.width();
        }
        w->parentWidget()->close();
    }
}

TEST_F(PlotTexts, EveryLabelReadsWholeAtEverySize) {
    bandPass();
    expectReadable(*this, "band-pass");
}

TEST_F(PlotTexts, EveryLabelReadsWholeWithAComparisonDesign) {
    testing::TempFolder folder;
    bandPass();
    files.answers.push_back(folder.file("bp.sch"));
    trigger("savefilter");
    trigger("newfilter");
    response = 2;
    trigger("chebyshev");
    files.answers.push_back(folder.file("bp.sch"));
    trigger("openfilter");
    ASSERT_EQ(app->model().lastFilterIndex, 1);
    expectReadable(*this, "band-pass with a comparison");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(PlotTexts, AResizeLeavesTheHelpLinePaintToTheEventLoop) {
    // Painting the help line from inside a plot window's resize flushes the
    // main window before the uncovered part of the workspace is repainted,
    // leaving copies of the window's edge behind.
    bandPass();
    for (const auto& a : {Analysis{"PEG", WindowId::PlotPEG}, Analysis{"IR", WindowId::PlotIR}}) {
        PlotFrame* w = open(a.item, a.id);
        ASSERT_NE(w, nullptr);
        QWidget* helpLine = app->window().helpLineBox();
        ASSERT_TRUE(helpLine->isVisible());
        QApplication::processEvents();
        PaintCounter counter;
        helpLine->installEventFilter(&counter);
        const QSize before = w->parentWidget()->size();
        w->parentWidget()->resize(before.width(), before.height() - 250);
        EXPECT_EQ(counter.paints, 0) << a.item;  // not painted inside the resize
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << a.item;  // but painted once the resize is done
        EXPECT_EQ(app->window().helpLabel(3)->text().toStdString(),
                  a.id == WindowId::PlotIR
                      ? "The [Window] menu can be used to select or arrange multiple plots on "
                        "the screen."
                      : "This refers to the first filter opened (plotted in BLACK).");
        helpLine->removeEventFilter(&counter);
    }
}

}  // namespace
}  // namespace filter
