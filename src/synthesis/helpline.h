// The four lines of guidance in the main window's help line.  A synthesis
// step that explains itself to the user writes all four through this seam;
// the program shows them while the help line is switched on, tests record
// them.
#pragma once

#include <array>
#include <string>

namespace filter {

using HelpLines = std::array<std::string, 4>;

class HelpLineSeam {
public:
    virtual ~HelpLineSeam() = default;
    virtual void show(const HelpLines& lines) = 0;
};

}  // namespace filter
