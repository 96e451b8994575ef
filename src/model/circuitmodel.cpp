#include "model/circuitmodel.h"

#include <algorithm>

namespace filter {

int CircuitModel::count(int slot) const {
    const long n = spec.at(static_cast<std::size_t>(slot)).dipoleCount.toLong();
    return static_cast<int>(std::clamp<long>(n, 0, kMaxPositions));
}

std::string designFamily(std::string_view code) {
    return code.empty() ? std::string() : std::string(code.substr(0, 1));
}

std::string designKind(std::string_view code) {
    return code.size() < 2 ? std::string(code) : std::string(code.substr(code.size() - 2));
}

std::optional<ResponseKind> responseKindOfCode(std::string_view code) {
    const std::string k = designKind(code);
    if (k == "LP") return rkLowPass;
    if (k == "HP") return rkHighPass;
    if (k == "BP") return rkBandPass;
    if (k == "BR") return rkBandReject;
    return std::nullopt;
}

}  // namespace filter
