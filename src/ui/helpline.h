// The four lines of guidance in the main window's help line.  A synthesis
// step that explains itself to the user writes all four through this seam;
// the program shows them while the help line is switched on, tests record
// them.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace filter {

using HelpLines = std::array<std::string, 4>;

class HelpLineSeam {
public:
    virtual ~HelpLineSeam() = default;
    virtual void show(const HelpLines& lines) = 0;
};

// A help line answered by a function (a null function shows nothing).
class HelpLineFunction : public HelpLineSeam {
public:
    explicit HelpLineFunction(std::function<void(const HelpLines&)> f) : f_(std::move(f)) {}
    void show(const HelpLines& lines) override {
        if (f_) f_(lines);
    }

private:
    std::function<void(const HelpLines&)> f_;
};

}  // namespace filter
