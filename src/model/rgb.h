// A drawing colour as red, green and blue components 0..255.
#pragma once

namespace filter {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace filter
