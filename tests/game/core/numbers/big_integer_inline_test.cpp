// Amounts that fit an int64 are kept inline and larger ones in GMP; these
// tables walk values on both sides of that line, through every operation, and
// check each result against GMP computed directly, including which form it ends
// up in (a GMP result that fits must come back inline).

#include <gtest/gtest.h>
#include <gmp.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/core/numbers/big_integer.h"

namespace slime {
namespace {

// Values around 0, 2^31, 2^32, sqrt(2^63), 2^63 and 2^64, on both signs.
const std::vector<std::string> kValues = {
    "0",
    "1",
    "-1",
    "2",
    "-2",
    "3037000499",  // the largest square below 2^63 is its square
    "3037000500",
    "-3037000500",
    "4294967296",
    "4611686018427387904",   // 2^62
    "-4611686018427387904",
    "9223372036854775806",
    "9223372036854775807",   // INT64_MAX
    "9223372036854775808",   // INT64_MAX + 1
    "9223372036854775809",
    "-9223372036854775807",
    "-9223372036854775808",  // INT64_MIN
    "-9223372036854775809",
    "18446744073709551615",  // 2^64 - 1
    "18446744073709551616",
    "-18446744073709551616",
    "340282366920938463463374607431768211456",  // 2^128
};

// Owns one GMP integer for the length of a scope, so expected values are computed without
// BigInteger. Copying is deleted because two copies of the handle would clear the same limbs
// twice.
class Mpz {
public:
    explicit Mpz(const std::string& text) { mpz_init_set_str(z_, text.c_str(), 10); }
    Mpz() { mpz_init(z_); }
    ~Mpz() { mpz_clear(z_); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    mpz_ptr get() { return z_; }
    std::string Text() const {
        // mpz_sizeinbase leaves out the sign and the ending NUL, hence the 2 extra bytes: -1 needs
        // one digit plus both, 3 bytes. In base 10 the count can also be one too high, so the
        // string is cut at the NUL afterwards.
        std::string text(mpz_sizeinbase(z_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, z_);
        text.resize(std::strlen(text.c_str()));
        return text;
    }
    bool FitsInt64() const {
        Mpz low("-9223372036854775808"), high("9223372036854775807");
        return mpz_cmp(z_, low.z_) >= 0 && mpz_cmp(z_, high.z_) <= 0;
    }

private:
    mpz_t z_;
};

// A failed parse is reported but still returns zero, so the caller's test runs on instead of
// reading an empty optional.
BigInteger Parsed(const std::string& text) {
    auto value = BigInteger::Parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(BigInteger());
}

// The same value by a detour through GMP, so it has to be brought back inline.
BigInteger ThroughGmp(const std::string& text) {
    // 10^40 is far outside int64 and larger than any value used here, so the sum needs GMP and the
    // subtraction has to bring a small result back.
    const BigInteger far = Parsed("1" + std::string(40, '0'));
    return (Parsed(text) + far) - far;
}

// Checks one result by several routes: text, sign, equality with a freshly parsed twin, and the
// raw GMP view. FitsInt64 is compared too, since a right value reported as the wrong form could
// pass the others.
void ExpectValue(const BigInteger& result, Mpz& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(result.ToString(), expected.Text());
    EXPECT_EQ(result.FitsInt64(), expected.FitsInt64());
    EXPECT_EQ(result.Sign(), mpz_sgn(expected.get()));
    EXPECT_EQ(result, Parsed(expected.Text()));
    EXPECT_EQ(mpz_cmp(result.Raw(), expected.get()), 0);
    if (expected.FitsInt64()) {
        // std::stoll throws on text outside its range, so this runs only for values that fit.
        EXPECT_EQ(result.ToInt64(), std::stoll(expected.Text()));
    }
}

// Runs 22 by 22 operand pairs, each in two forms. Some neighbours in the table fall on different
// sides of the edge: 3037000499 squared still fits, while 3037000500 squared is
// 9223372037000250000, just above 2^63.
TEST(BigIntegerInlineTest, ArithmeticAcrossTheInt64EdgeMatchesGmp) {
    for (const std::string& a : kValues) {
        Mpz negated;
        Mpz ma(a);
        mpz_neg(negated.get(), ma.get());
        ExpectValue(-Parsed(a), negated, "-(" + a + ")");
        ExpectValue(ThroughGmp(a), ma, a + " through GMP");

        for (const std::string& b : kValues) {
            Mpz mb(b);
            Mpz sum, difference, product, quotient;
            mpz_add(sum.get(), ma.get(), mb.get());
            mpz_sub(difference.get(), ma.get(), mb.get());
            mpz_mul(product.get(), ma.get(), mb.get());
            // Each operand is tried both as built and after a GMP detour.
            for (const bool detour : {false, true}) {
                const BigInteger x = detour ? ThroughGmp(a) : Parsed(a);
                const BigInteger y = detour ? ThroughGmp(b) : Parsed(b);
                const std::string pair = a + ", " + b + (detour ? " through GMP" : "");
                ExpectValue(x + y, sum, "sum of " + pair);
                ExpectValue(x - y, difference, "difference of " + pair);
                ExpectValue(x * y, product, "product of " + pair);
                // GMP traps on a zero divisor, so zero is left out here; BigInteger's own answer
                // for it is checked in the edge cases below.
                if (mpz_sgn(mb.get()) != 0) {
                    // mpz_tdiv_q truncates toward zero, the rounding the division operator is held
                    // to: -1 / 2 gives 0, not -1.
                    mpz_tdiv_q(quotient.get(), ma.get(), mb.get());
                    ExpectValue(x / y, quotient, "quotient of " + pair);
                }
                BigInteger accumulated = x;  // compound forms, the way the game uses them
                // The sum may leave int64 and the subtraction must return: 9223372036854775807 + 1
                // needs GMP, and - 1 then fits again.
                accumulated += y;
                accumulated -= y;
                EXPECT_EQ(accumulated, x) << pair;
            }
        }
    }
}

TEST(BigIntegerInlineTest, EdgeCasesOfTheInlineOperations) {
    const BigInteger min = BigInteger::FromInt64(std::numeric_limits<int64_t>::min());
    const BigInteger max = BigInteger::FromInt64(std::numeric_limits<int64_t>::max());
    const BigInteger twoTo63 = Parsed("9223372036854775808");
    // The one int64 quotient that overflows: the magnitude of INT64_MIN is 2^63, one more than
    // INT64_MAX, and plain int64 division would be undefined.
    EXPECT_EQ(min / BigInteger(-1), twoTo63);
    EXPECT_FALSE((min / BigInteger(-1)).FitsInt64());
    EXPECT_EQ(min / twoTo63, -1);  // an inline value over a GMP one need not be 0
    EXPECT_EQ(-twoTo63 / min, 1);
    EXPECT_EQ(min * BigInteger(-1), twoTo63);
    EXPECT_EQ(-min, twoTo63);
    EXPECT_TRUE((-twoTo63).FitsInt64());
    BigInteger counter = max;
    ++counter;
    EXPECT_EQ(counter, twoTo63);
    EXPECT_EQ(counter - BigInteger(1), max);
    EXPECT_TRUE((counter - BigInteger(1)).FitsInt64());
    EXPECT_EQ(max / BigInteger(0), 0);
    EXPECT_EQ(twoTo63 / BigInteger(0), 0);
    // 2^63 fits uint64 but not int64; its bits read as signed would give INT64_MIN.
    EXPECT_EQ(BigInteger::FromUInt64(uint64_t{1} << 63), twoTo63);
    EXPECT_EQ(BigInteger::FromUInt64(std::numeric_limits<uint64_t>::max()), Parsed("18446744073709551615"));

    BigInteger self = max;  // operands that alias
    // The operand is also the target, so it must not be overwritten before it has been read. The
    // sum is 2 * (2^63 - 1) = 2^64 - 2.
    self += self;
    EXPECT_EQ(self, Parsed("18446744073709551614"));
    self -= self;
    EXPECT_EQ(self, 0);
    EXPECT_TRUE(self.FitsInt64());
}

TEST(BigIntegerInlineTest, ComparisonsAcrossTheInt64Edge) {
    for (const std::string& a : kValues) {
        for (const std::string& b : kValues) {
            Mpz ma(a), mb(b);
            // mpz_cmp promises only a sign, so it is reduced to -1, 0 or 1 before being matched
            // with Compare.
            const int expected = (mpz_cmp(ma.get(), mb.get()) > 0) - (mpz_cmp(ma.get(), mb.get()) < 0);
            EXPECT_EQ(Parsed(a).Compare(Parsed(b)), expected) << a << " vs " << b;
            EXPECT_EQ(ThroughGmp(a).Compare(Parsed(b)), expected) << a << " vs " << b;
            if (mb.FitsInt64()) {
                EXPECT_EQ(Parsed(a).Compare(int64_t{std::stoll(b)}), expected) << a << " vs " << b;
            }
        }
    }
}

TEST(BigIntegerInlineTest, ConversionsOnBothSidesOfTheEdge) {
    // One amount and its expected conversions. ToInt32 keeps the low 32 bits as two's complement:
    // 2^53 + 3 gives 3, and 2^63 - 1, whose low bits are all ones, gives -1.
    struct Case {
        const char* text;
        double asDouble;
        float asFloat;
        int32_t asInt32;
    };
    const Case cases[] = {
        {"9007199254740992", 0x1p53, 0x1p53f, 0},
        {"9007199254740993", 0x1p53, 0x1p53f, 1},  // a tie, to even
        {"9007199254740995", 0x1p53 + 4, 0x1p53f, 3},
        {"-9007199254740995", -0x1p53 - 4, -0x1p53f, -3},
        {"16777217", 16777217.0, 0x1p24f, 16777217},  // a float tie, to even
        {"9223372036854775807", 0x1p63, 0x1p63f, -1},
        {"-9223372036854775808", -0x1p63, -0x1p63f, 0},
        {"9223372036854775808", 0x1p63, 0x1p63f, 0},
        {"-9223372036854775809", -0x1p63, -0x1p63f, -1},
        {"18446744073709551615", 0x1p64, 0x1p64f, -1},
        {"2147483648", 0x1p31, 0x1p31f, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const BigInteger& value : {Parsed(c.text), ThroughGmp(c.text)}) {
            EXPECT_EQ(value.ToDouble(), c.asDouble);
            EXPECT_EQ(value.ToFloat(), c.asFloat);
            EXPECT_EQ(value.ToInt32(), c.asInt32);
            EXPECT_EQ(value.ToString(), c.text);
        }
    }
    EXPECT_EQ(BigInteger::FromDouble(-0x1p63), BigInteger::FromInt64(std::numeric_limits<int64_t>::min()));
    EXPECT_TRUE(BigInteger::FromDouble(-0x1p63).FitsInt64());
    EXPECT_EQ(BigInteger::FromDouble(0x1p63), Parsed("9223372036854775808"));
    // Doubles just below 2^63 are 1024 apart, so the literal itself already rounds to -(2^63 -
    // 1024) and its half is gone before the call.
    EXPECT_EQ(BigInteger::FromDouble(-9223372036854774784.5), Parsed("-9223372036854774784"));
    EXPECT_EQ(Parsed("-0"), 0);
    EXPECT_EQ(Parsed("0000000000000000000000000042"), 42);
    EXPECT_TRUE(Parsed("0000000000000000000000000042").FitsInt64());
}

TEST(BigIntegerInlineTest, WordsAcrossTheInt64Edge) {
    // Words run from least to most significant, so this pair is 0x80000000 * 2^32 = 2^63, which
    // fits int64 only with the minus sign.
    const uint32_t top[] = {0, 0x80000000u};
    const BigInteger min = BigInteger::FromSignAndWords(-1, top);
    EXPECT_EQ(min, BigInteger::FromInt64(std::numeric_limits<int64_t>::min()));
    EXPECT_TRUE(min.FitsInt64());
    EXPECT_EQ(BigInteger::FromSignAndWords(1, top), Parsed("9223372036854775808"));
    EXPECT_FALSE(BigInteger::FromSignAndWords(1, top).FitsInt64());
    // Leading zero words must not count toward the size: these four words still mean 5.
    const uint32_t padded[] = {5, 0, 0, 0};
    EXPECT_EQ(BigInteger::FromSignAndWords(-1, padded), -5);
    EXPECT_TRUE(BigInteger::FromSignAndWords(-1, padded).FitsInt64());

    for (const std::string& text : kValues) {
        SCOPED_TRACE(text);
        for (const BigInteger& value : {Parsed(text), ThroughGmp(text)}) {
            const std::vector<uint32_t> words = value.MagnitudeWords();
            EXPECT_EQ(value.MagnitudeWordCount(), words.size());
            EXPECT_EQ(BigInteger::FromSignAndWords(value.Sign(), words), value);
            // Four bytes per word, lowest first: byte 5 holds bits 8 to 15 of word 1. Zero has no
            // words, so the buffer is then empty.
            std::vector<uint8_t> bytes(words.size() * 4);
            value.CopyMagnitudeBytes(bytes.data());
            for (size_t i = 0; i < bytes.size(); ++i)
                EXPECT_EQ(bytes[i], static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)))) << i;
        }
    }
}

// Raw() is read again after each change, so a GMP view kept from an earlier read would show up as
// a stale number.
TEST(BigIntegerInlineTest, RawFollowsTheValueThroughChangesCopiesAndMoves) {
    BigInteger value(5);
    EXPECT_EQ(mpz_get_si(value.Raw()), 5);
    value += BigInteger(1);
    EXPECT_EQ(mpz_get_si(value.Raw()), 6);
    value = Parsed("1" + std::string(30, '0'));
    value -= value - BigInteger(7);  // a GMP result that comes back inline
    EXPECT_EQ(mpz_get_si(value.Raw()), 7);
    // Copy and original must not share state: tripling the copy to 21 leaves 7 in the original.
    BigInteger copy = value;
    copy *= BigInteger(3);
    EXPECT_EQ(mpz_get_si(copy.Raw()), 21);
    EXPECT_EQ(mpz_get_si(value.Raw()), 7);
    BigInteger moved = std::move(value);
    EXPECT_EQ(mpz_get_si(moved.Raw()), 7);
    EXPECT_EQ(mpz_sgn(value.Raw()), 0);  // NOLINT(bugprone-use-after-move): moved-from is 0
    // Assigning a GMP amount and then a small one makes the same object change form in both
    // directions.
    moved = Parsed("-9223372036854775809");
    EXPECT_EQ(Mpz("-9223372036854775809").Text(), moved.ToString());
    moved = BigInteger(-3);
    EXPECT_EQ(mpz_get_si(moved.Raw()), -3);
}

}  // namespace
}  // namespace slime
