/*
 * Pins down an integer type of unlimited size: arithmetic, comparison, parsing, and conversion to
 * and from int32, float, double and 32-bit words. Many expected values are built from powers of
 * two by multiplication, so they are exact and do not rest on the parser. Conversions to floating
 * point must round to nearest even and those from it must truncate, while a zero divisor, NaN or
 * infinity gives zero.
 */
#include "game/core/numbers/big_integer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace slime {
namespace {

// Starts from 1 and doubles exponent times, so an exponent of 0 gives 1.
BigInteger Pow2(int exponent) {
    BigInteger result(1);
    const BigInteger two(2);
    for (int i = 0; i < exponent; ++i) result *= two;
    return result;
}

BigInteger Parsed(const char* text) {
    auto value = BigInteger::Parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(BigInteger());
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

TEST(BigIntegerTest, ArithmeticTruncatesDivisionTowardZero) {
    EXPECT_EQ(BigInteger(7) / BigInteger(2), 3);
    EXPECT_EQ(BigInteger(-7) / BigInteger(2), -3);
    EXPECT_EQ(BigInteger(7) / BigInteger(-2), -3);
    EXPECT_EQ(BigInteger(-7) / BigInteger(-2), 3);
    EXPECT_EQ(BigInteger(5) - BigInteger(8), -3);
    EXPECT_EQ(Pow2(64) * Pow2(64), Pow2(128));
    // The low bit must survive next to a large value: this leaves exactly 1, where a double would
    // leave 0.
    EXPECT_EQ((Pow2(100) + BigInteger(1)) - Pow2(100), 1);

    BigInteger counter(41);
    EXPECT_EQ(counter++, 41);
    EXPECT_EQ(counter, 42);
    EXPECT_EQ(++counter, 43);
}

TEST(BigIntegerTest, DivisionByZeroGivesZeroInsteadOfTrapping) {
    BigInteger amount = Pow2(80);
    amount /= BigInteger(0);
    EXPECT_EQ(amount, 0);
}

TEST(BigIntegerTest, ComparesWithInt64AtTheEdges) {
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    const BigInteger bigMax = BigInteger::FromInt64(max);
    const BigInteger bigMin = BigInteger::FromInt64(min);
    EXPECT_EQ(bigMax.ToString(), "9223372036854775807");
    EXPECT_EQ(bigMin.ToString(), "-9223372036854775808");
    EXPECT_TRUE(bigMax == max);
    EXPECT_TRUE(bigMin == min);
    // One past either end must not wrap: cut to 64 bits, INT64_MAX + 1 would turn into INT64_MIN
    // and compare as smaller.
    EXPECT_TRUE(bigMax + BigInteger(1) > max);
    EXPECT_TRUE(bigMin - BigInteger(1) < min);
    // A comparison by int64 subtraction would fail here, since 0 - INT64_MIN overflows.
    EXPECT_TRUE(BigInteger(0) > min);
    EXPECT_TRUE(BigInteger(0) < max);
    EXPECT_TRUE(BigInteger(-1) != 1);
    EXPECT_EQ(BigInteger::FromUInt64(std::numeric_limits<uint64_t>::max()), Pow2(64) - BigInteger(1));
    EXPECT_TRUE(Pow2(200) > Pow2(199));
    EXPECT_TRUE(-Pow2(200) < -Pow2(199));
    EXPECT_EQ(Pow2(10).Compare(BigInteger(1024)), 0);
}

TEST(BigIntegerTest, ToInt32IsExactInRangeAndKeepsTheLowBitsOutside) {
    EXPECT_EQ(BigInteger(std::numeric_limits<int32_t>::min()).ToInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(BigInteger(std::numeric_limits<int32_t>::max()).ToInt32(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(BigInteger(std::numeric_limits<int32_t>::min()).FitsInt32());
    EXPECT_FALSE(Pow2(31).FitsInt32());
    EXPECT_FALSE((-Pow2(31) - BigInteger(1)).FitsInt32());
    // Outside the range the low 32 bits are read as two's complement: 2^31 sets only the sign bit,
    // 2^32 + 5 leaves 5, and 2^100 - 1 has all of them set, so -1.
    EXPECT_EQ(Pow2(31).ToInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ((Pow2(32) + BigInteger(5)).ToInt32(), 5);
    EXPECT_EQ((-(Pow2(32) + BigInteger(5))).ToInt32(), -5);
    EXPECT_EQ((Pow2(100) - BigInteger(1)).ToInt32(), -1);
}

TEST(BigIntegerTest, FromDoubleTruncatesTowardZeroExactly) {
    EXPECT_EQ(BigInteger::FromDouble(2.9), 2);
    EXPECT_EQ(BigInteger::FromDouble(-2.9), -2);
    EXPECT_EQ(BigInteger::FromDouble(0.999), 0);
    EXPECT_EQ(BigInteger::FromDouble(-0.5), 0);
    EXPECT_EQ(BigInteger::FromDouble(-0.0), 0);
    EXPECT_EQ(BigInteger::FromDouble(DBL_MIN), 0);
    EXPECT_EQ(BigInteger::FromDouble(std::nan("")), 0);
    EXPECT_EQ(BigInteger::FromDouble(kInf), 0);
    EXPECT_EQ(BigInteger::FromDouble(-kInf), 0);
    // This is 2^52 - 0.5, the largest double with a fraction to drop: from 2^52 on, neighbouring
    // doubles are at least 1 apart.
    EXPECT_EQ(BigInteger::FromDouble(4503599627370495.5), BigInteger::FromInt64(4503599627370495));
    EXPECT_EQ(BigInteger::FromDouble(std::ldexp(1.0, 1000)), Pow2(1000));
    EXPECT_EQ(BigInteger::FromDouble(-std::ldexp(3.0, 700)), -(Pow2(700) * BigInteger(3)));
    // 1e308 has no exact binary form; the long literal is the exact value of the double nearest to
    // it.
    EXPECT_EQ(BigInteger::FromDouble(1e308),
              Parsed("1000000000000000010979063629440455417404923096773118463368106829031575854049114915371633289784946888990612496697211725156115902837431400883283070091981460460312716645029330271856974896995885590433383844661650011784268976262129451776280911957867074581227839701717844151052918028932078732729748857154"
                     "30223118336"));
    // DBL_MAX is 53 one bits shifted up by 1024 - 53 = 971 places.
    EXPECT_EQ(BigInteger::FromDouble(DBL_MAX), (Pow2(53) - BigInteger(1)) * Pow2(971));
}

TEST(BigIntegerTest, FromFloatTruncatesTowardZeroExactly) {
    EXPECT_EQ(BigInteger::FromFloat(55.6f), 55);
    EXPECT_EQ(BigInteger::FromFloat(-999.9f), -999);
    EXPECT_EQ(BigInteger::FromFloat(16777217.0f), 16777216);  // not representable; the float is 2^24
    EXPECT_EQ(BigInteger::FromFloat(FLT_MAX), (Pow2(24) - BigInteger(1)) * Pow2(104));
    EXPECT_EQ(BigInteger::FromFloat(kInfF), 0);
}

// Carries a label for failure messages, because values such as 2^5000 are too long to recognise.
struct DoubleCase {
    const char* name;
    BigInteger value;
    double expected;
};

// Just above 2^53 doubles are 2 apart, so odd integers are ties: 2^53 + 1 goes down to 2^53 and
// 2^53 + 3 up to 2^53 + 4, the neighbours with an even mantissa. At the top, the tie between
// DBL_MAX and 2^1024 is (2^54 - 1) * 2^970; it goes to infinity, and one less stays DBL_MAX.
TEST(BigIntegerTest, ToDoubleRoundsToNearestTiesToEven) {
    const BigInteger one(1);
    const BigInteger p53 = Pow2(53);
    // Doubles from 2^995 up are 2^943 apart, so the added 2^942 is half a step.
    const BigInteger tieAt300Digits = (p53 + one) * Pow2(942);  // halfway between two doubles
    const DoubleCase cases[] = {
        {"2^53+1 ties down to even", p53 + one, 0x1p53},
        {"2^53+3 ties up to even", p53 + BigInteger(3), 0x1p53 + 4},
        {"2^53+5 ties down to even", p53 + BigInteger(5), 0x1p53 + 4},
        {"just above a tie rounds up", Pow2(54) + BigInteger(3), 0x1p54 + 4},
        {"2^64-1", Pow2(64) - one, 0x1p64},
        {"300 random digits",
         Parsed("526018159083016613186091390996030824628194821993518190937865797543231948757491186252760189555979711471049746507529170342366712768426846563212233079244026859952890786666176031372159010928159013962459571177774121547280385280841485253888539336338750047439575513137353799075116372651676122202972997528820"),
         0x1.92280bc7d5f8fp+995},
        {"300-digit tie goes to even", tieAt300Digits, 0x1p995},
        {"one past a 300-digit tie rounds up", tieAt300Digits + one, 0x1.0000000000001p995},
        {"DBL_MAX", (p53 - one) * Pow2(971), DBL_MAX},
        {"just below the overflow tie", (Pow2(54) - one) * Pow2(970) - one, DBL_MAX},
        {"the overflow tie", (Pow2(54) - one) * Pow2(970), kInf},
        {"2^1024-1", Pow2(1024) - one, kInf},
        {"2^5000", Pow2(5000), kInf},
        {"zero", BigInteger(0), 0.0},
        {"small exact", BigInteger(-123456789), -123456789.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToDouble(), c.expected) << c.name;
        // Rounding to even is symmetric, so a negated amount must give the negated result; for
        // zero, 0.0 and -0.0 compare equal.
        EXPECT_EQ((-c.value).ToDouble(), -c.expected) << "negated " << c.name;
    }
}

struct FloatCase {
    const char* name;
    BigInteger value;
    float expected;
};

// A float keeps 24 bits, so ties start at 2^24 + 1. Rounding first to 53 bits and then to 24 can
// turn a value just above a tie into the tie itself, and the second step then goes the wrong way.
TEST(BigIntegerTest, ToFloatRoundsToNearestTiesToEvenWithoutGoingThroughDouble) {
    const BigInteger one(1);
    const BigInteger p24 = Pow2(24);
    const FloatCase cases[] = {
        {"2^24+1 ties down to even", p24 + one, 0x1p24f},
        {"2^24+3 ties up to even", p24 + BigInteger(3), 0x1p24f + 4},
        // A double would drop the final +1 and then see a tie that goes down.
        {"a tie plus a bit below double precision", (p24 + one) * Pow2(40) + one, 0x1.000002p64f},
        {"FLT_MAX", (p24 - one) * Pow2(104), FLT_MAX},
        {"just below the overflow tie", (Pow2(25) - one) * Pow2(103) - one, FLT_MAX},
        {"the overflow tie", (Pow2(25) - one) * Pow2(103), kInfF},
        {"2^128-1", Pow2(128) - one, kInfF},
        {"small exact", BigInteger(-8388607), -8388607.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToFloat(), c.expected) << c.name;
        EXPECT_EQ((-c.value).ToFloat(), -c.expected) << "negated " << c.name;
    }
}

TEST(BigIntegerTest, ConversionsAgreeWithTheHardwareOnRandom64BitValues) {
    std::mt19937_64 random(12345);
    for (int i = 0; i < 2000; ++i) {
        // The random shift spreads the values over many bit lengths; without it nearly all of them
        // would lie above 2^53. The fixed seed keeps a failure repeatable.
        const uint64_t raw = random() >> (random() % 64);
        const BigInteger value = BigInteger::FromUInt64(raw);
        // The compiler's own integer-to-floating conversion rounds to nearest even.
        ASSERT_EQ(value.ToDouble(), static_cast<double>(raw)) << raw;
        ASSERT_EQ(value.ToFloat(), static_cast<float>(raw)) << raw;
        // The rounded double is already a whole number, so truncation takes nothing off and the
        // round trip is exact, even where it rounded up to 2^64.
        ASSERT_EQ(BigInteger::FromDouble(static_cast<double>(raw)).ToDouble(), static_cast<double>(raw));
    }
}

TEST(BigIntegerTest, MagnitudeWordsRoundTrip) {
    // Zero has no words, the lowest word comes first, and the sign is kept outside: -5 gives just
    // 5.
    EXPECT_TRUE(BigInteger(0).MagnitudeWords().empty());
    EXPECT_EQ(Pow2(32).MagnitudeWords(), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(BigInteger(-5).MagnitudeWords(), (std::vector<uint32_t>{5}));
    EXPECT_EQ((Pow2(64) - BigInteger(1)).MagnitudeWords(), (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu}));

    const std::vector<uint32_t> padded = {7, 0, 0};
    EXPECT_EQ(BigInteger::FromSignAndWords(-1, padded), -7);
    EXPECT_EQ(BigInteger::FromSignAndWords(1, {}), 0);

    std::mt19937 random(99);
    for (int i = 0; i < 200; ++i) {
        BigInteger value(1);
        const int words = 1 + static_cast<int>(random() % 40);
        // Each step moves the value up one word and fills the lowest with random bits. Starting
        // from 1, the top word stays 1, which gives 2 to 41 words.
        for (int w = 0; w < words; ++w) value = value * BigInteger::FromUInt64(uint64_t{1} << 32) + BigInteger::FromUInt64(random());
        if (i % 2) value = -value;
        const BigInteger back = BigInteger::FromSignAndWords(value.Sign(), value.MagnitudeWords());
        ASSERT_EQ(back, value) << value.ToString();
        // No zero word may be left on top; back() is valid because the value is never zero here.
        ASSERT_NE(value.MagnitudeWords().back(), 0u);
    }
}

TEST(BigIntegerTest, ParseAcceptsOnlyAnOptionalMinusAndDigits) {
    EXPECT_EQ(Parsed("0"), 0);
    EXPECT_EQ(Parsed("-0"), 0);
    EXPECT_EQ(Parsed("007"), 7);
    EXPECT_EQ(Parsed("-123"), -123);
    EXPECT_EQ(Parsed("18446744073709551616"), Pow2(64));
    EXPECT_EQ(Parsed("-18446744073709551616").ToString(), "-18446744073709551616");
    // The last entry is a full-width digit one, which must not pass as an ASCII digit.
    for (const char* bad : {"", "-", "+1", " 1", "1 ", "1a", "--1", "0x10", "1.0", "1e3", "-\t5", "１"}) {
        EXPECT_FALSE(BigInteger::Parse(bad).has_value()) << "'" << bad << "'";
    }
    // The literal is split so that the NUL and the 3 are not read as one octal escape, and the
    // length is given because a plain C string would end at the NUL.
    const std::string_view embeddedNul("12\0" "3", 4);
    EXPECT_FALSE(BigInteger::Parse(embeddedNul).has_value());
}

TEST(BigIntegerTest, MovedFromValueIsZeroAndUsable) {
    BigInteger source = Pow2(100);
    BigInteger target(std::move(source));
    EXPECT_EQ(target, Pow2(100));
    EXPECT_EQ(source, 0);  // NOLINT(bugprone-use-after-move): documented state
    // Move assignment is held to the same rule as move construction, and a moved-from object can
    // take a new value.
    source = std::move(target);
    EXPECT_EQ(source, Pow2(100));
    EXPECT_EQ(target, 0);  // NOLINT(bugprone-use-after-move)
    source += BigInteger(1);
    EXPECT_EQ(source - Pow2(100), 1);
}

}  // namespace
}  // namespace slime
