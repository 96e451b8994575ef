// A loosely typed value: empty, 16-bit integer, 32-bit integer, double,
// boolean or string.  It keeps the kind last stored into it and converts on
// use.  The kind is part of the state: the design file writes each value
// according to the kind it holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace filter {

class Variant {
public:
    enum class Kind { Empty, Int16, Int32, Double, Boolean, String };

    Variant() = default;
    // A plain int literal takes the smallest integer kind that holds it,
    // as an integer constant of the design commands does.
    Variant(int v);
    Variant(double v) : kind_(Kind::Double), num_(v) {}
    Variant(bool v) : kind_(Kind::Boolean), num_(v ? -1.0 : 0.0) {}
    Variant(const char* s) : kind_(Kind::String), str_(s) {}
    Variant(std::string s) : kind_(Kind::String), str_(std::move(s)) {}
    Variant(std::string_view s) : kind_(Kind::String), str_(s) {}

    static Variant int16(int v);
    static Variant int32(long v);
    static Variant boolean(bool v) { return Variant(v); }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isString() const { return kind_ == Kind::String; }
    bool isNumeric() const;

    // Conversions on use.  A string used as a number gives its leading number;
    // a boolean is -1 (true) or 0 (false); an empty value is 0 or "".
    double toDouble() const;
    // Rounds half to even, as an assignment of a fraction to an integer does.
    long toLong() const;
    int toInt() const { return static_cast<int>(toLong()); }
    bool toBool() const { return toDouble() != 0.0; }
    // Numbers give their decimal text (shortest form that reads back as the
    // same number), booleans "True" or "False".
    std::string toString() const;

    friend bool operator==(const Variant& a, const Variant& b);

private:
    Kind kind_ = Kind::Empty;
    double num_ = 0.0;   // every numeric kind and the boolean
    std::string str_;
};

}  // namespace filter
