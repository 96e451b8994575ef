// The texts of the plot windows at the sizes a user gives them (the tiles
// of four windows on small and large screens, short cascades): every axis
// label and scale line reads whole inside the window, apart from its
// neighbours and clear of the buttons; and a window's resize leaves the
// repaint of the help line to the event loop, so the windows beneath
// repaint what it uncovered.
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "plots/gui/plotfixture.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"
#include "model/valuetext.h"

namespace filter {
namespace {

using testing::plotFrame;


std::string describe(const PlotFrame::PrintedText& t) {
    std::ostringstream s;
    s << '"' << t.text.toStdString() << "\" at (" << t.rect.x() << ", " << t.rect.y() << ", "
      << t.rect.width() << " x " << t.rect.height() << ")";
    return s.str();
}

// A text cut by the window's edge or covered by one of its buttons.
void cutOrCovered(const PlotFrame& w, const PlotFrame::PrintedText& t,
                  std::vector<std::string>& faults) {
    const QRectF client(0, 0, w.width(), w.height());
    if (!client.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.rect))
        faults.push_back(describe(t) + " is cut by the window's edge");
    for (int b = 0; b < 3; ++b) {
        const QPushButton* button = w.command(b);
        if (button && button->isVisible() &&
            QRectF(button->geometry()).adjusted(0.5, 0.5, -0.5, -0.5).intersects(t.rect))
            faults.push_back(describe(t) + " lies under " + button->text().toStdString());
    }
}

// What of a window's texts cannot be read as it stands: a plain text (an
// axis label or the scale line; the degree mark counts with its number)
// cut by the window's edge, covered by a button, or closer than `gap`
// pixels to another text in its row.
std::vector<std::string> unreadable(const PlotFrame& w, double gap = 0.5) {
    std::vector<PlotFrame::PrintedText> texts;
    for (const auto& t : w.printedTexts()) {
        if (t.text == "o" && !texts.empty() && !texts.back().bold &&
            std::abs(texts.back().rect.right() - t.rect.left()) < 0.5) {
            texts.back().rect |= t.rect;  // the degree mark follows its number
            continue;
        }
        texts.push_back(t);
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& t = texts[i];
        if (t.bold) continue;  // the title lines name the designs, not numbers
        cutOrCovered(w, t, faults);
        // Two texts in one row need a gap between them; rows may follow
        // one another like lines of text.
        const QRectF near = t.rect.adjusted(-gap, 0.5, gap, -0.5);
        for (std::size_t j = 0; j < texts.size(); ++j)
            if (j != i && (texts[j].bold || j > i) && near.intersects(texts[j].rect) &&
                !(texts[j].text == t.text && texts[j].rect == t.rect))
                faults.push_back(describe(t) + " touches " + describe(texts[j]));
    }
    return faults;
}

struct PlotTexts : testing::PlotWindowFixture {
    // The band-pass of the Butterworth design with every default.
    void bandPass() {
        response = 2;
        trigger("butterworth");
    }
    // The design on show saved to `folder`, FILE > New, a Butterworth
    // band-pass designed and the saved design opened beside it.
    void bandPassBesideSaved(testing::TempFolder& folder) {
        files.answers.push_back(folder.file("first.sch"));
        trigger("savefilter");
        trigger("newfilter");
        bandPass();
        files.answers.push_back(folder.file("first.sch"));
        trigger("openfilter");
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

// The width of a blank in the window's font, pixels.
double blank(const PlotFrame& w) {
    return QFontMetricsF(w.font()).horizontalAdvance(QLatin1Char(' '));
}

// Windows tiled one above the other, five to eight of them on a 1024 x 768
// and on a 1600 x 1000 screen, shorter ones dragged smaller, and the
// narrowest tiles, short and tall.
const QSize kShortAndNarrow[] = {
    {1020, 110}, {1020, 125}, {1020, 140}, {1020, 160}, {1596, 110}, {1596, 140},
    {1596, 160}, {400, 110},  {400, 140},  {400, 160},  {256, 110},  {256, 140},
    {256, 160},  {256, 250},  {256, 400},
};

TEST_F(PlotTexts, TextsInARowStandABlankApartInShortAndNarrowWindows) {
    bandPass();
    for (const auto& a : kAnalyses) {
        PlotFrame* w = open(a.item, a.id);
        ASSERT_NE(w, nullptr);
        for (const QSize& size : kShortAndNarrow) {
            resize(*w, size);
            const std::string trace = std::string(a.item) + " at " + std::to_string(size.width()) +
                                      " x " + std::to_string(size.height());
            for (const auto& fault : unreadable(*w, blank(*w))) ADD_FAILURE() << trace << ": " << fault;
            // A dB axis keeps both its ends wherever two labels fit.
            const PlotFields& f = w->fields();
            if ((a.id == WindowId::PlotPEG || a.id == WindowId::PlotRL) && size.height() >= 140)
                for (const double db : {f.db1, f.db2}) {
                    const QString end = QString::fromStdString(signedNumberText(db) + "db");
                    bool shown = false;
                    for (const auto& t : w->printedTexts()) shown = shown || t.text == end;
                    EXPECT_TRUE(shown) << trace << ": no " << end.toStdString();
                }
        }
        w->parentWidget()->close();
    }
}

// Where a line runs through a text: the pixels within its glyphs that the
// texts alone leave white and a line darkens.
std::vector<std::string> crossedTexts(const PlotFrame& w) {
    const QImage& shown = w.image();
    QImage alone(shown.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter p(&alone);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    auto fontOf = [&](const PlotFrame::PrintedText& t) {
        QFont f = w.font();
        f.setBold(t.bold);
        return f;
    };
    for (const auto& t : w.printedTexts()) {
        p.setFont(fontOf(t));
        p.drawText(QPointF(t.rect.x(), t.rect.y() + QFontMetricsF(fontOf(t)).ascent()), t.text);
    }
    p.end();
    std::vector<std::string> faults;
    for (const auto& t : w.printedTexts()) {
        const QFontMetricsF fm(fontOf(t));
        // (the pixels wholly inside the glyphs' box: a line along the box
        // may shade its edge)
        const QRectF ink =
            fm.tightBoundingRect(t.text).translated(t.rect.x(), t.rect.y() + fm.ascent());
        const QRect glyphs = QRect(QPoint(int(std::ceil(ink.left())), int(std::ceil(ink.top()))),
                                   QPoint(int(std::floor(ink.right())) - 1,
                                          int(std::floor(ink.bottom())) - 1)) &
                             shown.rect();
        int crossed = 0;
        for (int y = glyphs.top(); y <= glyphs.bottom(); ++y)
            for (int x = glyphs.left(); x <= glyphs.right(); ++x)
                if (alone.pixel(x, y) == qRgb(255, 255, 255) && shown.pixel(x, y) != qRgb(255, 255, 255))
                    ++crossed;
        if (crossed > 0)
            faults.push_back(describe(t) + " is crossed by a line (" + std::to_string(crossed) +
                             " pixels)");
    }
    return faults;
}

// Narrow windows, whose vertical labels slide onto the plot area, and short
// ones, whose last frequency or time label moves up beside its line.
const QSize kCrowded[] = {
    {250, 170}, {280, 384}, {340, 384}, {400, 384}, {250, 300}, {300, 384},
    {350, 384}, {256, 600}, {530, 200}, {1020, 140},
};

TEST_F(PlotTexts, NoLineRunsThroughALabel) {
    for (const int kind : {2, 1}) {  // band-pass and high-pass
        trigger("newfilter");
        response = kind;
        trigger("butterworth");
        for (const auto& a : kAnalyses) {
            PlotFrame* w = open(a.item, a.id);
            ASSERT_NE(w, nullptr);
            for (const QSize& size : kCrowded) {
                resize(*w, size);
                for (const auto& fault : crossedTexts(*w))
                    ADD_FAILURE() << "response " << kind << ", " << a.item << " at " << size.width()
                                  << " x " << size.height() << ": " << fault;
            }
            w->parentWidget()->close();
        }
    }
}

// What of a window's title lines cannot be read whole: one cut by the
// window's edge or lying under a button.
std::vector<std::string> hiddenTitles(const PlotFrame& w) {
    std::vector<std::string> faults;
    for (const auto& t : w.printedTexts())
        if (t.bold) cutOrCovered(w, t, faults);
    return faults;
}

TEST_F(PlotTexts, TitleLinesStopClearOfTheButtonsAndAreNeverHalfCut) {
    // The Input impedance window of a coupled-resonator design at its size
    // on a 1024 x 768 screen: its long title ends in an ellipsis before
    // Replot.
    trigger("CCR");
    PlotFrame* zin = open("inputz", WindowId::PlotZin);
    ASSERT_NE(zin, nullptr);
    resize(*zin, {1024 * 2 / 3, 768 / 2});
    for (const auto& fault : hiddenTitles(*zin)) ADD_FAILURE() << "coupled resonator: " << fault;
    std::vector<QString> titles;
    for (const auto& t : zin->printedTexts())
        if (t.bold) titles.push_back(t.text);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_TRUE(titles[0].endsWith(QChar(0x2026))) << titles[0].toStdString();
    EXPECT_TRUE(titles[0].startsWith(
        QString::fromStdString(app->model().spec[0].userTitle.toString()).left(10)));
    zin->parentWidget()->close();

    // Windows about as high as their titles reach, of every kind, with one
    // design and with a comparison design.
    const QSize sizes[] = {{682, 250}, {682, 260}, {682, 270}, {682, 280}, {400, 250},
                           {400, 280}, {1020, 250}, {1020, 265}, {256, 280}, {682, 384}};
    testing::TempFolder folder;
    for (const bool comparison : {false, true}) {
        if (comparison) {
            bandPassBesideSaved(folder);
            ASSERT_EQ(app->model().lastFilterIndex, 1);
        }
        for (const auto& a : kAnalyses) {
            PlotFrame* w = open(a.item, a.id);
            ASSERT_NE(w, nullptr);
            for (const QSize& size : sizes) {
                resize(*w, size);
                for (const auto& fault : hiddenTitles(*w))
                    ADD_FAILURE() << (comparison ? "two designs, " : "one design, ") << a.item
                                  << " at " << size.width() << " x " << size.height() << ": " << fault;
            }
            w->parentWidget()->close();
        }
    }
}

TEST_F(PlotTexts, AShortWindowNamesItsDesignBesideTheScaleLine) {
    // Windows too short for a title line below the scale line (three or
    // four tiled one above the other) still name the design: the first
    // title continues the scale line's row.
    const QSize sizes[] = {{682, 250}, {682, 265}, {1020, 250}, {1020, 265}};
    testing::TempFolder folder;
    for (const bool comparison : {false, true}) {
        if (comparison) {
            bandPassBesideSaved(folder);
            ASSERT_EQ(app->model().lastFilterIndex, 1);
        } else {
            bandPass();
        }
        const QString title =
            QString::fromStdString(app->model().spec[0].userTitle.toString()).left(10);
        for (const auto& a : kAnalyses) {
            PlotFrame* w = open(a.item, a.id);
            ASSERT_NE(w, nullptr);
            for (const QSize& size : sizes) {
                resize(*w, size);
                const std::string where = std::string(comparison ? "two designs, " : "one design, ") +
                                          a.item + " at " + std::to_string(size.width()) + " x " +
                                          std::to_string(size.height());
                bool named = false;
                for (const auto& t : w->printedTexts())
                    named = named || (t.bold && t.text.startsWith(title));
                EXPECT_TRUE(named) << where;
                for (const auto& fault : hiddenTitles(*w)) ADD_FAILURE() << where << ": " << fault;
            }
            w->parentWidget()->close();
        }
    }
}

// Every window kind, frequency-domain and time-response; the output
// impedance window is drawn over less than a decade, where its scale line
// shows.
const Analysis kEveryKind[] = {
    {"PEG", WindowId::PlotPEG},       {"PIG", WindowId::PlotPIG},  {"VEG", WindowId::PlotVEG},
    {"VIG", WindowId::PlotVIG},       {"CEG", WindowId::PlotCEG},  {"CIG", WindowId::PlotCIG},
    {"inputz", WindowId::PlotZin},    {"outputz", WindowId::PlotZout}, {"RL", WindowId::PlotRL},
    {"PHA", WindowId::PlotPhase},     {"GD", WindowId::PlotGD},    {"IR", WindowId::PlotIR},
    {"USR", WindowId::PlotSR},        {"pr", WindowId::PlotPR},    {"TPR", WindowId::PlotTP},
};

// Windows from 200 pixels high up: three tiled one above the other on a
// 1024 x 768 screen, shorter and wider ones, cascades dragged short, and
// the narrowest tiles made short.
const QSize kFrom200[] = {
    {1024, 220}, {1024, 200}, {1596, 200}, {682, 200}, {682, 250}, {682, 280},
    {530, 220},  {400, 200},  {400, 265},  {256, 200}, {256, 250}, {256, 280},
};

bool isRedInk(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
bool isBlackInk(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

// The pixels of the window's picture within a text's rectangle that `ink` accepts.
int inkIn(const PlotFrame& w, const QRectF& r, bool (*ink)(QRgb)) {
    const QImage& img = w.image();
    const QRect px = r.toAlignedRect() & img.rect();
    int n = 0;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) n += ink(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// The title line that names the design of `slot` in the slot's colour:
// one that begins as the design's title does (at least its first eight
// characters, or the whole of it, before any ellipsis), black for slot 0
// and red for slot 1.  Empty where there is none.
QString designNamed(const PlotFrame& w, const QString& userTitle, int slot) {
    const QString caption = w.windowTitle();
    for (const auto& t : w.printedTexts()) {
        if (!t.bold) continue;
        QString stem = t.text;
        if (stem.endsWith(QChar(0x2026))) stem.chop(1);
        stem = stem.trimmed();
        if (stem.size() < std::min<qsizetype>(8, userTitle.size())) continue;
        if (!userTitle.startsWith(stem) && !(userTitle + ' ' + caption).startsWith(stem)) continue;
        const bool red = inkIn(w, t.rect, isRedInk) > 0;
        const bool black = inkIn(w, t.rect, isBlackInk) > 0;
        if (slot == 0 ? (black && !red) : red) return t.text;
    }
    return {};
}

// Every text of the window, for a failure's message.
std::string shownTexts(const PlotFrame& w) {
    std::string all;
    for (const auto& t : w.printedTexts()) all += "\n  " + describe(t);
    return all;
}

// Two title lines that touch each other, or a title that touches a text
// in its row (closer than a blank).
std::vector<std::string> crowdedTitles(const PlotFrame& w) {
    std::vector<std::string> faults;
    const auto& texts = w.printedTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].bold) continue;
        const QRectF near = texts[i].rect.adjusted(-blank(w) + 0.5, 0.5, blank(w) - 0.5, -0.5);
        for (std::size_t j = 0; j < texts.size(); ++j)
            if (j != i && near.intersects(texts[j].rect))
                faults.push_back(describe(texts[i]) + " touches " + describe(texts[j]));
    }
    return faults;
}

TEST_F(PlotTexts, FromTwoHundredPixelsUpTheScaleLineAndEveryDesignShow) {
    // With one design and with a comparison design, every window kind
    // from 200 pixels high up shows its scale line and the title of each
    // loaded design in the design's colour, far enough to tell the two
    // designs apart (the plot area gives up rows for them), every text
    // whole in the window, clear of the buttons and of the other texts.
    testing::TempFolder folder;
    for (const bool comparison : {false, true}) {
        if (comparison) {
            trigger("newfilter");
            chebyshevAfterSavedButterworth(folder);
            openComparison(folder);
            ASSERT_EQ(app->model().lastFilterIndex, 1);
        } else {
            bandPass();
        }
        const int loaded = app->model().lastFilterIndex + 1;
        for (const auto& a : kEveryKind) {
            PlotFrame* w = open(a.item, a.id);
            ASSERT_NE(w, nullptr);
            if (a.id == WindowId::PlotZout) {
                w->fields().z1 = 40;
                w->fields().z2 = 100;
            }
            for (const QSize& size : kFrom200) {
                resize(*w, size);
                const std::string where = std::string(comparison ? "two designs, " : "one design, ") +
                                          a.item + " at " + std::to_string(size.width()) + " x " +
                                          std::to_string(size.height());
                // An impedance axis has a scale line below a decade only.
                const PlotFields& f = w->fields();
                const bool impedance = a.id == WindowId::PlotZin || a.id == WindowId::PlotZout;
                const bool hasScale = !impedance || f.z2 / f.z1 < 10;
                if (a.id == WindowId::PlotZout) {
                    ASSERT_TRUE(hasScale) << where;
                }
                bool scale = false;
                for (const auto& t : w->printedTexts())
                    scale = scale || (!t.bold && t.text.endsWith(QStringLiteral("/div")));
                EXPECT_EQ(scale, hasScale) << where << ": the scale line";
                // Each design by its name in its colour, the two told apart.
                std::vector<QString> names;
                for (int slot = 0; slot < loaded; ++slot) {
                    names.push_back(designNamed(
                        *w, QString::fromStdString(app->model().spec[slot].userTitle.toString()), slot));
                    EXPECT_FALSE(names.back().isEmpty())
                        << where << ": no title of slot " << slot << " among" << shownTexts(*w);
                }
                if (loaded == 2) {
                    EXPECT_NE(names[0], names[1]) << where << ": the titles read alike";
                }
                for (const auto& fault : unreadable(*w, blank(*w))) ADD_FAILURE() << where << ": " << fault;
                for (const auto& fault : hiddenTitles(*w)) ADD_FAILURE() << where << ": " << fault;
                for (const auto& fault : crowdedTitles(*w)) ADD_FAILURE() << where << ": " << fault;
            }
            w->parentWidget()->close();
        }
    }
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
