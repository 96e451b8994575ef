// The least value of a function over an interval that holds one dip of it,
// by golden-section search (W. H. Press et al., Numerical Recipes, 3rd ed.,
// section 10.2): each step keeps the golden share of the interval around
// the lower of two inner points.  Used to refine the dips of a ladder's loss
// found on a grid.
#pragma once

#include <algorithm>
#include <cmath>

namespace filter {

template <class T, class F>
T goldenSectionLeast(F f, T a, T b, int steps) {
    const T golden = (std::sqrt(T(5)) - 1) / 2;
    T x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    T f1 = f(x1), f2 = f(x2);
    for (int step = 0; step < steps; ++step) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - golden * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + golden * (b - a);
            f2 = f(x2);
        }
    }
    return std::min(f1, f2);
}

}  // namespace filter
