/*
 * Tests for Variant, a tagged value whose kind follows the last assignment: an int literal is
 * stored as Int16 or Int32 by size, and the int16/int32 factories force the kind. Each read
 * converts from the stored kind. Booleans read as -1 and 0, strings by their leading number,
 * halves round to even and huge values saturate. Equality needs both kind and value to match.
 */
#include "model/variant.h"

#include <gtest/gtest.h>

#include <limits>

namespace filter {
namespace {

using K = Variant::Kind;

TEST(Variant, KeepsTheKindLastStored) {
    Variant v;
    EXPECT_EQ(v.kind(), K::Empty);
    // 5 fits in 16 bits and stays Int16; 100000 does not, so it becomes Int32.
    v = 5;
    EXPECT_EQ(v.kind(), K::Int16);
    v = 100000;
    EXPECT_EQ(v.kind(), K::Int32);
    v = 2.5;
    EXPECT_EQ(v.kind(), K::Double);
    v = true;
    EXPECT_EQ(v.kind(), K::Boolean);
    v = "text";
    EXPECT_EQ(v.kind(), K::String);
    // The factories set the kind whatever the magnitude, so 5 can be Int32 and -1 Int16.
    v = Variant::int32(5);
    EXPECT_EQ(v.kind(), K::Int32);
    v = Variant::int16(-1);
    EXPECT_EQ(v.kind(), K::Int16);
}

TEST(Variant, ConvertsOnUse) {
    struct {
        Variant v;
        double number;
        long integer;
        const char* text;
    } cases[] = {
        {Variant(), 0, 0, ""},
        {Variant(5), 5, 5, "5"},
        {Variant(2.5), 2.5, 2, "2.5"},  // half to even
        {Variant(3.5), 3.5, 4, "3.5"},
        {Variant(-2.5), -2.5, -2, "-2.5"},
        {Variant(true), -1, -1, "True"},
        {Variant(false), 0, 0, "False"},
        {Variant("12abc"), 12, 12, "12abc"},
        {Variant("abc"), 0, 0, "abc"},
        {Variant(" 4.7u"), 4.7, 5, " 4.7u"},  // leading number only, no unit factor
        {Variant(1.9e-14), 1.9e-14, 0, "1.9E-14"},
        {Variant::int32(5723998), 5723998, 5723998, "5723998"},
    };
    // The text is streamed with each numeric check so a failure names its case; true reads as -1
    // in both numeric forms.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.v.toDouble(), c.number) << c.text;
        EXPECT_EQ(c.v.toLong(), c.integer) << c.text;
        EXPECT_EQ(c.v.toString(), c.text);
    }
}

TEST(Variant, BooleansAreMinusOneAndZero) {
    EXPECT_TRUE(Variant(true).toBool());
    EXPECT_FALSE(Variant(false).toBool());
    // An Int16 holding -1 reads as true, just like the Boolean true.
    EXPECT_TRUE(Variant::int16(-1).toBool());
    EXPECT_FALSE(Variant().toBool());
}

TEST(Variant, Int16StoresWrapLikeA16BitField) {
    // 40000 exceeds 32767, so the 16-bit store reads back as 40000 - 65536 = -25536.
    EXPECT_EQ(Variant::int16(40000).toLong(), 40000 - 65536);
}

TEST(Variant, HugeNumbersSaturateAsIntegers) {
    // A damaged design file can hold any magnitude.
    EXPECT_EQ(Variant(1e300).toLong(), std::numeric_limits<long>::max());
    EXPECT_EQ(Variant(-1e300).toLong(), std::numeric_limits<long>::min());
    // The string is parsed first, so "1E30" saturates just as the double 1e30 does.
    EXPECT_EQ(Variant("1E30").toLong(), std::numeric_limits<long>::max());
}

TEST(Variant, EqualityComparesKindAndValue) {
    EXPECT_EQ(Variant(5), Variant::int16(5));
    // Int16 5 differs from Int32 5, Double 5.0 and the string "5".
    EXPECT_FALSE(Variant(5) == Variant::int32(5));
    EXPECT_FALSE(Variant(5) == Variant(5.0));
    EXPECT_FALSE(Variant("5") == Variant(5));
}

}  // namespace
}  // namespace filter
