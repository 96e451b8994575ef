#include "schematics/schematiclayout.h"

#include <algorithm>

#include "model/valuetext.h"

namespace filter {

std::string dipoleLabel(int position) { return "dipole " + signedNumberText(position) + " "; }

namespace {

// The labels that can be drawn at one font size: each measured, those that
// would touch a label already kept left out.  The labels are kept in the
// order of their right edges, which keeps the most of a row of them.
std::vector<PlacedLabel> keptLabels(const std::vector<PlacedLabel>& labels, const LabelMetrics& m,
                                    double scale) {
    const double gap = m.width ? m.width(" ", scale) : 0;
    const double height = m.height ? m.height(scale) : 0;
    std::vector<PlacedLabel> measured;
    for (PlacedLabel l : labels) {
        l.width = m.width ? m.width(l.text, scale) : 0;
        l.height = height;
        // A label cut by the drawing's left or top edge reads as another.
        if (l.x < 0 || l.y < 0) continue;
        measured.push_back(std::move(l));
    }
    std::stable_sort(measured.begin(), measured.end(), [](const PlacedLabel& a, const PlacedLabel& b) {
        return a.x + a.width < b.x + b.width;
    });
    auto apart = [gap](const PlacedLabel& a, const PlacedLabel& b) {
        const bool besideEachOther = a.y < b.y + b.height && b.y < a.y + a.height;
        return !besideEachOther || a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x;
    };
    std::vector<PlacedLabel> kept;
    for (PlacedLabel& l : measured)
        if (std::all_of(kept.begin(), kept.end(), [&](const PlacedLabel& k) { return apart(k, l); }))
            kept.push_back(std::move(l));
    std::sort(kept.begin(), kept.end(),
              [](const PlacedLabel& a, const PlacedLabel& b) { return a.position < b.position; });
    return kept;
}

}  // namespace

FittedLabels fitLabels(const std::vector<PlacedLabel>& labels, const LabelMetrics& metrics,
                       double leastScale) {
    // Font sizes in steps of a twentieth of the window's font.
    constexpr double kStep = 0.05;
    leastScale = std::clamp(leastScale, kStep, 1.0);
    std::vector<double> scales;
    for (int k = 0; 1 - k * kStep > leastScale - 1e-9; ++k) scales.push_back(1 - k * kStep);
    // Labels that no font size keeps apart (two series dipoles one above the
    // other) are left out at every size; the font is as large as leaves out
    // no more than those.
    const std::size_t most = keptLabels(labels, metrics, scales.back()).size();
    for (const double scale : scales) {
        std::vector<PlacedLabel> kept = keptLabels(labels, metrics, scale);
        if (kept.size() >= most) return {scale, std::move(kept)};
    }
    return {};
}

DipoleLayout layoutDipoles(const std::vector<int>& codes, double w, double startX, double startY) {
    DipoleLayout out;
    double x = startX;
    const double y = startY;
    int connections = 0, transformers = 0;
    using K = PlacedPicture::Kind;
    auto labelBelow = [&](int p, const PlacedPicture& s) {
        out.labels.push_back({p, s.x, s.y + s.height + 10, dipoleLabel(p)});
    };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        const int t = codes[i];
        if (dipoleInfo(t).arm != DipoleArm::Shunt) {
            PlacedPicture s{K::Symbol, p, t, x, y, w, w};
            out.pictures.push_back(s);
            out.labels.push_back({p, s.x, s.y - 20, dipoleLabel(p)});
            continue;
        }
        if (isTwoPort(t)) {
            // A transformer in the series row, its shunt network under it.
            x += 0.968 * w;
            out.pictures.push_back({K::Transformer, ++transformers, 0, x, y, w, w});
            PlacedPicture s{K::Symbol, p, t, x, y + w, w, w};
            out.pictures.push_back(s);
            x += 0.968 * w;
            labelBelow(p, s);
        } else {
            PlacedPicture s{K::Symbol, p, t, x + 0.656 * w, y + w, w, w};
            out.pictures.push_back(s);
            if (t != dtShuntOpen) {
                out.pictures.push_back(
                    {K::Connection, ++connections, 0, x + w, y + 0.40625 * w, w / 4, w});
                x += w / 4;
            }
            x += 0.968 * w;
            labelBelow(p, s);
        }
        out.returnLine = DipoleLayout::ReturnLine{40, y + 1.96 * w, x};
    }
    out.endX = x;
    return out;
}

std::vector<PlacedText> layoutText(const std::vector<SchematicLine>& lines, const TextMetrics& metrics,
                                   TextColumns& c) {
    std::vector<PlacedText> out;
    // A line at or below `bottom` starts a new column.  A window too short
    // for the list under its pictures still gives columns of a few lines,
    // which the window scrolls to, rather than lines side by side.
    const double bottom =
        std::max(metrics.outerHeight - 100, c.textTop + kLeastColumnLines * metrics.lineHeight);
    auto widthOf = [&](const SchematicLine& line) {
        return metrics.width ? metrics.width(line.text, line.bold) : 0.0;
    };
    auto put = [&](const SchematicLine& line) {
        out.push_back({c.x, c.y, line.text, line.colour, line.bold, 1});
        c.x = 0;
        c.y += metrics.lineHeight;
    };
    // The heading of the group being printed, once it stands in a column;
    // a group that goes on in a new column repeats it there.
    const SchematicLine* heading = nullptr;
    bool inGroup = false;
    bool breakBeforeNext = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SchematicLine& line = lines[i];
        switch (line.kind) {
        case SchematicLine::Kind::StartList:
            c.columnX = 10;
            c.x = 10;
            c.y = c.textTop;
            c.columnWidth = 0;
            break;
        case SchematicLine::Kind::NewColumn:
            c.y = c.textTop;
            c.columnX = c.columnX + c.columnWidth + line.gap;
            c.x = c.columnX;
            c.columnWidth = 0;
            break;
        case SchematicLine::Kind::Blank:
            c.x = 0;
            c.y += metrics.lineHeight;
            break;
        case SchematicLine::Kind::GroupStart: {
            inGroup = true;
            heading = nullptr;
            // A group that would run past the bottom of this column begins
            // the next column when it fits there, or when no more than its
            // heading would stand here.
            int count = 0;
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const SchematicLine::Kind k = lines[j].kind;
                if (k == SchematicLine::Kind::GroupEnd) break;
                if (k == SchematicLine::Kind::Text || k == SchematicLine::Kind::Blank) ++count;
            }
            const double height = (count - 1) * metrics.lineHeight;
            breakBeforeNext = count > 0 && c.y > c.textTop && c.y < bottom &&
                              c.y + height >= bottom &&
                              (c.textTop + height < bottom || c.y + metrics.lineHeight >= bottom);
            break;
        }
        case SchematicLine::Kind::GroupEnd:
            inGroup = false;
            heading = nullptr;
            breakBeforeNext = false;
            break;
        case SchematicLine::Kind::Text: {
            // The width is counted before the column test, so the first line
            // of a new column widens the column before it.
            const double wdt = widthOf(line);
            if (wdt > c.columnWidth) c.columnWidth = wdt;
            if (c.y >= bottom || breakBeforeNext) {
                breakBeforeNext = false;
                c.y = c.textTop;
                c.columnX = c.columnX + c.columnWidth + 10;
                c.x = c.columnX;
                // The line also counts in its own column, so that the next
                // column opens right of it however short the columns are.
                c.columnWidth = wdt;
                if (heading) {
                    // A group taller than a column: its heading again on top.
                    c.columnWidth = std::max(wdt, widthOf(*heading));
                    put(*heading);
                    c.x = c.columnX;
                }
            } else {
                c.x = c.columnX;
            }
            put(line);
            if (inGroup && !heading) heading = &line;
            break;
        }
        }
    }
    return out;
}

}  // namespace filter
