/*
 * Turns a slot's design code into a family and a kind. "ENT" and "PAD" are matched whole; any
 * other code takes its family from its first letter and its kind from its last two letters.
 * responseKind maps the four LC kinds to a response kind.
 */
#include "model/designtag.h"

namespace filter {

DesignTag parseDesignTag(std::string_view code) {
    if (code.empty()) return {};
    // These are matched before the first-letter switch, which would otherwise read "ENT" as an
    // elliptic design.
    if (code == "ENT") return {DesignFamily::Entered, DesignKind::None};
    if (code == "PAD") return {DesignFamily::Pad, DesignKind::None};
    DesignTag tag;
    switch (code.front()) {
    case 'B': tag.family = DesignFamily::Butterworth; break;
    case 'C': tag.family = DesignFamily::Chebyshev; break;
    case 'E': tag.family = DesignFamily::Elliptic; break;
    case 'T': tag.family = DesignFamily::Tabled; break;
    case 'M': tag.family = DesignFamily::MinLoss; break;
    case 'D': tag.family = DesignFamily::Dishal; break;
    default: tag.family = DesignFamily::Other; break;
    }
    // A single letter names only the family: "C" gives Chebyshev with kind None.
    if (code.size() < 2) return tag;
    const std::string_view last = code.substr(code.size() - 2);
    static constexpr std::pair<std::string_view, DesignKind> kinds[] = {
        {"LP", DesignKind::LowPass},          {"HP", DesignKind::HighPass},
        {"BP", DesignKind::BandPass},         {"BR", DesignKind::BandReject},
        {"CR", DesignKind::CoupledResonator}, {"CL", DesignKind::CrystalLadder},
        {"SB", DesignKind::Sideband},
    };
    // Only the last two letters count: "CBP" gives band pass, and an unknown ending leaves the
    // kind None.
    for (const auto& [letters, kind] : kinds)
        if (last == letters) tag.kind = kind;
    return tag;
}

DesignTag designTagOf(const FilterSpec& spec) { return parseDesignTag(spec.designCode.toString()); }

std::optional<ResponseKind> DesignTag::responseKind() const {
    switch (kind) {
    case DesignKind::LowPass: return rkLowPass;
    case DesignKind::HighPass: return rkHighPass;
    case DesignKind::BandPass: return rkBandPass;
    case DesignKind::BandReject: return rkBandReject;
    default: return std::nullopt;
    }
}

}  // namespace filter
