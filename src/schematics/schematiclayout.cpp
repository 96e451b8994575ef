#include "schematics/schematiclayout.h"

#include <algorithm>

#include "model/valuetext.h"

namespace filter {

std::string dipoleLabel(int position) { return "dipole " + signedNumberText(position) + " "; }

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
    for (const SchematicLine& line : lines) {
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
        case SchematicLine::Kind::Text: {
            // The width is counted before the column test, so the first line
            // of a new column widens the column before it.
            const double wdt = metrics.width ? metrics.width(line.text, line.bold) : 0;
            if (wdt > c.columnWidth) c.columnWidth = wdt;
            if (c.y >= bottom) {
                c.y = c.textTop;
                c.columnX = c.columnX + c.columnWidth + 10;
                c.x = c.columnX;
                // The line also counts in its own column, so that the next
                // column opens right of it however short the columns are.
                c.columnWidth = wdt;
            } else {
                c.x = c.columnX;
            }
            out.push_back({c.x, c.y, line.text, line.colour, line.bold});
            c.x = 0;
            c.y += metrics.lineHeight;
            break;
        }
        }
    }
    return out;
}

}  // namespace filter
