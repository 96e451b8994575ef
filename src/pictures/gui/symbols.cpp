#include "pictures/gui/symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "model/dipolecatalog.h"

namespace filter {

namespace {

// ---------------------------------------------------------------------------
// A drawing surface with its own coordinate frame: every point is mapped
// through `t` and drawn with an unscaled pen, so lines stay one width and
// texts stay upright whatever the frame's scale and rotation.

struct Canvas {
    QPainter& p;
    QTransform t;
    double fontPx;

    QPointF m(double x, double y) const { return t.map(QPointF(x, y)); }
    void line(double x1, double y1, double x2, double y2) const { p.drawLine(m(x1, y1), m(x2, y2)); }
    void path(const QPainterPath& pp) const { p.drawPath(t.map(pp)); }
    void dot(double x, double y) const {
        const QPointF c = m(x, y);
        const double r = std::max(1.5, fontPx * 0.18);
        p.save();
        p.setBrush(p.pen().color());
        p.drawEllipse(c, r, r);
        p.restore();
    }
    void text(double x, double y, const QString& s, double scale = 1.0) const {
        if (s.isEmpty()) return;
        const QPointF c = m(x, y);
        QFont f = p.font();
        f.setPixelSize(std::max(7, static_cast<int>(std::lround(fontPx * scale))));
        p.save();
        p.setFont(f);
        const QRectF r(c.x() - 200, c.y() - 100, 400, 200);
        p.drawText(r, Qt::AlignCenter, s);
        p.restore();
    }
    // A frame whose x axis starts at (x, y) of this frame, turned by `degrees`
    // (90: along this frame's y axis), optionally mirrored across its x axis.
    Canvas turned(double x, double y, double degrees, bool mirror = false) const {
        QTransform local;
        local.translate(x, y);
        local.rotate(degrees);
        if (mirror) local.scale(1, -1);
        return Canvas{p, local * t, fontPx};
    }
};

// ---------------------------------------------------------------------------
// Element glyphs, drawn along the x axis from x0 to x1 on the wire y; the
// glyph is one unit long (less when the slot is shorter) and centred, with
// lead wires to both ends.  Labels go above the wire (negative y).

void glyph(const Canvas& c, char type, double x0, double x1, double y, const QString& label = {},
           double maxSize = 1.0) {
    const double len = x1 - x0;
    const double g = std::min(maxSize, len);
    const double a = (x0 + x1) / 2 - g / 2;
    const double b = a + g;
    auto X = [&](double u) { return a + u * g; };
    auto Y = [&](double v) { return y + v * g; };
    switch (type) {
    case 'R': {
        c.line(x0, y, X(0.15), y);
        QPainterPath zz(QPointF(X(0.15), y));
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            const double u = 0.15 + 0.7 * (i + 0.5) / n;
            zz.lineTo(X(u), Y(i % 2 == 0 ? -0.22 : 0.22));
        }
        zz.lineTo(X(0.85), y);
        c.path(zz);
        c.line(X(0.85), y, x1, y);
        break;
    }
    case 'L': {
        c.line(x0, y, X(0.1), y);
        QPainterPath coil(QPointF(X(0.1), y));
        const int n = 4;
        const double bw = 0.8 / n;
        for (int i = 0; i < n; ++i) {
            const double u = 0.1 + i * bw;
            coil.arcTo(QRectF(X(u), Y(-bw / 2), bw * g, bw * g), 180, -180);
        }
        c.path(coil);
        c.line(X(0.9), y, x1, y);
        break;
    }
    case 'C': {
        c.line(x0, y, X(0.42), y);
        c.line(X(0.42), Y(-0.28), X(0.42), Y(0.28));
        c.line(X(0.58), Y(-0.28), X(0.58), Y(0.28));
        c.line(X(0.58), y, x1, y);
        break;
    }
    case 'X': {  // quartz crystal: plates with the blank between them
        c.line(x0, y, X(0.32), y);
        c.line(X(0.32), Y(-0.24), X(0.32), Y(0.24));
        QPainterPath blank;
        blank.addRect(QRectF(X(0.39), Y(-0.17), 0.22 * g, 0.34 * g));
        c.path(blank);
        c.line(X(0.68), Y(-0.24), X(0.68), Y(0.24));
        c.line(X(0.68), y, x1, y);
        break;
    }
    default:  // 'W': a plain wire
        c.line(x0, y, x1, y);
        break;
    }
    if (type != 'W') c.text((a + b) / 2, Y(-0.55), label);
}

// ---------------------------------------------------------------------------
// Series/parallel networks, laid out along the x axis on the wire y = 0.

struct Net {
    char kind = 'E';  // 'E' element, 'S' series, 'P' parallel, 'C' custom
    char type = 'W';
    QString label;
    std::vector<Net> kids;
    double width = 1, up = 0.62, down = 0.36;  // custom sizes
    std::function<void(const Canvas&, double x, double y, double width)> custom;
};

Net E(char type, const char* label) {
    Net n;
    n.type = type;
    n.label = QString::fromLatin1(label);
    return n;
}
Net E(char type, std::string_view label) {
    Net n;
    n.type = type;
    n.label = QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
    return n;
}
Net S(std::vector<Net> kids) {
    Net n;
    n.kind = 'S';
    n.kids = std::move(kids);
    return n;
}
Net P(std::vector<Net> kids) {
    Net n;
    n.kind = 'P';
    n.kids = std::move(kids);
    return n;
}

constexpr double kBus = 0.2;

struct Extent {
    double width, up, down;
};

Extent measure(const Net& n) {
    switch (n.kind) {
    case 'E': return {1.0, 0.62, 0.36};
    case 'C': return {n.width, n.up, n.down};
    case 'S': {
        Extent e{0, 0, 0};
        for (const Net& k : n.kids) {
            const Extent ke = measure(k);
            e.width += ke.width;
            e.up = std::max(e.up, ke.up);
            e.down = std::max(e.down, ke.down);
        }
        return e;
    }
    default: {
        double w = 0, h = 0;
        for (const Net& k : n.kids) {
            const Extent ke = measure(k);
            w = std::max(w, ke.width);
            h += ke.up + ke.down;
        }
        return {w + 2 * kBus, h / 2, h / 2};
    }
    }
}

void draw(const Canvas& c, const Net& n, double x, double y, double width) {
    switch (n.kind) {
    case 'E': glyph(c, n.type, x, x + width, y, n.label); return;
    case 'C': n.custom(c, x, y, width); return;
    case 'S': {
        const double natural = measure(n).width;
        const double lead = (width - natural) / 2;
        double at = x;
        if (lead > 0) {
            c.line(x, y, x + lead, y);
            at += lead;
        }
        for (const Net& k : n.kids) {
            const double kw = measure(k).width;
            draw(c, k, at, y, kw);
            at += kw;
        }
        if (lead > 0) c.line(at, y, x + width, y);
        return;
    }
    default: {
        const Extent e = measure(n);
        const double b0 = x + kBus, b1 = x + width - kBus;
        double top = y - e.up;
        double first = 0, last = 0;
        for (std::size_t i = 0; i < n.kids.size(); ++i) {
            const Extent ke = measure(n.kids[i]);
            const double ky = top + ke.up;
            draw(c, n.kids[i], b0, ky, b1 - b0);
            if (i == 0) first = ky;
            last = ky;
            top += ke.up + ke.down;
        }
        c.line(b0, first, b0, last);
        c.line(b1, first, b1, last);
        c.line(x, y, b0, y);
        c.line(b1, y, x + width, y);
        c.dot(b0, y);
        c.dot(b1, y);
        return;
    }
    }
}

// Tapped tanks: the coil L in two parts with its tap; the dipole's
// terminals are one end of the coil and the tap (ratio K).  With `twoC`, C
// sits across the tapped part and Ca across the whole coil.
Net tapped(bool twoC) {
    Net n;
    n.kind = 'C';
    n.width = 1.9;
    n.up = 1.25;
    n.down = twoC ? 1.1 : 0.3;
    n.custom = [twoC](const Canvas& c, double x, double y, double width) {
        // The wire runs through the tapped part of the coil (left end to the
        // tap); the rest of the coil rises from the tap, and the tank
        // capacitor closes the loop back to the left end.
        const double left = x + 0.3, tap = x + 1.3, top = y - 1.0;
        c.line(x, y, left, y);
        glyph(c, 'L', left, tap, y);
        c.line(tap, y, x + width, y);
        glyph(c.turned(tap, y, -90), 'L', 0, y - top, 0);
        c.line(tap, top, left, top);
        glyph(c.turned(left, y, -90), 'C', 0, y - top, 0);
        c.dot(left, y);
        c.dot(tap, y);
        c.text(left - 0.3, (y + top) / 2, twoC ? QStringLiteral("Ca") : QStringLiteral("C"), 0.9);
        c.text((left + tap) / 2, (y + top) / 2 + 0.05, QStringLiteral("L"), 0.9);
        c.text(tap + 0.25, y - 0.3, QStringLiteral("K"), 0.9);
        if (twoC) {  // C across the tapped part, under the wire
            const double yC = y + 0.75;
            c.line(left, y, left, yC);
            c.line(tap, y, tap, yC);
            glyph(c, 'C', left, tap, yC);
            c.text((left + tap) / 2 + 0.35, yC + 0.05, QStringLiteral("C"), 0.9);
        }
    };
    return n;
}

// The drawing of a picture formula of the dipole catalog.
Net netOf(const NetworkNode& n) {
    if (n.kind == NetworkNode::Kind::Element) return E(n.element.front(), n.element);
    std::vector<Net> kids;
    for (const NetworkNode& part : n.parts) kids.push_back(netOf(part));
    return n.kind == NetworkNode::Kind::Series ? S(std::move(kids)) : P(std::move(kids));
}

// The two-terminal network a picture draws along its wire: a plain network,
// the short or a tapped tank.
bool networkOf(const DipolePicture& pic, Net& out) {
    switch (pic.kind) {
    case PictureKind::Network: {
        const std::optional<NetworkNode> tree = parseNetwork(pic.formula);
        if (!tree) return false;
        out = netOf(*tree);
        return true;
    }
    case PictureKind::Short:
        out = E('W', "");
        out.width = 1;
        return true;
    case PictureKind::TappedTank: out = tapped(false); return true;
    case PictureKind::TappedTankTwoC: out = tapped(true); return true;
    default: return false;
    }
}

constexpr double kPiD = 3.141592654;

double fontFor(double w) { return std::max(7.0, w * 0.16); }

void drawSeries(QPainter& p, const Net& n, const QRectF& box) {
    const double w = box.width();
    const Extent e = measure(n);
    const double s = std::min(0.84 * w / e.width, 0.46 * w / std::max(e.up, e.down));
    const double x0 = box.left() + (w - s * e.width) / 2;
    const double y = box.top() + kSeriesWireY * w;
    Canvas flat{p, QTransform(), fontFor(w)};
    flat.line(box.left(), y, x0, y);
    flat.line(x0 + s * e.width, y, box.right(), y);
    QTransform t;
    t.translate(x0, y);
    t.scale(s, s);
    draw(Canvas{p, t, fontFor(w)}, n, 0, 0, e.width);
}

void drawShunt(QPainter& p, const Net& n, const QRectF& box) {
    const double w = box.width();
    const Extent e = measure(n);
    const double len = kShuntBottomY * w;
    const double side = std::max(e.up, e.down);
    const double s = std::min(0.84 * len / e.width, 0.46 * w / side);
    const double x = box.left() + kShuntWireX * w;
    const double y0 = box.top() + (len - s * e.width) / 2;
    Canvas flat{p, QTransform(), fontFor(w)};
    flat.line(x, box.top(), x, y0);
    flat.line(x, y0 + s * e.width, x, box.top() + len);
    QTransform t;
    t.translate(x, y0);
    t.rotate(90);
    t.scale(s, s);
    draw(Canvas{p, t, fontFor(w)}, n, 0, 0, e.width);
}

// A transformer of two coils and a core, the primary from (x, y0) down to
// (x, y1) and the secondary `gap` to its right; `ratio` is written between.
void transformer(const Canvas& c, double x, double y0, double y1, double gap, const QString& ratio) {
    const Canvas left = c.turned(x, y0, 90);
    glyph(left, 'L', 0, y1 - y0, 0);
    const Canvas right = c.turned(x + gap, y0, 90, true);
    glyph(right, 'L', 0, y1 - y0, 0);
    const double mid = x + gap / 2;
    const double inset = std::min(0.1, (y1 - y0) * 0.15);
    c.line(mid - 0.02, y0 + inset, mid - 0.02, y1 - inset);
    c.line(mid + 0.02, y0 + inset, mid + 0.02, y1 - inset);
    c.text(mid, y0 - 0.1, ratio, 0.85);
}

// The transformer between the series row and a shunt branch (picture 0).
void drawRowTransformer(QPainter& p, const QRectF& box) {
    const double w = box.width();
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(w, w);
    const Canvas c{p, t, fontFor(w)};
    transformer(c, 0.3, 0.3, 0.9, 0.34, QString());
    c.line(0, 0.3, 0.3, 0.3);
    c.line(0.64, 0.3, 1.0, 0.3);
}

// The element of a side of coupled coils: its coil, and the capacitor
// across it or in series with it.
struct CoilSide {
    QString coil, capacitor;
    bool across = false, inSeries = false;
};
CoilSide sideOf(std::string_view formula) {
    CoilSide side;
    const std::optional<NetworkNode> tree = parseNetwork(formula);
    if (!tree) return side;
    auto name = [](const NetworkNode& n) {
        return QString::fromLatin1(n.element.data(), static_cast<qsizetype>(n.element.size()));
    };
    if (tree->kind == NetworkNode::Kind::Element) {
        side.coil = name(*tree);
        return side;
    }
    side.across = tree->kind == NetworkNode::Kind::Parallel;
    side.inSeries = !side.across;
    for (const NetworkNode& part : tree->parts)
        (part.element.front() == 'L' ? side.coil : side.capacitor) = name(part);
    return side;
}

// Shunt pictures that are not plain two-terminal networks, drawn in a frame
// whose unit is the picture's width.
bool drawSpecialShunt(QPainter& p, const DipolePicture& pic, const QRectF& box) {
    const double w = box.width();
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(w, w);
    const Canvas c{p, t, fontFor(w)};
    const double wx = kShuntWireX, bottom = kShuntBottomY;
    const QString ratio = pic.ratio == Ratio::StepUp ? QStringLiteral("1:K") : QStringLiteral("K:1");

    // Transformer codes: a small transformer with its ratio in the corner,
    // the shunt branch after it on the wire.
    auto withRatio = [&](const Net& branch) {
        transformer(c, 0.08, 0.14, 0.34, 0.16, ratio);
        const Extent e = measure(branch);
        // The branch keeps clear of the transformer in the top corner.
        const double s = std::min(0.52 / e.width, 0.42 / std::max(e.up, e.down));
        const double len = s * e.width;
        const double y0 = bottom - len - 0.04;
        c.line(wx, 0, wx, y0);
        c.line(wx, y0 + len, wx, bottom);
        QTransform bt;
        bt.translate(wx, y0);
        bt.rotate(90);
        bt.scale(s, s);
        draw(Canvas{p, bt * t, c.fontPx}, branch, 0, 0, e.width);
    };
    if (pic.ratio != Ratio::None) {
        Net branch;
        if (networkOf(pic, branch)) {
            withRatio(branch);
            return true;
        }
        // The transformer alone.
        transformer(c, 0.2, 0.25, 0.8, 0.3, ratio);
        c.line(wx, 0, wx, 0.12);
        c.line(0.2, 0.12, wx, 0.12);
        c.line(0.2, 0.12, 0.2, 0.25);
        c.line(0.2, 0.8, 0.2, bottom);
        c.line(0.2, bottom, 0.5, bottom);
        c.line(0.5, 0.8, 0.5, bottom);
        c.line(0.5, 0.25, 0.9, 0.25);
        return true;
    }
    switch (pic.kind) {
    case PictureKind::CapacitiveTap: {
        // shunt Ca, series C, shunt L (and the mirror)
        const bool input = !pic.mirrored;
        const double xl = 0.2, xr = 0.78, top = 0.3;
        c.line(wx, 0, wx, top);
        c.line(xl, top, wx, top);
        glyph(c, 'C', wx, xr, top, QStringLiteral("C"), 0.3);
        glyph(c.turned(xl, top, 90), input ? 'C' : 'L', 0, bottom - top, 0, {}, input ? 0.3 : 0.6);
        glyph(c.turned(xr, top, 90), input ? 'L' : 'C', 0, bottom - top, 0, {}, input ? 0.6 : 0.3);
        c.text(xl + 0.16, 0.62, input ? QStringLiteral("Ca") : QStringLiteral("L"));
        c.text(xr + 0.16, 0.62, input ? QStringLiteral("L") : QStringLiteral("Ca"));
        c.line(xl, bottom, xr, bottom);
        return true;
    }
    case PictureKind::CoupledCoils: {
        // coupled coils: the input side on the left, the output side on the right
        const CoilSide in = sideOf(pic.formula), out = sideOf(pic.output);
        const double xi = 0.36, xo = 0.62, y0 = 0.22, y1 = 0.78;
        c.line(wx, 0, wx, 0.1);
        c.line(wx, 0.1, xi, 0.1);
        c.line(xi, 0.1, xi, y0);
        glyph(c.turned(xi, y0, 90), 'L', 0, y1 - y0, 0);
        glyph(c.turned(xo, y0, 90, true), 'L', 0, y1 - y0, 0);
        c.text(0.49, 0.5, QStringLiteral("K"), 0.9);
        c.text(xi - 0.09, y1 + 0.08, in.coil, 0.85);
        c.text(xo + 0.09, y1 + 0.08, out.coil, 0.85);
        c.line(xi, y1, xi, bottom);
        c.line(xo, y1, xo, bottom);
        c.line(0.1, bottom, 0.92, bottom);
        c.line(xo, y0, xo, 0.1);  // the output side leaves to the right
        if (!in.across || out.capacitor.isEmpty()) c.line(xo, 0.1, 0.98, 0.1);
        // A capacitor across a coil.
        auto across = [&](double xc, double coil, const QString& label) {
            c.line(coil, 0.1, xc, 0.1);
            glyph(c.turned(xc, 0.1, 90), 'C', 0, bottom - 0.1, 0, {}, 0.32);
            c.text(xc + (xc < 0.5 ? -0.08 : 0.08), 0.38, label, 0.85);
        };
        if (in.across) across(0.12, xi, in.capacitor);
        if (out.across) {
            across(0.88, xo, out.capacitor);
        } else if (out.inSeries) {  // in series toward the output
            glyph(c, 'C', xo, 0.98, 0.1, {}, 0.3);
            c.text(0.82, 0.26, out.capacitor, 0.85);
        }
        if (in.inSeries) {  // in series from the input
            c.line(xi, 0.1, xi, 0.1);  // a round dot on the joint above the coil
            c.text(0.22, 0.22, in.capacitor, 0.85);
            glyph(c.turned(0.12, 0.1, 90), 'C', 0, 0.3, 0, {}, 0.3);
            c.line(0.12, 0.1, xi, 0.1);
            c.line(0.12, 0.4, 0.12, bottom);
        }
        return true;
    }
    default: return false;
    }
}

void drawButtonText(QPainter& p, const QRectF& box, const QString& s) {
    QFont f = p.font();
    f.setPixelSize(std::max(7, static_cast<int>(box.width() * 0.2)));
    f.setBold(true);
    p.save();
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, s);
    p.restore();
}

// A picker button with a face: every type button, shown or hidden, DONE and
// the two CANCEL buttons.
bool hasFace(int index) {
    const DipoleInfo& d = dipoleInfo(index);
    return d.button != PickerButton::None &&
           (d.picture.kind != PictureKind::None || d.picture.ratio != Ratio::None);
}

}  // namespace

bool hasSeriesButton(int index) {
    return index >= 1 && dipoleInfo(index).arm == DipoleArm::Series && hasFace(index);
}

// Besides the type buttons the shunt picker holds the transformer symbol (0)
// and a hidden button 6.
bool hasShuntButton(int index) {
    return index == 0 || index == 6 || (dipoleInfo(index).arm == DipoleArm::Shunt && hasFace(index));
}

bool hasDipolePicture(int code) {
    if (code == 0) return true;
    if (code < 30) return hasSeriesButton(code);
    return hasShuntButton(code);
}

void drawDipolePicture(QPainter& p, int code, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, box.width() / 40.0));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const DipoleInfo& info = dipoleInfo(code);
    const DipolePicture& pic = info.picture;
    Net net;
    if (code == 0) {
        drawRowTransformer(p, box);
    } else if (pic.kind == PictureKind::Caption) {
        drawButtonText(p, box, QString::fromLatin1(pic.formula.data(),
                                                   static_cast<qsizetype>(pic.formula.size())));
    } else if (pic.kind == PictureKind::Open) {
        // An open circuit: the two terminals and nothing between them.
        const double x = box.left() + kShuntWireX * box.width();
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.top() + 0.2 * box.width()));
        QPen faint = pen;
        faint.setColor(Qt::gray);
        p.setPen(faint);
        drawButtonText(p, box, QStringLiteral("open"));
    } else if (info.arm == DipoleArm::Series && networkOf(pic, net)) {
        drawSeries(p, net, box);
    } else if (info.arm == DipoleArm::Shunt && drawSpecialShunt(p, pic, box)) {
        // drawn
    } else if (info.arm == DipoleArm::Shunt && networkOf(pic, net)) {
        drawShunt(p, net, box);
    } else {
        p.drawRect(box.adjusted(2, 2, -2, -2));
        drawButtonText(p, box, QStringLiteral("?"));
    }
    p.restore();
}

QPixmap dipolePicture(int code, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    drawDipolePicture(p, code, QRectF(0, 0, size, size));
    return pm;
}

// ---------------------------------------------------------------------------
// Stock pictures.  Each is drawn in a frame 10 units wide (the picture's
// width / 10 pixels per unit) and 10 * height / width units high.

namespace {

struct Stock {
    Canvas c;
    double h;  // height in units
};

using Curve = std::function<double(double)>;  // u in 0..1 -> v in 0..1 (1 = top)

struct PlotArea {
    double x0 = 1.3, x1 = 9.5, y0 = 0.5, y1;  // y0 top, y1 bottom
    double X(double u) const { return x0 + u * (x1 - x0); }
    double Y(double v) const { return y1 - v * (y1 - y0); }
};

PlotArea axes(const Stock& s, const QString& xName, const QString& yName) {
    PlotArea a;
    a.y1 = s.h - 0.8;
    s.c.line(a.x0, a.y1, a.x1, a.y1);
    s.c.line(a.x0, a.y0 - 0.2, a.x0, a.y1);
    s.c.text(a.x1 - 0.2, a.y1 + 0.55, xName, 0.9);
    s.c.text(a.x0 + 0.45, a.y0 - 0.25, yName, 0.9);
    return a;
}

void curve(const Stock& s, const PlotArea& a, const Curve& f, const QColor& colour = Qt::black) {
    QPainterPath path;
    const int n = 240;
    for (int i = 0; i <= n; ++i) {
        const double u = double(i) / n;
        const QPointF q(a.X(u), a.Y(std::clamp(f(u), -0.02, 1.05)));
        if (i == 0) path.moveTo(q);
        else path.lineTo(q);
    }
    s.c.p.save();
    QPen pen = s.c.p.pen();
    pen.setColor(colour);
    pen.setWidthF(pen.widthF() * 1.5);
    s.c.p.setPen(pen);
    s.c.path(path);
    s.c.p.restore();
}

void dashed(const Stock& s, double x1, double y1, double x2, double y2) {
    s.c.p.save();
    QPen pen = s.c.p.pen();
    pen.setStyle(Qt::DashLine);
    pen.setColor(QColor(90, 90, 90));
    s.c.p.setPen(pen);
    s.c.line(x1, y1, x2, y2);
    s.c.p.restore();
}

// A frequency mark: dashed line from the axis up to the curve's level v.
void markX(const Stock& s, const PlotArea& a, double u, double v, const QString& label) {
    dashed(s, a.X(u), a.y1, a.X(u), a.Y(v));
    s.c.text(a.X(u), a.y1 + 0.4, label, 0.9);
}

// A level mark: dashed line across at level v, named at the left.
void markY(const Stock& s, const PlotArea& a, double v, const QString& label, double u1 = 1.0) {
    dashed(s, a.x0, a.Y(v), a.X(u1), a.Y(v));
    s.c.text(a.x0 - 0.6, a.Y(v), label, 0.85);
}

// A smooth step from 0 (u far below e) to 1, of steepness k.
double edge(double u, double e, double k) { return 1.0 / (1.0 + std::exp(-(u - e) * k)); }

// Pass-band shape: 1 inside [lo, hi], falling outside; ripple adds an
// equiripple wobble of depth r inside the band.
double bandPass(double u, double lo, double hi, double k, double ripple = 0) {
    double v = edge(u, lo, k) * (1 - edge(u, hi, k));
    if (ripple > 0 && u > lo && u < hi) v -= ripple * 0.5 * (1 - std::cos(2 * kPiD * 3 * (u - lo) / (hi - lo)));
    return 0.08 + 0.82 * v;
}

void responsePicture(const Stock& s, int index) {
    const QString F1 = QStringLiteral("F1"), F2 = QStringLiteral("F2"), F3 = QStringLiteral("F3"),
                  F4 = QStringLiteral("F4");
    const PlotArea a = axes(s, QStringLiteral("f"), QStringLiteral("dB"));
    switch (index) {
    case 17: {
        auto f = [](double u) { return bandPass(u, 0.35, 0.65, 30); };
        curve(s, a, f);
        markY(s, a, f(0.35), QStringLiteral("-3 dB"));
        markX(s, a, 0.35, f(0.35), F1);
        markX(s, a, 0.65, f(0.65), F2);
        break;
    }
    case 18: {
        auto f = [](double u) { return bandPass(u, 0.35, 0.65, 34, 0.06); };
        curve(s, a, f);
        markY(s, a, 0.84, QStringLiteral("Apass"));
        markY(s, a, 0.62, QStringLiteral("-3 dB"));
        markX(s, a, 0.36, 0.84, F1);
        markX(s, a, 0.64, 0.84, F2);
        break;
    }
    case 47:
    case 48: {  // sideband filters: the skirt toward the carrier is the steep one
        const bool lower = index == 47;
        auto f = [lower](double u) {
            const double lo = 0.35, hi = 0.65;
            const double v = edge(u, lo, lower ? 18 : 70) * (1 - edge(u, hi, lower ? 70 : 18));
            return 0.08 + 0.82 * v;
        };
        curve(s, a, f);
        markY(s, a, f(0.5) - 0.1, QStringLiteral("-3 dB"));
        s.c.text(a.X(0.5), a.Y(0.98), lower ? QStringLiteral("Lower sideband") : QStringLiteral("Upper sideband"));
        s.c.text(lower ? a.X(0.78) : a.X(0.22), a.Y(0.5), QStringLiteral("carrier"), 0.85);
        dashed(s, a.X(lower ? 0.72 : 0.28), a.y1, a.X(lower ? 0.72 : 0.28), a.Y(0.4));
        break;
    }
    case 49: {
        auto f = [](double u) { return bandPass(u, 0.36, 0.64, 30, 0.05); };
        curve(s, a, f);
        markY(s, a, 0.85, QStringLiteral("Apass"));
        const double y3 = f(0.36);
        dashed(s, a.X(0.36), a.Y(y3), a.X(0.64), a.Y(y3));
        s.c.text(a.X(0.5), a.Y(y3) + 0.35, QStringLiteral("bandwidth"), 0.9);
        markX(s, a, 0.36, y3, QString());
        markX(s, a, 0.64, y3, QString());
        break;
    }
    default: break;
    }
}

// The attenuation sketches of the LC design prompts: 1-4 Butterworth,
// 5-8 Chebyshev, 27-30 elliptic, 31-34 tabled responses, each for low-pass,
// high-pass, band-pass and band-reject, with the edges the prompt asks for.
void designPicture(const Stock& s, int index) {
    int family = 0;  // 0 flat, 1 passband ripple, 2 ripple and stopband notches, 3 tabled
    int kind = 0;
    if (index >= 1 && index <= 4) { family = 0; kind = index - 1; }
    else if (index >= 5 && index <= 8) { family = 1; kind = index - 5; }
    else if (index >= 27 && index <= 30) { family = 2; kind = index - 27; }
    else { family = 3; kind = index - 31; }
    const double k = family == 3 ? 18 : 30;
    const double lo = family == 3 ? 0.30 : 0.38, hi = family == 3 ? 0.70 : 0.62;
    const double rlo = family == 3 ? 0.30 : 0.40, rhi = family == 3 ? 0.70 : 0.60;
    auto pass = [=](double u) {
        switch (kind) {
        case 0: return 1 - edge(u, 0.45, k);
        case 1: return edge(u, 0.55, k);
        case 2: return edge(u, lo, k) * (1 - edge(u, hi, k));
        default: return 1 - edge(u, rlo, k) * (1 - edge(u, rhi, k));
        }
    };
    auto f = [&](double u) {
        const double p = pass(u);
        double v = 0.08 + 0.84 * p;
        if (family == 1 || family == 2) v -= 0.06 * p * p * (1 - std::cos(2 * kPiD * 5 * u)) / 2;
        if (family == 2) v += 0.12 * (1 - p) * std::fabs(std::cos(2 * kPiD * 3.5 * u));
        return v;
    };
    const PlotArea a = axes(s, QStringLiteral("f"), QStringLiteral("dB"));
    curve(s, a, f);
    const QString F[4] = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                          QStringLiteral("F4")};
    if (family == 3) {
        // Tabled responses are specified at their 3 dB points.
        const double level = 0.08 + 0.84 * 0.7;
        markY(s, a, level, QStringLiteral("-3 dB"));
        // Where the sketch crosses 70 percent of its swing.
        const double d = std::log(0.7 / 0.3) / k;
        if (kind == 0) markX(s, a, 0.45 - d, level, F[0]);
        else if (kind == 1) markX(s, a, 0.55 + d, level, F[0]);
        else if (kind == 2) { markX(s, a, lo + d, level, F[0]); markX(s, a, hi - d, level, F[1]); }
        else { markX(s, a, rlo - d, level, F[0]); markX(s, a, rhi + d, level, F[1]); }
        return;
    }
    const double apass = 0.86, astop = 0.2;
    markY(s, a, apass, QStringLiteral("Apass"));
    markY(s, a, astop, QStringLiteral("Astop"));
    switch (kind) {
    case 0: markX(s, a, 0.42, apass, F[0]); markX(s, a, 0.52, astop, F[1]); break;
    case 1: markX(s, a, 0.48, astop, F[0]); markX(s, a, 0.58, apass, F[1]); break;
    case 2:
        markX(s, a, 0.31, astop, F[0]); markX(s, a, 0.41, apass, F[1]);
        markX(s, a, 0.59, apass, F[2]); markX(s, a, 0.69, astop, F[3]);
        break;
    default:
        markX(s, a, 0.33, apass, F[0]); markX(s, a, 0.43, astop, F[1]);
        markX(s, a, 0.57, astop, F[2]); markX(s, a, 0.67, apass, F[3]);
        break;
    }
}

void plotPicture(const Stock& s, int index) {
    const QString fr1 = QStringLiteral("Freq 1"), fr2 = QStringLiteral("Freq 2");
    auto freqMarks = [&](const PlotArea& a) {
        s.c.text(a.X(0.0), a.y1 + 0.4, fr1, 0.9);
        s.c.text(a.X(1.0) - 0.3, a.y1 + 0.4, fr2, 0.9);
    };
    switch (index) {
    case 9: {
        const PlotArea a = axes(s, QString(), QStringLiteral("dB"));
        curve(s, a, [](double u) { return 0.9 - 0.85 * edge(u, 0.5, 14); });
        freqMarks(a);
        markY(s, a, 0.9, QStringLiteral("db1"));
        markY(s, a, 0.05, QStringLiteral("db2"));
        s.c.text(a.X(0.75), a.Y(0.75), QStringLiteral("gain"));
        break;
    }
    case 10: {
        const PlotArea a = axes(s, QString(), QStringLiteral("ohm"));
        curve(s, a, [](double u) { return 0.45 + 0.3 * std::sin(2 * kPiD * 2.5 * u) * std::exp(-u); });
        freqMarks(a);
        markY(s, a, 1.0, QStringLiteral("Z2"));
        markY(s, a, 0.0, QStringLiteral("Z1"));
        s.c.text(a.X(0.75), a.Y(0.9), QStringLiteral("impedance"));
        break;
    }
    case 11: {
        const PlotArea a = axes(s, QString(), QStringLiteral("deg"));
        curve(s, a, [](double u) { return std::fmod(1.4 - 1.6 * u, 1.0) * 0.9 + 0.05; });
        freqMarks(a);
        markY(s, a, 1.0, QStringLiteral("A2"));
        markY(s, a, 0.0, QStringLiteral("A1"));
        s.c.text(a.X(0.8), a.Y(0.9), QStringLiteral("phase"));
        break;
    }
    case 12: {
        const PlotArea a = axes(s, QString(), QStringLiteral("s"));
        curve(s, a, [](double u) { return 0.1 + 0.7 * std::exp(-std::pow((u - 0.5) / 0.12, 2)); });
        freqMarks(a);
        markY(s, a, 1.0, QStringLiteral("T1"));
        markY(s, a, 0.0, QStringLiteral("0"));
        s.c.text(a.X(0.8), a.Y(0.8), QStringLiteral("delay"));
        break;
    }
    case 13: {
        const PlotArea a = axes(s, QString(), QStringLiteral("dB"));
        curve(s, a, [](double u) { return 0.9 - 0.85 * edge(u, 0.7, 16); });
        curve(s, a, [](double u) {
            const double dips = 0.5 * std::pow(std::fabs(std::cos(2 * kPiD * 2 * u)), 0.6);
            return u < 0.62 ? 0.9 - dips - 0.2 : 0.9 * edge(u, 0.68, 16) + 0.05;
        }, QColor(200, 0, 0));
        freqMarks(a);
        markY(s, a, 0.95, QStringLiteral("db1"));
        markY(s, a, 0.05, QStringLiteral("db2"));
        s.c.text(a.X(0.3), a.Y(0.98), QStringLiteral("gain"));
        s.c.p.save();
        s.c.p.setPen(QColor(200, 0, 0));
        s.c.text(a.X(0.3), a.Y(0.05), QStringLiteral("return loss"));
        s.c.p.restore();
        break;
    }
    case 14:
    case 15:
    case 16: {
        const PlotArea a = axes(s, QStringLiteral("Time"), QString());
        const double zero = 0.35;
        dashed(s, a.x0, a.Y(zero), a.x1, a.Y(zero));
        Curve f;
        if (index == 14) {
            f = [zero](double u) { return zero + 0.55 * std::exp(-4 * u) * std::sin(2 * kPiD * 3 * u); };
        } else if (index == 16) {
            f = [zero](double u) {
                return zero + 0.45 * (1 - std::exp(-5 * u) * std::cos(2 * kPiD * 2 * u));
            };
        } else {
            f = [zero](double u) {
                const double on = 1 - std::exp(-6 * u) * std::cos(2 * kPiD * 2.5 * u);
                const double off = u < 0.5 ? 0 : 1 - std::exp(-6 * (u - 0.5)) * std::cos(2 * kPiD * 2.5 * (u - 0.5));
                return zero + 0.45 * (on - off);
            };
            s.c.text(a.X(0.6), a.Y(0.98), QStringLiteral("DC% = on time / period"), 0.85);
        }
        curve(s, a, f);
        markY(s, a, 0.95, QStringLiteral("N1"));
        markY(s, a, 0.02, QStringLiteral("N2"));
        s.c.text(a.X(0.0) + 0.2, a.y1 + 0.4, QStringLiteral("0"), 0.9);
        break;
    }
    default: break;
    }
}

// A ladder between an input and an output terminal pair: series elements
// on the top rail, shunt elements down to the bottom rail, transformers
// across both rails.
struct Stage {
    char kind;  // 's' series, 'p' shunt, 't' transformer, 'n' node label
    char type;
    const char* label;
};

void ladder(const Stock& s, double x0, double x1, double yt, double yb, const std::vector<Stage>& stages,
            const char* in, const char* out) {
    const Canvas& c = s.c;
    const double dx = (x1 - x0) / static_cast<double>(stages.size());
    c.line(x0, yb, x1, yb);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const Stage& st = stages[i];
        const double a = x0 + dx * static_cast<double>(i), b = a + dx, m = (a + b) / 2;
        const QString label = QString::fromLatin1(st.label);
        switch (st.kind) {
        case 's': glyph(c, st.type, a, b, yt, label); break;
        case 'p':
            c.line(a, yt, b, yt);
            glyph(c.turned(m, yt, 90), st.type, 0, yb - yt, 0);
            c.text(m + 0.45, (yt + yb) / 2, label, 0.9);
            c.dot(m, yt);
            c.dot(m, yb);
            break;
        case 'w': c.line(a, yt, b, yt); break;
        case '-': break;
        case 'T': {  // shunt tank
            c.line(a, yt, b, yt);
            const Net tank = P({E('L', "L"), E('C', "C")});
            draw(c.turned(m, yt, 90), tank, 0, 0, yb - yt);
            c.dot(m, yt);
            c.text(m, yb + 0.35, label, 0.9);
            break;
        }
        case 't':
            c.line(a, yt, m - 0.3, yt);
            c.line(m + 0.3, yt, b, yt);
            transformer(c, m - 0.3, yt, yb, 0.6, label);
            break;
        default:
            c.line(a, yt, b, yt);
            c.text(m, yt - 0.35, label, 0.9);
            c.dot(m, yt);
            break;
        }
    }
    for (double x : {x0, x1}) {
        for (double y : {yt, yb}) {
            QPainterPath ring;
            ring.addEllipse(QPointF(x, y), 0.09, 0.09);
            c.path(ring);
        }
    }
    c.text(x0 - 0.45, (yt + yb) / 2, QString::fromLatin1(in), 0.9);
    c.text(x1 + 0.5, (yt + yb) / 2, QString::fromLatin1(out), 0.9);
}

void networkPicture(const Stock& s, int index) {
    const double yt = 1.5, yb = s.h - 1.0;
    switch (index) {
    case 21:
        ladder(s, 1.0, 9.0, yt, yb, {{'s', 'X', "X1"}, {'p', 'C', "C"}, {'s', 'X', "X2"}, {'p', 'C', "C"}, {'s', 'X', "X3"}}, "Zin", "Zout");
        s.c.text(5.0, 0.55, QStringLiteral("untuned, capacitive coupling (UC)"));
        break;
    case 22:
        ladder(s, 1.0, 9.0, yt, yb, {{'s', 'X', "X1"}, {'p', 'L', "L"}, {'s', 'X', "X2"}, {'p', 'L', "L"}, {'s', 'X', "X3"}}, "Zin", "Zout");
        s.c.text(5.0, 0.55, QStringLiteral("untuned, inductive coupling (UL)"));
        break;
    case 23:
        ladder(s, 0.9, 9.1, yt, yb, {{'s', 'C', "C match"}, {'n', 'W', "r0"}, {'s', 'X', "X1"}, {'p', 'C', "C"}, {'s', 'X', "X2"}, {'p', 'C', "C"}, {'s', 'X', "X3"}, {'n', 'W', "r0"}, {'s', 'L', "L match"}}, "Zin", "Zout");
        s.c.text(5.0, 0.45, QStringLiteral("tuned, capacitive coupling (TC)"));
        break;
    case 24:
        ladder(s, 0.9, 9.1, yt, yb, {{'s', 'L', "L match"}, {'n', 'W', "r0"}, {'s', 'X', "X1"}, {'p', 'L', "L"}, {'s', 'X', "X2"}, {'p', 'L', "L"}, {'s', 'X', "X3"}, {'n', 'W', "r0"}, {'s', 'C', "C match"}}, "Zin", "Zout");
        s.c.text(5.0, 0.45, QStringLiteral("tuned, inductive coupling (TL)"));
        break;
    case 25:
        // The coupled-resonator ladder: series capacitors match lower
        // terminations to the end resonators.
        ladder(s, 0.9, 9.1, yt, yb, {{'s', 'C', "C match"}, {'T', 'W', "1"}, {'s', 'C', "C12"}, {'T', 'W', "2"}, {'s', 'C', "C23"}, {'T', 'W', "3"}, {'s', 'C', "C match"}}, "Zin", "Zout");
        s.c.text(5.0, 0.45, QStringLiteral("coupled resonators, C match"));
        break;
    case 51:
        ladder(s, 2.0, 8.0, yt, yb, {{'p', 'R', "R1"}, {'s', 'R', "R2"}, {'p', 'R', "R3"}}, "Zin", "Zout");
        s.c.text(5.0, 0.5, QStringLiteral("Pi attenuator"));
        break;
    case 52:
        ladder(s, 2.0, 8.0, yt, yb, {{'s', 'R', "R1"}, {'p', 'R', "R2"}, {'s', 'R', "R3"}}, "Zin", "Zout");
        s.c.text(5.0, 0.5, QStringLiteral("T attenuator"));
        break;
    default: {  // 35..46: Norton transform pairs (odd: step-up, even: step-down)
        const bool upPicture = index % 2 == 1;
        const int pair = (index - 35) / 2;  // 0 series C, 1 shunt C, 2 series L, 3 shunt L, 4 series tank, 5 shunt LC
        const char* ratio = upPicture ? "1:N" : "N:1";
        std::vector<Stage> st;
        switch (pair) {
        case 0: st = {{'s', 'C', "C"}, {'t', 'W', ratio}}; break;
        case 1: st = {{'p', 'C', "C"}, {'t', 'W', ratio}}; break;
        case 2: st = {{'s', 'L', "L"}, {'t', 'W', ratio}}; break;
        case 3: st = {{'p', 'L', "L"}, {'t', 'W', ratio}}; break;
        case 4: st = {{'-', 'W', ""}, {'t', 'W', ratio}}; break;
        default: st = {{'w', 'W', ""}, {'t', 'W', ratio}}; break;
        }
        ladder(s, 2.0, 8.0, yt, yb, st, "", "");
        if (pair == 4) {  // series tank L // C on the first slot
            const Net tank = P({E('L', "L"), E('C', "C")});
            draw(s.c, tank, 2.0, yt, 3.0);
        } else if (pair == 5) {  // shunt series L + C
            const Net lc = S({E('L', "L"), E('C', "C")});
            draw(s.c.turned(3.5, yt, 90), lc, 0, 0, yb - yt);
            s.c.dot(3.5, yt);
            s.c.dot(3.5, yb);
        }
        s.c.text(5.0, 0.55, upPicture ? QStringLiteral("Norton step-up") : QStringLiteral("Norton step-down"));
        break;
    }
    }
}

}  // namespace

bool hasStockPicture(int index) {
    return (index >= 1 && index <= 18) || (index >= 27 && index <= 34) || (index >= 21 && index <= 25) ||
           (index >= 35 && index <= 49) || index == 51 || index == 52;
}

void drawStockPicture(QPainter& p, int index, const QRectF& box) {
    if (!hasStockPicture(index)) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, box.width() / 260.0));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double unit = box.width() / 10.0;
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(unit, unit);
    const Stock s{Canvas{p, t, std::max(8.0, box.width() / 30.0)}, box.height() / unit};
    if ((index >= 1 && index <= 8) || (index >= 27 && index <= 34))
        designPicture(s, index);
    else if (index == 17 || index == 18 || index == 47 || index == 48 || index == 49)
        responsePicture(s, index);
    else if (index >= 9 && index <= 16)
        plotPicture(s, index);
    else
        networkPicture(s, index);
    p.restore();
}

QPixmap stockPicture(int index, QSize size) {
    if (!hasStockPicture(index)) return QPixmap();
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    drawStockPicture(p, index, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

}  // namespace filter
