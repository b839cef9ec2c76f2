// Amounts built from stored 32-bit words: odd and even word counts (half and
// whole limbs), leading zero words, a negative zero and the 2^32 and 2^64
// carries, against values built by arithmetic.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/core/numbers/big_integer.h"

namespace slime {
namespace {

BigInteger Power2(int n) {
    BigInteger v = 1;
    for (int i = 0; i < n; ++i) v *= 2;
    return v;
}

TEST(BigIntegerWordsTest, WordsBuildTheValueTheyStandFor) {
    struct Case {
        int sign;
        std::vector<uint32_t> words;
        BigInteger expected;
    };
    const BigInteger max64 = BigInteger::FromUInt64(UINT64_MAX);
    const Case cases[] = {
        {1, {}, 0},
        {-1, {0}, 0},
        {-1, {0, 0, 0}, 0},
        {1, {7}, 7},
        {-1, {7, 0}, -7},
        {1, {7, 0, 0}, 7},
        {1, {0xffffffffu}, BigInteger::FromInt64(0xffffffffLL)},
        {1, {0, 1}, Power2(32)},
        {-1, {0xffffffffu, 0xffffffffu}, -max64},
        {1, {0, 0, 1}, Power2(64)},
        {-1, {1, 0, 0, 0x80000000u}, -(Power2(127) + 1)},
        {1, {0, 0, 0, 0, 1, 0}, Power2(128)},
        {5, {3}, 3},  // any sign not below 0 is positive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigInteger::FromSignAndWords(c.sign, c.words), c.expected) << c.expected;
        EXPECT_EQ(BigInteger::FromSignAndWords(c.sign, c.words).ToString(), c.expected.ToString());
    }
}

TEST(BigIntegerWordsTest, BuiltValuesCarryOnInArithmetic) {
    const std::vector<uint32_t> words = {0xffffffffu, 0xffffffffu, 0xffffffffu};
    BigInteger v = BigInteger::FromSignAndWords(1, words);
    v += 1;
    EXPECT_EQ(v, Power2(96));
    EXPECT_EQ(BigInteger::FromSignAndWords(1, v.MagnitudeWords()), v);
    v = BigInteger::FromSignAndWords(-1, words) - 1;
    EXPECT_EQ(v, -Power2(96));
}

}  // namespace
}  // namespace slime
