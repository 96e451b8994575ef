#include "plots/axes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "model/designtag.h"
#include "model/valuetext.h"
#include "plots/plotlimits.h"

namespace filter {

namespace {

// "##0.0000" and "##0.00": at least one integer digit, exactly `decimals`
// decimals, halves away from zero.
std::string fixedDecimals(double v, int decimals) {
    std::string t = applyPattern(v, decimals);  // "-1.5", ".25", "2."
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) t.erase(0, 1);
    if (t[0] == '.') t.insert(t.begin(), '0');
    const auto point = t.find('.');
    const std::size_t shown = t.size() - point - 1;
    t.append(static_cast<std::size_t>(decimals) - shown, '0');
    if (negative && t.find_first_not_of("0.") != std::string::npos) t.insert(t.begin(), '-');
    return t;
}

std::string fixed4(double v) { return fixedDecimals(v, 4); }

void thickHorizontal(PlotFields& w, PlotCanvas& c, double y, Rgb colour = kBlack) {
    c.line(w.horzcent, y, w.horzcent + w.horzsize, y, 2, colour);
}

void thinHorizontal(PlotFields& w, PlotCanvas& c, double y) {
    c.line(w.horzcent, y, w.horzcent + w.horzsize, y, 1, kBlack);
}

// The height of the plot area before it gives up any rows.
double fullPlotHeight(const PlotCanvas& c) { return 0.65 * c.outerHeight(); }

// The row of the scale line: y = 0.8 H.
double scaleLineY(const PlotFields& w) { return 1.5 * w.vertcent + w.vertsize; }

// Whether two boxes share more than a hair (the rounding of the positions
// of lines that lie exactly a text height apart).
constexpr double kHair = 0.5;  // twips
bool intersects(const TextBox& a, const TextBox& b) {
    return a.x < b.right() - kHair && b.x < a.right() - kHair && a.y < b.bottom() - kHair &&
           b.y < a.bottom() - kHair;
}

// Two texts side by side in a row stand at least a blank apart, or they
// read as one (at least a pixel where the font's blank is narrower).
double blankWidth(const PlotCanvas& c) {
    return std::max(c.textWidth(" ", false), c.twipsPerPixel());
}

const std::string kEllipsis = "\xE2\x80\xA6";

// The text cut short with an ellipsis to at most `width` twips (whole
// characters kept, the blanks before the ellipsis dropped); empty when not
// even the ellipsis fits.
std::string elided(const PlotCanvas& c, const std::string& text, double width, bool bold) {
    if (c.textWidth(text, bold) <= width) return text;
    for (std::size_t n = text.size(); n > 0;) {
        --n;
        // (back to the start of a UTF-8 character)
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        std::size_t keep = n;
        while (keep > 0 && text[keep - 1] == ' ') --keep;
        const std::string t = text.substr(0, keep) + kEllipsis;
        if (c.textWidth(t, bold) <= width) return t;
    }
    return c.textWidth(kEllipsis, bold) <= width ? kEllipsis : std::string();
}

// The scale line of the phase and delay axes, continued by the frequency
// grid step when the frequency axis spans at most one decade.
std::string withFrequencyStep(PlotFields& w, const PlotShared& shared, std::string scale) {
    if (w.ax >= w.horzsize) {
        w.freqvalue = formatFrequency(shared.frequencyGridStep);
        scale += " by " + w.freqvalue + "/div";
    }
    return scale;
}

// How far the degree mark stands above its number, twips.
constexpr double kMarkRaise = 90;

// The row of the scale line: 0.8 H, or below the lowest axis label where a
// short window leaves less room under the plot area than a label takes.
// `vertical` holds the boxes of the vertical axis's labels.
double scaleRow(const PlotFields& w, const std::vector<TextBox>& vertical) {
    double y = scaleLineY(w);
    for (const auto* boxes : {&w.labelBoxes, &vertical})
        for (const TextBox& b : *boxes) y = std::max(y, b.bottom());
    return y;
}

bool insideRoom(const TextRoom& room, const TextBox& b) {
    return b.x >= 0 && b.y >= 0 && b.right() <= room.width && b.bottom() <= room.height;
}

// The texts under the plot area: the scale line (none where it is empty)
// and the title lines, each in its colour.  A scale line that ends its
// text line has the titles on the lines below it; one that does not (the
// impedance axis's) is continued by the first title on its row.
struct UnderPlotTexts {
    std::string scale;
    bool scaleEndsLine = true;
    std::vector<std::pair<std::string, Rgb>> titles;
};

// A title tells its design from another where it keeps at least this many
// of its first characters (the whole of a shorter one) before the
// ellipsis: the date of the design and the start of its name.
constexpr std::size_t kTitleChars = 20;

// Places the texts under the plot area in rows, one text line each: the
// scale line at 0.01 W, whole and clear of the buttons; the titles at
// horzcent (or after the scale text on its row), cut short with an
// ellipsis a blank before the buttons and the right edge.  No row is cut
// by the window's bottom edge.
class TextRowPlacer {
public:
    TextRowPlacer(const PlotFields& w, PlotCanvas& c, const UnderPlotTexts& t)
        : c_(c), t_(t), room_(c.textRoom()), blank_(blankWidth(c)) {
        scale_ = TextBox{0.1 * w.horzcent, 0, c.textWidth(t.scale, false),
                         c.textHeight(t.scale, false)};
        scale_.x = std::max(0.0, std::min(scale_.x, room_.width - scale_.width));
        // Two blanks: a title reads apart from the scale text at any width.
        const double afterScale = scale_.right() + 2 * blank_;
        const auto titleRows = [&](std::size_t from, double x, std::vector<Row> rows) {
            for (std::size_t i = from; i < t.titles.size(); ++i)
                rows.push_back({false, static_cast<int>(i), x});
            return rows;
        };
        if (t.scale.empty()) {
            arrangements_ = {titleRows(0, w.horzcent, {})};
        } else if (t.scaleEndsLine) {
            // The titles below the scale line; where that takes too many
            // rows, the first one continues the scale line's row.
            arrangements_ = {titleRows(0, w.horzcent, {{true, -1, 0}}),
                             titleRows(1, w.horzcent, {{true, 0, afterScale}})};
        } else {
            const double x = std::max(w.horzcent, afterScale);
            arrangements_ = {titleRows(1, x, {{true, 0, x}})};
        }
    }

    // Prints the rows from `top` down where every text shows there, and
    // returns 0; otherwise prints what shows there and returns how much
    // higher, `spare` at most, the rows would have to begin for every text
    // to show (0 when no such height would do).  Each title keeps its first
    // kTitleChars characters, or where that would take more than `spare`,
    // one character at least.
    double print(double top, double spare) {
        for (const std::size_t chars : {kTitleChars, std::size_t{1}}) {
            least_ = chars;
            for (const auto& rows : arrangements_)
                if (fitsFrom(rows, top)) {
                    printFrom(rows, top);
                    return 0;
                }
            std::optional<double> shortfall;
            for (const auto& rows : arrangements_)
                if (const auto highest = lowestTop(rows))
                    shortfall = std::min(shortfall.value_or(HUGE_VAL), top - *highest);
            if (shortfall && *shortfall <= spare + kHair) {
                printWhereTheyBegin(top);
                return std::max(0.0, *shortfall);
            }
        }
        printWhereTheyBegin(top);
        return 0;
    }

private:
    struct Row {
        bool scale = false;
        int title = -1;  // the title printed on the row, -1: none
        double x = 0;    // where that title begins
    };

    const std::string& title(const Row& r) const {
        return t_.titles[static_cast<std::size_t>(r.title)].first;
    }

    double height(const Row& r) const {
        double h = r.scale ? scale_.height : 0;
        if (r.title >= 0) h = std::max(h, c_.textHeight(title(r), true));
        return h;
    }

    // Whether a row at y stands inside the window from top to bottom.
    bool inside(const Row& r, double y) const {
        return y >= -kHair && y + height(r) <= room_.height + kHair;
    }

    bool scaleShows(double y) const {
        TextBox b = scale_;
        b.y = y;
        if (!insideRoom(room_, b)) return false;
        for (const TextBox& button : room_.covered)
            if (intersects(b, button)) return false;
        return true;
    }

    // Where the row's title has to end: a blank before the first button
    // beside it, or the right edge.
    double titleEnd(const Row& r, double y) const {
        const double bottom = y + height(r);
        double end = room_.width;
        for (const TextBox& button : room_.covered)
            if (button.y < bottom - kHair && y < button.bottom() - kHair && button.right() > r.x)
                end = std::min(end, button.x - blank_);
        return end;
    }

    // The room a title needs: its first least_ characters and the
    // ellipsis, or the whole of it where that is narrower.
    double least(const std::string& t) const {
        std::size_t n = 0, count = 0;
        while (n < t.size() && count < least_) {
            ++n;
            while (n < t.size() && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) ++n;
            ++count;
        }
        const double whole = c_.textWidth(t, true);
        return n >= t.size() ? whole : std::min(whole, c_.textWidth(t.substr(0, n) + kEllipsis, true));
    }

    bool fits(const Row& r, double y) const {
        if (!inside(r, y)) return false;
        if (r.scale && !scaleShows(y)) return false;
        return r.title < 0 || titleEnd(r, y) - r.x >= least(title(r));
    }

    bool fitsFrom(const std::vector<Row>& rows, double y) const {
        for (const Row& r : rows) {
            if (!fits(r, y)) return false;
            y += height(r);
        }
        return true;
    }

    // The lines that the bottom edge leaves whole where the rows begin,
    // the first title on the scale line's row once the titles below it
    // take too many rows.
    void printWhereTheyBegin(double top) {
        double bottom = top;
        for (const Row& r : arrangements_[0]) bottom += height(r);
        printFrom(arrangements_.size() > 1 && bottom > room_.height + kHair ? arrangements_[1]
                                                                            : arrangements_[0],
                  top);
    }

    // The highest top of the rows placed as low as each shows: the last
    // row on the bottom edge or over the buttons it cannot stand beside,
    // each other row above the next.  Nothing where some row shows at no
    // height.
    std::optional<double> lowestTop(const std::vector<Row>& rows) const {
        double limit = room_.height;
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
            const double h = height(*r);
            std::vector<double> ys{limit - h};
            for (const TextBox& button : room_.covered)
                if (button.y < limit) ys.push_back(button.y - h);
            std::sort(ys.begin(), ys.end(), std::greater<>());
            const auto at = std::find_if(ys.begin(), ys.end(), [&](double y) { return fits(*r, y); });
            if (at == ys.end()) return std::nullopt;
            limit = *at;
        }
        return limit;
    }

    // Prints the rows from y down, each text where it shows: the scale
    // line whole, a title cut short to its room.
    void printFrom(const std::vector<Row>& rows, double y) {
        for (const Row& r : rows) {
            if (r.scale && scaleShows(y)) c_.text(scale_.x, y, t_.scale, kBlack, false);
            if (r.title >= 0 && inside(r, y)) {
                const auto& [whole, colour] = t_.titles[static_cast<std::size_t>(r.title)];
                const std::string shown = elided(c_, whole, titleEnd(r, y) - r.x, true);
                if (!shown.empty()) c_.title(r.x, y, shown, whole, colour);
            }
            y += height(r);
        }
    }

    PlotCanvas& c_;
    const UnderPlotTexts& t_;
    TextRoom room_;
    double blank_;
    TextBox scale_;  // where the scale line stands across its row
    std::vector<std::vector<Row>> arrangements_;  // in the order preferred
    std::size_t least_ = kTitleChars;  // the characters a title keeps at least
};

// Prints the scale line and the title lines under the plot area, from
// below the lowest label of either axis (`labels` holds those of the
// vertical axis): slot 0's user title in black and, while a second design
// is loaded (not the copy a statistical run perturbs), slot 1's in red,
// each followed by a blank and the window caption where one is given that
// is not a cursor readout.  Leaves in textShortfall how much higher they
// would have to begin for all to show.
void drawScaleAndTitles(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m,
                        const std::string& scale, bool scaleEndsLine, const std::string* caption,
                        const std::vector<TextBox>& labels) {
    const bool withCaption = caption && !isReadoutCaption(*caption);
    auto title = [&](int slot) {
        std::string t = m.spec[slot].userTitle.toString();
        if (withCaption) t += " " + *caption;
        return t;
    };
    UnderPlotTexts texts{scale, scaleEndsLine, {{title(0), kBlack}}};
    if (m.lastFilterIndex > 0 && !shared.slotOneIsRunCopy) texts.titles.push_back({title(1), kRed});
    // The plot area keeps at least a third of its height for the curves.
    const double spare = 2.0 / 3 * fullPlotHeight(c) - w.givenUp;
    w.textShortfall = TextRowPlacer(w, c, texts).print(scaleRow(w, labels), spare);
    shared.plotTitleText = texts.titles.back().first;
}

// Prints the labels of one axis where they read whole (layOutAxisLabels),
// clear of the boxes `taken`; returns the boxes they take.
std::vector<TextBox> printAxisLabels(PlotCanvas& c, const std::vector<AxisLabel>& labels,
                                     LabelAxis axis, const std::vector<TextBox>& taken) {
    std::vector<TextBox> boxes;
    const auto places = layOutAxisLabels(labels, axis, c, taken);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!places[i]) continue;
        const AxisLabel& l = labels[i];
        const TextBox& b = *places[i];
        c.text(b.x, b.y, l.text, kBlack, false);
        boxes.push_back(b);
        if (!l.mark.empty()) {
            const TextBox m{b.right(), b.y - kMarkRaise, c.textWidth(l.mark, false),
                            c.textHeight(l.mark, false)};
            c.text(m.x, m.y, l.mark, kBlack, false);
            boxes.push_back(m);
        }
    }
    return boxes;
}

// How far a line of `widthPixels` stops short of a label's side: its pen's
// width and a pixel (a glyph may reach a little past the text's advance).
double sideClearance(int widthPixels, double twipsPerPixel) {
    return (widthPixels + 1) * twipsPerPixel;
}

// The stretch [enter, leave] of t in [0, 1] over which s + t (d) lies in
// `box`, its edges included; enter > leave where it misses the box.  Liang
// and Barsky, "A new concept and method for line clipping", ACM
// Transactions on Graphics 3 (1984): each edge cuts the range of t.
std::pair<double, double> stretchInside(const Segment& s, const TextBox& box) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.x1 - box.x, box.right() - s.x1, s.y1 - box.y, box.bottom() - s.y1};
    double enter = 0, leave = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return {1, 0};  // parallel to this edge and outside it
        } else {
            const double t = q[i] / p[i];
            if (p[i] < 0) enter = std::max(enter, t);
            else leave = std::min(leave, t);
        }
    }
    return {enter, leave};
}

// The part of s from t = from to t = to.
Segment part(const Segment& s, double from, double to) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    return {s.x1 + from * dx, s.y1 + from * dy, s.x1 + to * dx, s.y1 + to * dy};
}

// The part of a segment in `box`, its edges included, or nothing when it
// misses the box or an end is not a finite number.
std::optional<Segment> clipTo(const Segment& s, const TextBox& box) {
    if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) ||
        !std::isfinite(s.y2))
        return std::nullopt;
    const auto [enter, leave] = stretchInside(s, box);
    if (enter > leave) return std::nullopt;
    return part(s, enter, leave);
}

// Whether the box round s meets `box` (edges included): a segment whose box
// misses it cannot cross it.
bool mayMeet(const Segment& s, const TextBox& box) {
    return std::max(s.x1, s.x2) >= box.x && std::min(s.x1, s.x2) <= box.right() &&
           std::max(s.y1, s.y2) >= box.y && std::min(s.y1, s.y2) <= box.bottom();
}

// clearOfBoxes, appending the pieces to `out`; `cuts` is its scratch.
void appendClearOf(const Segment& s, const std::vector<TextBox>& boxes, double side,
                   std::vector<std::pair<double, double>>& cuts, std::vector<Segment>& out) {
    cuts.clear();
    for (const TextBox& b : boxes) {
        // The glyphs keep clear of the top and bottom of the box (the
        // font's leading and descent), so a line may run along those edges
        // and end on them; at the sides the glyphs reach the box and past
        // it, and a line stops short.
        const TextBox keep{b.x - side, b.y + kHair, b.width + 2 * side, b.height - 2 * kHair};
        if (!mayMeet(s, keep)) continue;
        const auto [enter, leave] = stretchInside(s, keep);
        if (enter < leave) cuts.push_back({enter, leave});
    }
    if (cuts.empty()) {
        out.push_back(s);
        return;
    }
    std::sort(cuts.begin(), cuts.end());
    double from = 0;
    for (const auto& [enter, leave] : cuts) {
        if (enter > from) out.push_back(part(s, from, enter));
        from = std::max(from, leave);
    }
    if (from < 1) out.push_back(part(s, from, 1));
}

// The canvas of a vertical axis: its lines pass round the labels of the
// horizontal axis printed before them (a frequency or time label that slid
// up onto the plot area); its own labels, printed after its lines, stand on
// boxes of the background colour.
class ClearOfLabels : public PlotCanvas {
public:
    ClearOfLabels(PlotCanvas& c, const PlotFields& w, const PlotShared& shared) : c_(c) {
        if (!shared.benchmarkSkipsLabelCut) labels_ = w.labelBoxes;
    }
    void clear() override { c_.clear(); }
    void line(double x1, double y1, double x2, double y2, int width, Rgb colour) override {
        pieces_.clear();
        appendClearOf({x1, y1, x2, y2}, labels_, sideClearance(width, c_.twipsPerPixel()), cuts_,
                      pieces_);
        for (const Segment& s : pieces_) c_.line(s.x1, s.y1, s.x2, s.y2, width, colour);
    }
    void text(double x, double y, const std::string& s, Rgb colour, bool bold) override {
        c_.text(x, y, s, colour, bold);
    }
    void title(double x, double y, const std::string& shown, const std::string& whole,
               Rgb colour) override {
        c_.title(x, y, shown, whole, colour);
    }
    double textWidth(const std::string& s, bool bold) const override {
        return c_.textWidth(s, bold);
    }
    double textHeight(const std::string& s, bool bold) const override {
        return c_.textHeight(s, bold);
    }
    double outerWidth() const override { return c_.outerWidth(); }
    double outerHeight() const override { return c_.outerHeight(); }
    double twipsPerPixel() const override { return c_.twipsPerPixel(); }
    TextRoom textRoom() const override { return c_.textRoom(); }

private:
    PlotCanvas& c_;
    std::vector<TextBox> labels_;
    std::vector<std::pair<double, double>> cuts_;
    std::vector<Segment> pieces_;
};

void thickVertical(PlotFields& w, PlotCanvas& c, double x) {
    c.line(x, w.vertcent, x, w.vertcent + w.vertsize, 2, kBlack);
}

void thinVertical(PlotFields& w, PlotCanvas& c, double x) {
    c.line(x, w.vertcent, x, w.vertcent + w.vertsize, 1, kBlack);
}

// Labels of the frequency axis hang from the bottom edge, centred on x.
void frequencyLabel(PlotFields& w, PlotCanvas& c, double x, std::vector<AxisLabel>& labels) {
    labels.push_back({w.freqvalue, x - c.textWidth(w.freqvalue, false) / 2,
                      w.vertcent + w.vertsize, "", x});
}

// Grid lines closer than this many pixels run together: an axis whose grid
// would be denser takes a coarser step.
constexpr double kGridPixels = 4;

// The most grid divisions `length` twips of the plot area hold.
double gridRoom(double length, const PlotCanvas& c) {
    return std::max(1.0, std::floor(length / (kGridPixels * c.twipsPerPixel())));
}

// Widens the minor and the label step of a linear grid together by 1, 2,
// 5, 10, 20, ... until `span` holds at most `room` minor divisions, so that
// every so many minor lines still carry a label.  False when the span is
// not a finite number: such an axis gets no grid.
bool fitLinearGrid(double span, double room, double& minor, double& label) {
    if (!std::isfinite(span) || !(minor > 0)) return false;
    for (double decade = 1;; decade *= 10)
        for (const double f : {1.0, 2.0, 5.0})
            if (span / (minor * decade * f) <= room) {
                minor *= decade * f;
                label *= decade * f;
                return true;
            }
}

// The whole minor divisions within `span`; a hair short of a whole number
// (the rounding of the division) counts as whole.
long long gridSteps(double span, double minor) {
    return static_cast<long long>(std::floor(span / minor + 1e-9));
}

// The values of a linear grid from its bottom `low` up to `high`: the
// bottom, then the whole multiples of `minor` above it, counted rather
// than summed.  A bottom rounded to the axis's own step lies on its grid,
// so the values are the bottom and every step above it; a short window's
// coarser step leaves the bottom where the axis's step put it and draws
// its lines on its own multiples above it.
std::vector<double> linearGrid(double low, double high, double minor) {
    std::vector<double> values{low};
    const double first = std::floor(low / minor + 1e-9) + 1;  // in steps
    const double above = high - first * minor;
    if (!(above >= -minor * 1e-9)) return values;
    const long long n = gridSteps(std::max(0.0, above), minor);
    for (long long k = 0; k <= n; ++k) values.push_back((first + static_cast<double>(k)) * minor);
    return values;
}

// How many minor steps lie between labelled lines: a label step below the
// minor step labels every line.
long long labelEvery(double minor, double label) {
    return label > minor ? std::max(1LL, std::llround(label / minor)) : 1;
}

// Whether v is a whole multiple of step, to a millionth of a step.
bool nearMultiple(double v, double step) {
    const double q = v / step;
    return std::fabs(q - std::round(q)) < 1e-6;
}

// The power of ten at or below v and v in units of it (1 to 10, up to the
// guard of floorLog10).  False when v is not a positive finite number or
// its power of ten underflows, as it does for the subnormal numbers below
// about 1E-308 (10^-324 is 0).
bool splitDecade(double v, double& scale, double& mantissa) {
    if (!(v > 0) || !std::isfinite(v)) return false;
    const double s = std::pow(10.0, floorLog10(v));
    if (!(s > 0)) return false;
    const double r = v / s;
    if (!(r >= 0.5 && r <= 20)) return false;
    scale = s;
    mantissa = r;
    return true;
}

}  // namespace

namespace {

// Places the labels of one axis against the room of the window and what
// the picture already shows.
class LabelPlacer {
public:
    LabelPlacer(const PlotCanvas& c, const std::vector<TextBox>& taken)
        : room_(c.textRoom()), gap_(blankWidth(c)), taken_(taken) {}

    // Where a label's box goes (nothing: left out).  `want` is where the
    // axis puts it; `at` is the place of its line along the axis.  An end
    // of a vertical axis is given `neighbour`, the y where the axis puts
    // the next label along it.
    std::optional<TextBox> place(const TextBox& want, const std::string& text, LabelAxis axis,
                                 bool end, double at, std::optional<double> neighbour = {}) {
        // Sliding across its axis keeps a label at its value: it slides into
        // the window.  An end may also move along the axis by its own size,
        // but an end of a vertical axis never nearer to the next label's
        // line than to its own, where it would read as that line's value.
        TextBox b = want;
        const bool vertical = axis == LabelAxis::Vertical;
        const auto readsAsNeighbour = [&](double y) {
            return neighbour && std::fabs(y - want.y) > std::fabs(y - *neighbour);
        };
        (vertical ? b.x : b.y) = into(vertical ? b.x : b.y, vertical ? b.width : b.height,
                                      vertical ? room_.width : room_.height);
        if (end) {
            double& along = vertical ? b.y : b.x;
            const double size = vertical ? b.height : b.width;
            const double moved = into(along, size, vertical ? room_.height : room_.width);
            if (std::fabs(moved - along) <= size && !(vertical && readsAsNeighbour(moved)))
                along = moved;
        }
        if (fits(b, text)) return take(b, text);
        if (!end) return std::nullopt;
        // An end covered by a button (or by a label placed before it)
        // moves to the left of it: along a horizontal axis by no more than
        // its width, which keeps it beside its line.
        for (TextBox t = b; insideRoom(room_, t);) {
            const auto o = obstacle(t, text);
            if (!o) return take(t, text);
            t.x = o->x - t.width - gap_;
            if (!vertical && std::fabs(t.x - want.x) > want.width) break;
        }
        // An end of a vertical axis moves up or down, by no more than its
        // height, past what stands in its row (the first frequency label,
        // slid up beside it in a short window), the nearer way first.
        if (vertical) {
            std::optional<TextBox> nearest;
            for (const bool up : {true, false})
                for (TextBox t = b; insideRoom(room_, t) && std::fabs(t.y - b.y) <= b.height;) {
                    if (readsAsNeighbour(t.y)) break;
                    const auto o = obstacle(t, text);
                    if (!o) {
                        if (!nearest || std::fabs(t.y - b.y) < std::fabs(nearest->y - b.y))
                            nearest = t;
                        break;
                    }
                    const double next = up ? o->y - t.height : o->bottom();
                    if (up ? next >= t.y : next <= t.y) break;
                    t.y = next;
                }
            if (nearest) return take(*nearest, text);
        }
        // An end of a horizontal axis moves up over the buttons, beside its
        // line rather than across it (its line at `at` runs up through the
        // plot area), on the nearer side where there is room.
        if (!vertical) {
            std::vector<double> xs{at + gap_, at - b.width - gap_};
            if (std::fabs(xs[1] - b.x) < std::fabs(xs[0] - b.x)) std::swap(xs[0], xs[1]);
            xs.push_back(b.x);
            for (const double x : xs)
                for (TextBox t{x, b.y, b.width, b.height}; insideRoom(room_, t);) {
                    const auto o = obstacle(t, text);
                    if (!o) return take(t, text);
                    t.y = o->y - t.height;
                }
        }
        return std::nullopt;
    }

private:
    // The position that brings [v, v + size] into [0, limit], at most 0.
    static double into(double v, double size, double limit) {
        return std::max(0.0, std::min(v, limit - size));
    }

    bool fits(const TextBox& b, const std::string& text) const {
        return insideRoom(room_, b) && !obstacle(b, text);
    }

    // What the box would cover or touch: a button, or a label placed
    // before (labels in one row need the gap between them; one above the
    // other they may meet like lines of text).  The same label at the same
    // place (an axis that prints its end twice) is no obstacle.
    std::optional<TextBox> obstacle(const TextBox& b, const std::string& text) const {
        for (const TextBox& button : room_.covered)
            if (intersects(b, button)) return button;
        for (const TextBox& t : taken_) {
            TextBox wider = t;
            wider.x -= gap_;
            wider.width += 2 * gap_;
            if (intersects(b, wider)) return t;
        }
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            const TextBox& t = placed_[i];
            if (texts_[i] == text && std::fabs(t.x - b.x) < 1 && std::fabs(t.y - b.y) < 1) continue;
            TextBox wider = t;
            wider.x -= gap_;
            wider.width += 2 * gap_;
            if (intersects(b, wider)) return t;
        }
        return std::nullopt;
    }

    TextBox take(const TextBox& b, const std::string& text) {
        placed_.push_back(b);
        texts_.push_back(text);
        return b;
    }

    TextRoom room_;
    double gap_;
    const std::vector<TextBox>& taken_;
    std::vector<TextBox> placed_;
    std::vector<std::string> texts_;
};

}  // namespace

std::vector<std::optional<TextBox>> layOutAxisLabels(const std::vector<AxisLabel>& labels,
                                                     LabelAxis axis, const PlotCanvas& c,
                                                     const std::vector<TextBox>& taken) {
    std::vector<std::optional<TextBox>> places(labels.size());
    if (labels.empty()) return places;
    LabelPlacer placer(c, taken);
    // The box of a label is that of its text and, where it has one, of the
    // raised mark after it.
    auto box = [&](const AxisLabel& l) {
        TextBox b{l.x, l.y, c.textWidth(l.text, false), c.textHeight(l.text, false)};
        if (!l.mark.empty()) {
            b.width += c.textWidth(l.mark, false);
            const double bottom = std::max(b.bottom(), b.y - kMarkRaise + c.textHeight(l.mark, false));
            b.y -= kMarkRaise;
            b.height = bottom - b.y;
        }
        return b;
    };
    auto place = [&](std::size_t i, bool end) {
        const AxisLabel& l = labels[i];
        const double raise = l.mark.empty() ? 0 : kMarkRaise;
        // The labels of an axis stand alike beside their lines, so where
        // the next one is put stands for its line.
        std::optional<double> neighbour;
        if (end && axis == LabelAxis::Vertical && labels.size() > 1)
            neighbour = box(labels[i == 0 ? 1 : i - 1]).y;
        if (auto b = placer.place(box(l), l.text, axis, end, l.at, neighbour))
            places[i] = TextBox{b->x, b->y + raise, c.textWidth(l.text, false),
                                c.textHeight(l.text, false)};
    };
    // The ends first: the labels between them give way.
    place(0, true);
    if (labels.size() > 1) place(labels.size() - 1, true);
    for (std::size_t i = 1; i + 1 < labels.size(); ++i) place(i, false);
    return places;
}

std::string formatAxisValue(double value) {
    if (value >= 1e9) return fixedDecimals(value / 1e9, 2) + "G";
    if (value >= 1e6) return fixedDecimals(value / 1e6, 2) + "M";
    if (value >= 1000) return fixedDecimals(value / 1000, 2) + "K";
    return fixedDecimals(value, 2);
}

double floorLog10(double v) { return std::floor(log10(v) + 0.0001); }

double truncLog10(double v) {
    const double l = log10(v);
    return l < 0 ? std::ceil(l - 0.0001) : std::floor(l + 0.0001);
}

bool isReadoutCaption(const std::string& caption) {
    return leadingNumber(caption.substr(0, 2)) != 0;
}

std::string formatFrequency(double hz) {
    if (hz >= 1e9) return fixed4(hz / 1e9) + "GHz";
    if (hz >= 1e6) return fixed4(hz / 1e6) + "Mhz";
    if (hz >= 1000) return fixed4(hz / 1000) + "Khz";
    return fixed4(hz) + "Hz";
}

void plotLayout(PlotFields& w, const PlotCanvas& c) {
    w.horzcent = 0.1 * c.outerWidth();
    w.vertcent = 0.1 * c.outerHeight();
    w.horzsize = 0.8 * c.outerWidth();
    w.vertsize = fullPlotHeight(c) - w.givenUp;
}

void drawAxesMakingRoom(PlotFields& w, PlotCanvas& c, const std::function<void(bool first)>& draw) {
    // Once the plot area has given up rows, its labels and the texts under
    // it move up with its bottom edge and fit; a label that moves otherwise
    // may ask for a little more.  The plot area gives up whole pixels, so
    // its bottom edge and the labels on it fall on the pixels as before.
    w.givenUp = 0;
    for (int pass = 0;; ++pass) {
        w.textShortfall = 0;
        if (pass > 0) c.clear();
        draw(pass == 0);
        if (!(w.textShortfall > 0) || pass == 2) return;
        w.givenUp += std::ceil(w.textShortfall / c.twipsPerPixel() - 1e-9) * c.twipsPerPixel();
    }
}

void drawFrequencyAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared,
                       const HelpLineSink& help) {
    c.clear();
    w.labelBoxes.clear();
    w.verticalLabelBoxes.clear();
    if (help)
        help({"When the cursor is inside the area bounded by the graph, a red vertical bar "
              "follows the cursor. Clicking the left mouse button",
              "will replace the title of the plots window with the exact frequency and "
              "attenuation, impedance or phase at the cursor position.",
              "Clicking the right button will redraw the plot from the last left button "
              "frequency to the right button frequency.",
              "This refers to the first filter opened (plotted in BLACK)."});
    if (w.freq1 == 0 || w.freq2 == 0) return;
    if (w.freq1 > w.freq2) {
        w.f1 = w.freq2;
        w.f2 = w.freq1;
    } else {
        w.f1 = w.freq1;
        w.f2 = w.freq2;
    }
    plotLayout(w, c);
    if (w.f1 == w.f2) return;
    // A negative bound has no place on a logarithmic axis.
    if (w.f1 <= 0) return;
    w.ax = w.horzsize / log10(w.f2 / w.f1);

    const double right = w.horzcent + w.horzsize;
    thickVertical(w, c, w.horzcent);
    double prevX = w.horzcent;
    w.freqvalue = formatFrequency(w.f1);
    std::vector<AxisLabel> labels;
    frequencyLabel(w, c, w.horzcent, labels);

    const double s0 = std::pow(10.0, std::floor(log10(w.f1) + 0.0001));
    double divisor = 1, step = s0;
    while (step >= (w.f2 - w.f1) / 2 && step > 0) {
        divisor *= 10;
        step = s0 / divisor;
    }
    shared.frequencyGridStep = step;
    // The grid value is a whole number of steps, counted rather than
    // summed; a range too narrow for its step to move the value on, or
    // with more lines than the plot has pixels, ends the grid.
    double steps = std::floor(w.f1 / step) + 1;
    double g = step * steps;
    double prevStep = step;
    const double fiftyPixels = 50 * c.twipsPerPixel();
    const double room = w.horzsize / c.twipsPerPixel();
    for (int lines = 0; g < w.f2 && lines < room; ++lines) {
        const double x = w.horzcent + log10(g / w.f1) * w.ax;
        if (w.f2 / w.f1 > 10) step = std::pow(10.0, std::floor(log10(g) + 0.0001)) / divisor;
        shared.frequencyGridStep = step;
        w.freqvalue = formatFrequency(g);
        if (step > prevStep && x < right - 20) {
            thickVertical(w, c, x);
            frequencyLabel(w, c, x, labels);
            prevStep = step;
            prevX = x;
        } else if (w.ax >= w.horzsize && x - prevX > 1.2 * c.textWidth(w.freqvalue, false) &&
                   x < right - fiftyPixels) {
            thinVertical(w, c, x);
            frequencyLabel(w, c, x, labels);
            prevStep = step;
            prevX = x;
        } else {
            thinVertical(w, c, x);
        }
        steps = std::floor(g / step + 1e-9) + 1;
        const double next = step * steps;
        if (!(next > g)) break;
        g = next;
    }
    thickVertical(w, c, right);
    const double labelX = right - c.textWidth(w.freqvalue, false) / 4;
    w.freqvalue = formatFrequency(w.f2);
    labels.push_back({w.freqvalue, labelX, w.vertcent + w.vertsize, "", right});
    w.labelBoxes = printAxisLabels(c, labels, LabelAxis::Horizontal, {});
}

void drawDbAxis(PlotFields& w, PlotCanvas& canvas, PlotShared& shared, const CircuitModel& m) {
    ClearOfLabels c(canvas, w, shared);
    const double span = w.db2 - w.db1;
    double minor = 10, label = 60;
    if (span <= 30) { minor = 1; label = 10; }
    else if (span <= 60) { minor = 2; label = 20; }
    else if (span <= 90) { minor = 3; label = 30; }
    else if (span <= 120) { minor = 4; label = 20; }
    else if (span <= 180) { minor = 5; label = 30; }
    else if (span <= 210) { minor = 6; label = 60; }
    // The bottom is rounded down to the step of its span at every size.  A
    // span with more divisions than the plot has room for is drawn on a
    // coarser grid, for this size only: the window keeps its range and
    // shows it again once it is larger.  A bound that is not a number
    // leaves the axis without a grid.
    const double rounding = minor;
    const bool grid = fitLinearGrid(span, gridRoom(w.vertsize, c), minor, label);
    if (grid) {
        w.db1 = rounding * std::floor(w.db1 / rounding);
        // Equal bounds leave no scale: keep the previous one rather than divide by 0.
        if (w.db1 != w.db2) w.ya = w.vertsize / (w.db1 - w.db2);
    }

    std::vector<AxisLabel> labels;
    if (grid && w.db1 < w.db2) {
        for (const double g : linearGrid(w.db1, w.db2, minor)) {
            const double y = w.vertcent + w.vertsize + (g - w.db1) * w.ya;
            c.line(w.horzcent, y, w.horzcent + w.horzsize, y, 1, kBlack);
            if (g == w.db1 || g / label - std::floor(g / label + 0.001) <= 0) {
                c.line(w.horzcent, y, w.horzcent + w.horzsize, y, 2, g == 0 ? kGreen : kBlack);
                w.freqvalue = signedNumberText(g) + "db";
                labels.push_back({w.freqvalue, w.horzcent - c.textWidth(w.freqvalue, false) - 100,
                                  y - c.textHeight(w.freqvalue, false), ""});
            }
        }
    }
    const auto boxes = w.verticalLabelBoxes =
        printAxisLabels(c, labels, LabelAxis::Vertical, w.labelBoxes);

    std::string scale = formatValue(minor, m.options.nanoUnits) + "db/div";
    if (w.ax > w.horzsize) {
        w.freqvalue = formatFrequency(shared.frequencyGridStep);
        scale += " by " + w.freqvalue + "/div";
    }
    drawScaleAndTitles(w, c, shared, m, scale, true, nullptr, boxes);
}

void drawImpedanceAxis(PlotFields& w, PlotCanvas& canvas, PlotShared& shared, const CircuitModel& m,
                       const std::string& caption) {
    ClearOfLabels c(canvas, w, shared);
    // A logarithmic axis needs two positive finite bounds.
    if (!(w.z1 > 0) || !(w.z2 > 0) || !std::isfinite(w.z1) || !std::isfinite(w.z2)) return;
    if (w.z1 > w.z2) std::swap(w.z1, w.z2);
    plotLayout(w, c);
    const double decades = log10(w.z2) - log10(w.z1);
    w.ya = w.z1 != w.z2 ? w.vertsize / decades : 1;
    const bool fine = w.ya > 2 * w.vertsize;  // less than half a decade: steps of a tenth
    std::vector<AxisLabel> labels;
    auto label = [&](double value, double y, bool bottom) {
        const std::string t = formatAxisValue(value);
        const double height = c.textHeight(t, false);
        // The bottom label sits on its line, clear of the frequency labels
        // that hang below the plot area; the others are centred on theirs.
        labels.push_back({t, w.horzcent - c.textWidth(t, false) - 100,
                          bottom ? y - height : y - height / 2, ""});
    };
    auto offset = [&](double g) { return w.vertsize - (log10(g) - log10(w.z1)) * w.ya; };
    double step = 0;
    if (fine || 9 * decades <= gridRoom(w.vertsize, c)) {
        // Every step: the grid runs on the whole multiples of the step of
        // g's decade (a tenth of it below half a decade), counted, and the
        // tenth multiple begins the next decade with a labelled line.
        double g = w.z1, yo = w.vertsize;
        for (bool top = false, first = true; !top; first = false) {
            label(g, w.vertcent + yo, first);
            if (yo > 0) thickHorizontal(w, c, w.vertcent + yo);
            step = fine ? std::pow(10.0, floorLog10(g) - 1)
                        : std::pow(10.0, std::floor(log10(g) + 0.001));
            double k = std::floor(g / step + 1e-9);
            for (;;) {
                thinHorizontal(w, c, w.vertcent + yo);
                k += 1;
                g = k * step;
                if (g > w.z2 * (1 + 1e-12)) {
                    top = true;
                    break;
                }
                // The top bound lies on the top edge, whatever the rounding
                // of the logarithms.
                yo = g < w.z2 * (1 - 1e-12) ? offset(g) : 0;
                if (std::fmod(k, 10) == 0) break;
            }
        }
    } else {
        // Too many decades for nine lines each: the powers of ten alone,
        // every so many of them where they would crowd their labels.
        label(w.z1, w.vertcent + w.vertsize, true);
        thickHorizontal(w, c, w.vertcent + w.vertsize);
        const double room = std::max(kGridPixels * c.twipsPerPixel(), c.textHeight("0", false));
        long long every = 1;  // 1, 2, 5, 10, 20, ... decades from line to line
        for (long long p = 1; every * w.ya < room && every < decades; p *= 10)
            for (const long long f : {1, 2, 5})
                if ((every = p * f) * w.ya >= room) break;
        const int lowest = static_cast<int>(std::ceil(log10(w.z1) - 1e-9));
        const int highest = static_cast<int>(std::floor(log10(w.z2) + 1e-9));
        for (int d = lowest; d <= highest; ++d) {
            if (d % every != 0) continue;
            // The edges have their own lines and labels.
            const double yo = offset(std::pow(10.0, d));
            if (yo < room || yo > w.vertsize - room) continue;
            label(std::pow(10.0, d), w.vertcent + yo, false);
            thickHorizontal(w, c, w.vertcent + yo);
        }
    }
    thickHorizontal(w, c, w.vertcent, kRed);
    label(w.z2, w.vertcent, false);
    const auto boxes = w.verticalLabelBoxes =
        printAxisLabels(c, labels, LabelAxis::Vertical, w.labelBoxes);
    // Below a decade the scale line says what one step is; the titles
    // continue on its row, after the scale text where it reaches them.
    const std::string scale =
        w.z2 / w.z1 < 10 ? formatValue(step, m.options.nanoUnits) + "ohms/div" : std::string();
    drawScaleAndTitles(w, c, shared, m, scale, false, &caption, boxes);
}

void drawPhaseAxis(PlotFields& w, PlotCanvas& canvas, PlotShared& shared, const CircuitModel& m,
                   const std::string& caption) {
    ClearOfLabels c(canvas, w, shared);
    static const struct {
        double span, minor, label;
    } rows[] = {{30, 1, 10},  {60, 2, 20},   {90, 3, 30},    {120, 4, 20},
                {180, 5, 30}, {240, 6, 60},  {300, 8, 40},   {360, 10, 60},
                {480, 20, 80}, {720, 30, 120}};
    const double span = w.phase2 - w.phase1;
    double minor = 90, label = 180;
    for (const auto& r : rows)
        if (span <= r.span) {
            minor = r.minor;
            label = r.label;
            break;
        }
    // The bottom is rounded down to the step of its span at every size; a
    // short window draws a coarser grid over it without moving it (as the
    // dB axis does).  A bound that is not a number leaves the axis without
    // a grid.
    const double rounding = minor;
    const bool grid = fitLinearGrid(span, gridRoom(w.vertsize, c), minor, label);
    if (grid) {
        w.phase1 = std::floor(w.phase1 / rounding) * rounding;
        // Equal bounds leave no scale: keep the previous one rather than divide by 0.
        if (w.phase1 != w.phase2) w.ya = w.vertsize / (w.phase1 - w.phase2);
    }
    std::vector<AxisLabel> labels;
    if (grid && w.phase1 < w.phase2) {
        const std::vector<double> values = linearGrid(w.phase1, w.phase2, minor);
        for (std::size_t k = 0; k < values.size(); ++k) {
            const double g = values[k];
            const double y = w.vertcent + w.vertsize + (g - w.phase1) * w.ya;
            if (k > 0) thinHorizontal(w, c, y);
            if (k == 0 || g / label - std::floor(g / label + 0.001) <= 0) {
                thickHorizontal(w, c, y, g == 0 ? kRed : kBlack);
                const std::string t = signedNumberText(g);
                const double width = c.textWidth(t, false), height = c.textHeight(t, false);
                const double x = w.horzcent - width - 150;
                // The bottom label sits on its line, clear of the frequency
                // labels that hang below the plot area; the others are
                // centred on theirs.
                const double top = k == 0 ? y - height : y - height / 2;
                labels.push_back({t, x, top, "o"});  // with the degree mark
            }
        }
    }
    const auto boxes = w.verticalLabelBoxes =
        printAxisLabels(c, labels, LabelAxis::Vertical, w.labelBoxes);
    const std::string scale = withFrequencyStep(w, shared, signedNumberText(minor) + " degrees/div");
    drawScaleAndTitles(w, c, shared, m, scale, true, &caption, boxes);
}

void drawDelayAxis(PlotFields& w, PlotCanvas& canvas, PlotShared& shared, const CircuitModel& m,
                   const std::string& caption) {
    ClearOfLabels c(canvas, w, shared);
    // A delay scale needs a positive top with a power of ten; the prompt
    // refuses anything else.
    double scale = 0, r = 0;
    if (!splitDecade(w.t1, scale, r)) return;
    const bool nano = m.options.nanoUnits;
    w.delayscale = scale;
    double minor = r / 10, label = r / 20;
    if (r <= 1) { minor = 0.1; label = 0.5; }
    else if (r <= 2) { minor = 0.2; label = 1; }
    else if (r <= 5) { minor = 0.5; label = 1; }
    fitLinearGrid(r, gridRoom(w.vertsize, c), minor, label);
    w.ya = w.vertsize / -r;
    // The grid value is counted in whole minor steps, so every line that
    // falls on the label step carries its label.
    const long long n = gridSteps(r, minor), every = labelEvery(minor, label);
    int pen = 1;
    std::vector<AxisLabel> labels;
    for (long long k = 0; k <= n; ++k) {
        const double g = static_cast<double>(k) * minor;
        const double y = w.vertcent + w.vertsize + g * w.ya;
        if (k % every == 0) {
            pen = 2;
            thickHorizontal(w, c, y, k == 0 ? kRed : kBlack);
            const std::string t = k == 0 ? "0" : formatValue(w.delayscale * g, nano) + "s";
            labels.push_back({t, w.horzcent - c.textWidth(t, false) - 15, y - c.textHeight(t, false),
                              ""});
        } else {
            pen = 1;
            thinHorizontal(w, c, y);
        }
    }
    c.line(w.horzcent, w.vertcent, w.horzcent + w.horzsize, w.vertcent, pen, kBlack);
    const std::string top = formatValue(w.t1, nano) + "s";
    labels.push_back({top, w.horzcent - c.textWidth(top, false) - 15,
                      w.vertcent - c.textHeight(top, false), ""});
    const auto boxes = w.verticalLabelBoxes =
        printAxisLabels(c, labels, LabelAxis::Vertical, w.labelBoxes);
    const std::string scaleLine =
        withFrequencyStep(w, shared, formatValue(w.delayscale * minor, nano) + "sec/div");
    drawScaleAndTitles(w, c, shared, m, scaleLine, true, &caption, boxes);
}

void drawTimeAxis(PlotFields& w, PlotCanvas& c, PlotShared& shared, const CircuitModel& m,
                  const HelpLineSink& help) {
    plotLayout(w, c);
    w.labelBoxes.clear();
    w.verticalLabelBoxes.clear();
    if (help)
        help({"When the cursor is inside the area bounded by the graph, a red vertical bar "
              "follows the cursor.",
              "Clicking the left mouse button will replace the title of the plots window",
              "with the exact time and amplitude at the cursor position.",
              "The [Window] menu can be used to select or arrange multiple plots on the "
              "screen."});
    // A time span needs to be positive, with a power of ten; the prompts
    // see to it.
    double scale = 0, r = 0;
    if (!splitDecade(w.Timeh, scale, r)) return;
    w.impulsescale = scale;
    double grid = r / 10, label = r / 20;  // ten divisions, every one labelled
    if (r <= 1) { grid = 0.1; label = 0.5; }
    else if (r <= 2) { grid = 0.2; label = 1; }
    else if (r <= 5) { grid = 0.5; label = 1; }
    fitLinearGrid(r, gridRoom(w.horzsize, c), grid, label);
    shared.timeGridStep = grid;
    shared.timeLabelStep = label;
    const double bottom = w.vertcent + w.vertsize;
    // The grid time is counted in whole steps, so the lines on the label
    // step, the right edge among them, all carry their labels.
    const long long n = gridSteps(r, grid), every = labelEvery(grid, label);
    std::vector<AxisLabel> labels;
    for (long long k = 0; k <= n; ++k) {
        const double i = static_cast<double>(k) * grid;
        const double x = w.horzcent + i * w.horzsize / r;
        if (k % every == 0) {
            c.line(x, w.vertcent, x, bottom, 2, kBlack);
            const std::string t =
                k == 0 ? "0" : formatValue(w.impulsescale * i, m.options.nanoUnits) + "sec";
            labels.push_back({t, x - c.textWidth(t, false) / 2, bottom + 50, "", x});
        } else if (i < r - grid * 1e-6) {  // left of the right edge
            c.line(x, w.vertcent, x, bottom, 1, kBlack);
        }
    }
    c.line(w.horzcent + w.horzsize, w.vertcent, w.horzcent + w.horzsize, bottom, 2, kBlack);
    w.labelBoxes = printAxisLabels(c, labels, LabelAxis::Horizontal, {});
}

void drawVoltageAxis(PlotFields& w, PlotCanvas& canvas, PlotShared& shared, const CircuitModel& m,
                     const std::string& caption) {
    ClearOfLabels c(canvas, w, shared);
    static const struct {
        double span, minor, label;
    } rows[] = {{0.1, 0.01, 0.05}, {0.5, 0.02, 0.1}, {1, 0.05, 0.5}, {5, 0.2, 1},
                {10, 0.5, 5},      {50, 2, 10}};
    w.t1 = w.norm1;
    w.t2 = w.norm2;
    const double span = w.t2 - w.t1;
    double minor = 5, label = 50;
    for (const auto& r : rows)
        if (span <= r.span) {
            minor = r.minor;
            label = r.label;
            break;
        }
    // A span with more divisions than the plot has room for takes a coarser
    // grid; a bound that is not a number leaves the axis without one.
    const bool grid = fitLinearGrid(span, gridRoom(w.vertsize, c), minor, label);
    // Equal bounds leave no scale: keep the previous one rather than divide by 0.
    if (grid && span != 0) w.ya = w.vertsize / span;
    const double bottom = w.vertcent + w.vertsize;
    int pen = 2;  // the time axis leaves the pen thick
    const std::string low = signedNumberText(w.t1);
    const double lowWidth = c.textWidth(low, false);
    std::vector<AxisLabel> labels;
    labels.push_back({low, w.horzcent - lowWidth - 150, bottom - c.textHeight(low, false) / 2, ""});
    const double y0 = bottom + w.t1 * w.ya;
    if (std::isfinite(y0)) {  // a level that is not a number has no zero line
        c.line(w.horzcent, y0, w.horzcent + w.horzsize, y0, pen, kRed);
        labels.push_back({"0", w.horzcent - lowWidth - 150, y0 - c.textHeight("0", false) / 2, ""});
    }
    if (grid && span > 0) {
        // The level is counted in whole minor steps from the bottom; where
        // it passes within a thousandth of 0 the grid continues from
        // exactly 0, so that the lines on the label step are labelled.
        const long long n = gridSteps(span, minor);
        double base = w.t1;
        long long from = 0;
        for (long long k = 0; k <= n; ++k) {
            const double above = static_cast<double>(k) * minor;  // over the bottom edge
            const double y = bottom - above * w.ya;
            double g = base + static_cast<double>(k - from) * minor;
            if (std::fabs(g) < 0.001) {
                g = 0;
                base = 0;
                from = k;
            }
            if (g == 0 || nearMultiple(g, label)) {
                pen = 2;
                if (g != 0) thickHorizontal(w, c, y);
                if (std::fabs(g) > 0.002) {
                    const std::string t = signedNumberText(g);
                    labels.push_back({t, w.horzcent - c.textWidth(t, false) - 150,
                                      y - c.textHeight(t, false) / 2, ""});
                }
            } else if (above < span - minor * 1e-6) {  // below the top edge
                pen = 1;
                thinHorizontal(w, c, y);
            }
        }
    }
    c.line(w.horzcent, w.vertcent, w.horzcent + w.horzsize, w.vertcent, pen, kBlack);
    const std::string high = signedNumberText(w.t2);
    labels.push_back({high, w.horzcent - c.textWidth(high, false) - 150,
                      w.vertcent - c.textHeight(high, false) / 2, ""});
    const auto boxes = w.verticalLabelBoxes =
        printAxisLabels(c, labels, LabelAxis::Vertical, w.labelBoxes);
    const std::string scale = formatValue(w.impulsescale * shared.timeGridStep, m.options.nanoUnits) +
                              "s/div by " + signedNumberText(minor) + " " + " volts/div";
    drawScaleAndTitles(w, c, shared, m, scale, true, &caption, boxes);
}

Curve sweepCurve(const PlotFields& w, PlotShared& shared,
                 const std::function<bool(double omega, double& value)>& evaluate) {
    Curve curve;
    if (w.horzsize <= 0 || w.f1 <= 0 || w.f2 <= 0) return curve;
    const double s = w.horzsize / shared.plotPoints;
    curve.points.reserve(static_cast<std::size_t>(shared.plotPoints) + 1);
    for (shared.plotX = 0; shared.plotX <= w.horzsize; shared.plotX += s) {
        const double omega = kTwoPi * w.f1 * std::pow(w.f2 / w.f1, shared.plotX / w.horzsize);
        double value = 0;
        if (!evaluate(omega, value)) {
            curve.aborted = true;
            break;
        }
        curve.points.push_back({shared.plotX, omega, value});
    }
    return curve;
}

void drawCurve(const PlotFields& w, PlotCanvas& c, PlotShared& shared, const Curve& curve,
               Rgb colour, CurveStart start, BelowEdge below,
               const std::function<double(double value)>& toY) {
    const double height = c.outerHeight();
    // A curve beyond the plot area would run over the scale, the frequency
    // labels and the titles, so its lines are cut at the area's edges: the
    // lines into and out of a dip below the axis end at the bottom edge,
    // those to a peak above it at the top edge.  On the area they pass
    // round the labels that slid onto it.
    CurvePieces pieces(w, shared, 2, c.twipsPerPixel());
    double penX = 0, penY = 0;
    bool first = true;
    for (const CurvePoint& p : curve.points) {
        shared.plotY = toY(p.value);
        // NaN (a value with no place on the axis) counts as below the window.
        if (!(shared.plotY <= height)) shared.plotY = height;
        const double x = p.plotX + w.horzcent;
        // A point more than the window's height above the area is drawn
        // that far above it, so that the line to it still ends on the top
        // edge (a line to an infinite value would have no direction).
        const double y = std::max(shared.plotY, -height) + w.vertcent;
        if (first) {
            first = false;
            switch (start) {
            case CurveStart::BottomLeft: penX = w.horzcent; penY = w.vertcent + w.vertsize; break;
            case CurveStart::TopLeft: penX = w.horzcent; penY = w.vertcent; break;
            case CurveStart::FirstPoint: penX = x; penY = y; break;
            }
            continue;
        }
        const bool atOrBelowBottom = !(shared.plotY < w.vertsize);
        if (atOrBelowBottom && below == BelowEdge::KeepPen) continue;
        for (const Segment& s : pieces.of({penX, penY, x, y}))
            c.line(s.x1, s.y1, s.x2, s.y2, 2, colour);
        penX = x;
        penY = y;
    }
}

std::optional<Segment> clipToPlotArea(const PlotFields& w, const Segment& s) {
    return clipTo(s, {w.horzcent, w.vertcent, w.horzsize, w.vertsize});
}

std::vector<Segment> clearOfBoxes(const Segment& s, const std::vector<TextBox>& boxes,
                                  double side) {
    std::vector<Segment> pieces;
    std::vector<std::pair<double, double>> cuts;
    appendClearOf(s, boxes, side, cuts, pieces);
    return pieces;
}

CurvePieces::CurvePieces(const PlotFields& w, const PlotShared& shared, int widthPixels,
                         double twipsPerPixel)
    : area_{w.horzcent, w.vertcent, w.horzsize, w.vertsize},
      side_(sideClearance(widthPixels, twipsPerPixel)) {
    if (shared.benchmarkSkipsLabelCut) return;
    // Only the labels on the plot area or beside its side edges are in the
    // curve's way (those hanging from its bottom edge the clipping keeps
    // clear); the curve, which may end anywhere, stops short of them all
    // round.
    const TextBox around{area_.x - side_, area_.y, area_.width + 2 * side_, area_.height};
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const auto* boxes : {&w.labelBoxes, &w.verticalLabelBoxes})
        for (const TextBox& b : *boxes)
            if (intersects(b, around)) {
                const TextBox& l = labels_.emplace_back(
                    TextBox{b.x, b.y - side_, b.width, b.height + 2 * side_});
                left = std::min(left, l.x - side_);
                top = std::min(top, l.y);
                right = std::max(right, l.right() + side_);
                bottom = std::max(bottom, l.bottom());
            }
    // The box round every label and the room the curve keeps from its
    // sides (used only where there are labels).
    reach_ = {left, top, right - left, bottom - top};
}

const std::vector<Segment>& CurvePieces::of(const Segment& s) {
    pieces_.clear();
    const std::optional<Segment> on = clipTo(s, area_);
    if (!on) return pieces_;
    const bool point = on->x1 == on->x2 && on->y1 == on->y2;
    if (point && !(s.x1 == s.x2 && s.y1 == s.y2)) return pieces_;  // it only touches the area
    if (labels_.empty() || !mayMeet(*on, reach_)) pieces_.push_back(*on);
    else appendClearOf(*on, labels_, side_, cuts_, pieces_);
    return pieces_;
}

bool plotCurve(const PlotFields& w, PlotCanvas& c, PlotShared& shared, Rgb colour,
               CurveStart start, BelowEdge below,
               const std::function<bool(double omega, double& value)>& evaluate,
               const std::function<double(double value)>& toY) {
    const Curve curve = sweepCurve(w, shared, evaluate);
    drawCurve(w, c, shared, curve, colour, start, below, toY);
    return !curve.aborted;
}

double cursorFrequency(const PlotFields& w, double x) {
    return w.f1 * std::pow(w.f2 / w.f1, (x - w.horzcent) / w.horzsize);
}

double gainDb(GainKind kind, double V, double Rs, double RL) {
    switch (kind) {
    case GainKind::PowerEffective: return 10 * log10(V * V * 4 * Rs / RL);
    case GainKind::PowerInsertion: return 10 * log10((RL + Rs) * V * V * (RL + Rs) / RL / RL);
    case GainKind::VoltageEffective: return 20 * log10(V);
    case GainKind::VoltageInsertion: return 20 * log10((RL + Rs) * V / RL);
    case GainKind::CurrentEffective: return 20 * log10(Rs * V / RL);
    case GainKind::CurrentInsertion: return 20 * log10((RL + Rs) * V / RL);
    }
    return 0;
}

std::string readoutText(double value, const std::string& separator, double hz, bool nanoUnits) {
    return signedNumberText(std::floor(100 * value) / 100) + separator +
           formatValue(hz, nanoUnits) + "Hz";
}

double returnLossDb(double r, double x, double r0) {
    const double plus = std::sqrt(x * x + (r + r0) * (r + r0));
    const double minus = std::sqrt(x * x + (r - r0) * (r - r0));
    return -20 * log10(plus / minus);
}

namespace {

std::pair<double, double> designBand(const CircuitModel& m, RangeColumn column) {
    using enum DesignKind;
    const FilterSpec& s = m.spec[0];
    const DesignTag tag = designTagOf(s);
    const DesignKind k = tag.kind;
    const bool band = k == BandPass || k == BandReject;
    const double w0 = s.designFrequency.toDouble();
    const double F1 = s.edge1.toDouble(), F2 = s.edge2.toDouble(), F3 = s.edge3.toDouble();
    const bool restore = column == RangeColumn::Restore;
    if (k == CoupledResonator) {
        if (restore) return {w0 * 0.8 / kPi / 2, w0 * 1.2 / kPi / 2};
        return {w0 * 0.5 / kPi / 2, w0 * 2 / kPi / 2};
    }
    if (k == CrystalLadder || (k == Sideband && restore))
        return {w0 * 0.99 / 2 / kPi, w0 * 1.01 / 2 / kPi};
    if (k == LowPass || k == HighPass) return {w0 / kPi / 20, F2 / kPi * 5};
    if (band && tag.family == DesignFamily::Tabled) return {F1 / kPi / 10, F2 / kPi * 2.5};
    if (band) return {F2 / kPi / 10, F3 / kPi * 2.5};
    return {w0 / kPi / 20, w0 / kPi * 5};
}

}  // namespace

std::pair<double, double> designPlotRange(const CircuitModel& m, RangeColumn column) {
    const auto [f1, f2] = designBand(m, column);
    return frequencyRangeShown(f1, f2);
}

DesignFrequencies designFrequencyDefaults(const CircuitModel& m) {
    using enum DesignKind;
    const FilterSpec& s = m.spec[0];
    const DesignKind k = designTagOf(s).kind;
    const double f0 = s.designFrequency.toDouble() / (2 * kPi);
    const double F2 = s.edge2.toDouble() / (2 * kPi), F4 = s.edge4.toDouble() / (2 * kPi);
    const double B = s.designBandwidth.toDouble() / (2 * kPi);
    DesignFrequencies d{f0 / 10, 10 * f0, true};
    if (k == CoupledResonator) d = {f0 / 2, 2 * f0, false};
    else if (k == CrystalLadder) d = {f0 - 2 * B, f0 + 2 * B, false};
    else if (k == LowPass || k == HighPass) d = {f0 / 10, 10 * F2, true};
    else if (k == BandPass || k == BandReject) d = {F2 / 5, 5 * F4, true};
    std::tie(d.f1, d.f2) = frequencyRangeShown(d.f1, d.f2);
    return d;
}

void restorePlotDefaults(PlotFields& w, const CircuitModel& m) {
    std::tie(w.freq1, w.freq2) = designPlotRange(m, RangeColumn::Restore);
    w.db2 = 0;
    const double astop = m.spec[0].stopbandAttenuation.toDouble();
    // Twice the stopband attenuation, kept on the dB range the plots show.
    w.db1 = astop != 0 ? std::max(-2 * astop, kPlotDbRange.low) : -60;
}

namespace {

// A rounded lowest impedance of 0 or less has no place on a logarithmic
// axis: it becomes the power of ten at or below the value, at least 0.1 ohm.
double positiveLow(double rounded, double v) {
    if (rounded > 0) return rounded;
    return v > 0 ? std::max(0.1, std::pow(10.0, floorLog10(v))) : 0.1;
}

}  // namespace

double roundLowImpedance(double v) {
    double r = 100000;
    if (v < 10) r = std::floor(v) - 1;
    else if (v < 100) r = 10 * std::floor(v / 10) - 10;
    else if (v < 1000) r = 100 * std::floor(v / 100) - 100;
    else if (v < 10000) r = 1000 * std::floor(v / 1000) - 1000;
    else if (v < 100000) r = 10000 * std::floor(v / 10000) - 10000;
    return positiveLow(r, v);
}

double roundHighImpedance(double v) {
    if (v < 10) return std::floor(v) + 1;
    if (v < 100) return 10 * std::floor(v / 10) + 10;
    if (v < 1000) return 100 * std::floor(v / 100) + 100;
    if (v < 10000) return 1000 * std::floor(v / 1000) + 1000;
    if (v < 100000) return 10000 * std::floor(v / 10000) + 10000;
    return 1000000;
}

double roundLowPhase(double v) { return 10 * std::floor(v / 10) - 10; }

double roundHighPhase(double v) { return 10 * std::floor(v / 10) + 10; }

double roundDelayScale(double v) {
    if (!(v > 0)) return 0;
    const double m = std::pow(10.0, truncLog10(v) - 1);
    return m * std::floor(v / m + 0.99);
}

}  // namespace filter
