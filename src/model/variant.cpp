/*
 * Implements Variant's constructors and conversions. num_ carries every numeric kind and the
 * boolean, str_ carries the string, and kind_ decides which of them a conversion reads.
 */
#include "model/variant.h"

#include <cmath>
#include <limits>

#include "model/valuetext.h"

namespace filter {

// 40000 falls outside the 16-bit range and becomes Int32, while -5 becomes Int16.
Variant::Variant(int v) : num_(v) {
    kind_ = (v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
                ? Kind::Int16
                : Kind::Int32;
}

Variant Variant::int16(int v) {
    Variant r;
    r.kind_ = Kind::Int16;
    // The cast narrows the value to 16 bits before it is stored as a double.
    r.num_ = static_cast<int16_t>(v);
    return r;
}

Variant Variant::int32(long v) {
    Variant r;
    r.kind_ = Kind::Int32;
    r.num_ = static_cast<int32_t>(v);
    return r;
}

bool Variant::isNumeric() const {
    return kind_ == Kind::Int16 || kind_ == Kind::Int32 || kind_ == Kind::Double ||
           kind_ == Kind::Boolean;
}

double Variant::toDouble() const {
    switch (kind_) {
    case Kind::Empty: return 0.0;
    case Kind::String: return leadingNumber(str_);
    default: return num_;
    }
}

long Variant::toLong() const {
    const double d = toDouble();
    if (!std::isfinite(d)) return 0;
    // nearbyint uses the default round-to-nearest-even mode.  A magnitude
    // beyond the range of long (a damaged file can hold one) saturates.
    const double r = std::nearbyint(d);
    // Values at or beyond these bounds saturate to the limits of long instead of being cast.
    if (r >= 9.2e18) return std::numeric_limits<long>::max();
    if (r <= -9.2e18) return std::numeric_limits<long>::min();
    return static_cast<long>(r);
}

std::string Variant::toString() const {
    switch (kind_) {
    case Kind::Empty: return {};
    case Kind::String: return str_;
    // A boolean is stored as -1 or 0, so any nonzero value reads True.
    case Kind::Boolean: return num_ != 0.0 ? "True" : "False";
    default: return numberText(num_);
    }
}

bool operator==(const Variant& a, const Variant& b) {
    // Kind is compared too, so Variant(1), which is Int16, differs from Variant(1.0), which is
    // Double.
    return a.kind_ == b.kind_ && a.num_ == b.num_ && a.str_ == b.str_;
}

}  // namespace filter
