/*
 * Clamps a slot's stored dipole count to 0..32 so it can index position arrays.
 */
#include "model/circuitmodel.h"

#include <algorithm>

namespace filter {

int CircuitModel::count(int slot) const {
    const long n = spec.at(static_cast<std::size_t>(slot)).dipoleCount.toLong();
    return static_cast<int>(std::clamp<long>(n, 0, kMaxPositions));
}

}  // namespace filter
