// A plot canvas that records what is drawn, with a fixed-pitch font, so
// axis and curve drawing can be checked without a window.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "plots/plotcanvas.h"

namespace filter::testing {

class RecordingCanvas : public PlotCanvas {
public:
    struct Line {
        double x1, y1, x2, y2;
        int width;
        Rgb colour;
    };
    struct Text {
        double x, y;
        std::string s;
        Rgb colour;
        bool bold;
    };

    RecordingCanvas(double widthTwips, double heightTwips) : w_(widthTwips), h_(heightTwips) {}

    std::vector<Line> lines;
    std::vector<Text> texts;
    int clears = 0;
    // The client area and the buttons; unset, the texts have unbounded room.
    std::optional<TextRoom> room;

    void clear() override {
        ++clears;
        lines.clear();
        texts.clear();
    }
    void line(double x1, double y1, double x2, double y2, int width, Rgb colour) override {
        lines.push_back({x1, y1, x2, y2, width, colour});
    }
    void text(double x, double y, const std::string& s, Rgb colour, bool bold) override {
        texts.push_back({x, y, s, colour, bold});
    }
    // 100 twips a character, 240 twips a line.
    double textWidth(const std::string& s, bool) const override { return 100.0 * s.size(); }
    double textHeight(const std::string&, bool) const override { return 240; }
    double outerWidth() const override { return w_; }
    double outerHeight() const override { return h_; }
    double twipsPerPixel() const override { return 15; }
    TextRoom textRoom() const override { return room ? *room : TextRoom{HUGE_VAL, HUGE_VAL, {}}; }

    const Text* findText(const std::string& s) const {
        for (const auto& t : texts)
            if (t.s == s) return &t;
        return nullptr;
    }

private:
    double w_, h_;
};

}  // namespace filter::testing
