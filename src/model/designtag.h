// The design code of a slot (DesignTag), read once into the family of the
// design and its kind.  The first letter names the approximation (B
// Butterworth, C Chebyshev, E elliptic, T tabled, M Min-Loss, D Dishal), the
// last two letters the kind of filter (LP, HP, BP, BR, CR coupled resonator,
// CL crystal ladder, SB sideband); "ENT" is a design entered by hand, "PAD"
// an attenuator pad, "" no design, and a single letter a family chosen
// before its kind.
#pragma once

#include <optional>
#include <string_view>

#include "model/circuitmodel.h"

namespace filter {

enum class DesignFamily {
    None, Butterworth, Chebyshev, Elliptic, Tabled, MinLoss, Dishal, Entered, Pad, Other
};

enum class DesignKind {
    None, LowPass, HighPass, BandPass, BandReject, CoupledResonator, CrystalLadder, Sideband
};

struct DesignTag {
    DesignFamily family = DesignFamily::None;
    DesignKind kind = DesignKind::None;

    // The LC response kind, for the four LC kinds.
    std::optional<ResponseKind> responseKind() const;
    bool operator==(const DesignTag&) const = default;
};

DesignTag parseDesignTag(std::string_view code);
// The tag of a slot's design code.
DesignTag designTagOf(const FilterSpec& spec);

}  // namespace filter
