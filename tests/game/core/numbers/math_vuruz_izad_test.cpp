/*
 * Checks the short texts shown for amounts: an amount is scaled down by a power of 1000, cut
 * rather than rounded, and given that power's suffix. Fixed tables cover ordinary amounts, amounts
 * past the last suffix, floats and the general number format. The later tests compare the text
 * with DisplayPartsByDivisionLoop, the step-by-step reference, around the boundaries and on random
 * amounts.
 */
#include "game/core/numbers/math_vuruz_izad.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "game/core/numbers/number_format.h"

namespace slime {
namespace {

BigInteger PowerOf(int base, int exponent) {
    BigInteger result(1);
    const BigInteger factor(base);
    for (int i = 0; i < exponent; ++i) result *= factor;
    return result;
}

TEST(MathVuruzIzadTest, SuffixTableHasTheSingleLettersAndFifteenTwoLetterGroups) {
    const auto suffixes = MathVuruzIzad::Suffixes();
    // Stops the test before the indexing below could run past the end. The count is 1 empty entry,
    // 11 single letters and 15 groups of 26: 12 + 390 = 402.
    ASSERT_EQ(suffixes.size(), 402u);
    EXPECT_EQ(suffixes[0], "");
    EXPECT_EQ(suffixes[1], "k");
    EXPECT_EQ(suffixes[6], "y");
    EXPECT_EQ(suffixes[11], "d");
    EXPECT_EQ(suffixes[12], "ka");
    // Two-letter group g, counted from 0, starts at 12 + 26 * g: the first ends at 37, the y
    // groups start at 142 (g = 5) and 350 (g = 13), and the last ends at 401.
    EXPECT_EQ(suffixes[37], "kz");
    EXPECT_EQ(suffixes[38], "ma");
    EXPECT_EQ(suffixes[142], "ya");
    EXPECT_EQ(suffixes[167], "yz");
    EXPECT_EQ(suffixes[350], "ya");
    EXPECT_EQ(suffixes[376], "za");
    EXPECT_EQ(suffixes[401], "zz");
    // Only the doubled "y" group repeats.
    EXPECT_EQ(std::set<std::string>(suffixes.begin(), suffixes.end()).size(), 402u - 26u);
}

// One amount with its full text and the two halves that GetInCash and GetSuffix must return; text
// is inCash followed by suffix.
struct AmountCase {
    BigInteger number;
    const char* text;
    const char* inCash;
    const char* suffix;
};

TEST(MathVuruzIzadTest, AmountsShowCutDigitsAndTheirSuffix) {
    const BigInteger thousand(1000);
    // Within the table, digits are cut to four characters with the point included, and a point
    // left at the end goes: 19.999 becomes 19.9 and 999.999 becomes 999. A fraction of zero is
    // dropped whole, so 1000 gives 1k while 1005 gives 1.00k.
    const AmountCase cases[] = {
        {0, "0", "0", ""},
        {7, "7", "7", ""},
        {100, "100", "100", ""},
        {999, "999", "999", ""},
        {1000, "1k", "1", "k"},
        {1500, "1.5k", "1.5", "k"},
        {1005, "1.00k", "1.00", "k"},  // the cut keeps four characters, zeros included
        {12345, "12.3k", "12.3", "k"},
        {10000, "10k", "10", "k"},
        {10050, "10.0k", "10.0", "k"},
        {19999, "19.9k", "19.9", "k"},
        {100000, "100k", "100", "k"},
        {999999, "999k", "999", "k"},
        {1000000, "1m", "1", "m"},
        {1234567, "1.23m", "1.23", "m"},
        {123456789, "123m", "123", "m"},
        {PowerOf(10, 12), "1t", "1", "t"},
        {PowerOf(10, 33), "1d", "1", "d"},
        {PowerOf(1000, 12) - BigInteger(1), "999d", "999", "d"},
        {PowerOf(10, 36), "1ka", "1", "ka"},
        {PowerOf(1000, 142), "1ya", "1", "ya"},
        {PowerOf(1000, 350), "1ya", "1", "ya"},
        {PowerOf(1000, 166) * BigInteger(45678), "45.6yz", "45.6", "yz"},
        {PowerOf(1000, 374) * BigInteger(45678), "45.6yz", "45.6", "yz"},
        {PowerOf(1000, 376), "1za", "1", "za"},
        {PowerOf(1000, 401), "1zz", "1", "zz"},
        {PowerOf(1000, 402) - BigInteger(1), "999zz", "999", "zz"},
        // Past the table: the last suffix with the whole count of 1000^401, up to fifteen digits.
        {PowerOf(1000, 402), "1000zz", "1000", "zz"},
        {PowerOf(1000, 403) * BigInteger(12), "12000000zz", "12000000", "zz"},
        {PowerOf(1000, 401) * PowerOf(10, 15) - BigInteger(1), "999999999999999zz", "999999999999999", "zz"},
        // From a count of 10^15 on, as a double prints it, cut to three digits.
        {PowerOf(1000, 401) * PowerOf(10, 15), "1E+15zz", "1E+15", "zz"},
        {PowerOf(1000, 401) * PowerOf(10, 20) * BigInteger(15), "1.5E+21zz", "1.5E+21", "zz"},
        {PowerOf(1000, 401) * PowerOf(10, 998) * BigInteger(9876), "9.87E+1001zz", "9.87E+1001", "zz"},
        {-PowerOf(1000, 401) * PowerOf(10, 20) * BigInteger(15), "-1.5E+21zz", "-1.5E+21", "zz"},
        // Negative amounts mirror their magnitude.
        {-1500, "-1.5k", "-1.5", "k"},
        {-999, "-999", "-999", ""},
        {-PowerOf(10, 36), "-1ka", "-1", "ka"},
    };
    for (const auto& c : cases) {
        // Some amounts run past a thousand digits, so failure messages show only the first 40
        // characters.
        const std::string label = c.number.ToString().substr(0, 40);
        EXPECT_EQ(MathVuruzIzad::ReturnProcessedNumber(c.number), c.text) << label;
        EXPECT_EQ(MathVuruzIzad::GetInCash(c.number), c.inCash) << label;
        EXPECT_EQ(MathVuruzIzad::GetSuffix(c.number), c.suffix) << label;
    }
}

// Ten million decimal digits: the text comes from the leading bits alone.
TEST(MathVuruzIzadTest, AnAmountOfTenMillionDigitsShowsItsLeadingDigits) {
    // Bit 33219280 is bit 16 of word 1038102, counting from 0, so the vector needs 1038103 words,
    // with only the last one set.
    std::vector<uint32_t> words(33'219'280 / 32 + 1, 0);
    words.back() = 1u << (33'219'280 % 32);  // 2^33219280, about 5.18 * 10^9999999
    const BigInteger huge = BigInteger::FromSignAndWords(1, words);
    // The suffix zz stands for 1000^401 = 10^1203, which leaves the exponent 9999999 - 1203 =
    // 9998796.
    EXPECT_EQ(MathVuruzIzad::ReturnProcessedNumber(huge), "5.18E+9998796zz");
    EXPECT_EQ(MathVuruzIzad::GetInCash(huge) + MathVuruzIzad::GetSuffix(huge), "5.18E+9998796zz");
}

TEST(MathVuruzIzadTest, TheTwoYGroupsShowTheSameTexts) {
    std::mt19937 random(5);
    for (int i = 0; i < 26; ++i) {
        // A mantissa from 1000 to 999999 raises the suffix index by exactly one, so powers 141 + i
        // and 349 + i land on entries 142 + i and 350 + i, the two y groups.
        const BigInteger mantissa(static_cast<int32_t>(1000 + random() % 999000));
        EXPECT_EQ(MathVuruzIzad::ReturnProcessedNumber(PowerOf(1000, 141 + i) * mantissa),
                  MathVuruzIzad::ReturnProcessedNumber(PowerOf(1000, 349 + i) * mantissa));
    }
}

struct FloatCase {
    float number;
    const char* text;
};

// The minus sign does not count toward the cut: -55.6f keeps -55.5, the same digits as 55.6f.
TEST(MathVuruzIzadTest, FloatsAreWidenedBeforePrintingAndCut) {
    const FloatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, "0.5"},
        {7.0f, "7"},
        {55.6f, "55.5"},  // 55.599998474... as a double
        {99.99f, "99.9"},
        {999.9f, "999"},
        {1000.0f, "1k"},
        {1500.0f, "1.5k"},
        {12345.678f, "12.3k"},
        {999999.0f, "999k"},
        {1000000.0f, "1m"},
        {1.5e12f, "1.5t"},
        {FLT_MAX, "340ka"},
        // Tiny values go to exponent notation before the cut, as the general format does.
        {1e-7f, "1.00"},
        {0.001f, "0.00"},
        {-55.6f, "-55.5"},
        {-1500.0f, "-1.5k"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathVuruzIzad::ReturnProcessedNumber(c.number), c.text) << c.number;
    }
}

// Here the digits are rounded to fifteen, not cut: 2/3 ends in 7. Exponent form is used for 1e15
// and for 0.00001, while 0.0001 is still written out.
TEST(NumberFormatTest, GeneralFormatMatchesTheFifteenDigitForm) {
    const std::pair<double, const char*> cases[] = {
        {1.5, "1.5"},
        {12.345, "12.345"},
        {7.0, "7"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {55.599998474121094, "55.5999984741211"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.0000000116860974e-07, "1.0000000116861E-07"},
        {-2.5, "-2.5"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {DBL_MAX, "1.79769313486232E+308"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral15(value), text) << value;
}

// The one-division path must give what dividing by 1000 step by step gives.
void ExpectSameAsDivisionLoop(const BigInteger& number) {
    const DisplayParts reference = DisplayPartsByDivisionLoop(number);
    const std::string expected = reference.digits + MathVuruzIzad::Suffixes()[static_cast<size_t>(reference.suffixIndex)];
    // A failed ASSERT leaves only this helper, so the calling loops go on to their next amount.
    ASSERT_EQ(MathVuruzIzad::ReturnProcessedNumber(number), expected) << number.ToString();
    ASSERT_EQ(MathVuruzIzad::GetInCash(number), reference.digits) << number.ToString();
}

TEST(MathVuruzIzadTest, OneDivisionEqualsTheDivisionLoopAtEveryBoundary) {
    const BigInteger one(1);
    const BigInteger million(1'000'000);
    BigInteger power(1);  // 1000^i
    for (int i = 0; i < MathVuruzIzad::kSuffixCount; ++i, power *= BigInteger(1000)) {
        ExpectSameAsDivisionLoop(power);
        // One below a power is the top of the group before it: 999999 for i = 2, shown as 999k.
        if (i > 0) ExpectSameAsDivisionLoop(power - one);
        // This is 1000^(i + 2) - 1, the top of group i + 1; the limit on i keeps that group inside
        // the suffix table.
        if (i <= MathVuruzIzad::kSuffixCount - 2) ExpectSameAsDivisionLoop(power * million - one);
    }
    // Every change of decimal length, where the digit-count estimate can be off by one.
    BigInteger ten(1);
    // Covers 10^0 to 10^1205; 10^1206 equals 1000^402, the first amount past the table. The first
    // round also tests zero, as 1 - 1.
    for (int d = 0; d < 1206; ++d, ten *= BigInteger(10)) {
        ExpectSameAsDivisionLoop(ten);
        ExpectSameAsDivisionLoop(ten - one);
    }
}

TEST(MathVuruzIzadTest, EveryThousandthOfAFewWholePartsEqualsTheDivisionLoop) {
    // Each fraction .000 to .999 (its zeros dropped or kept by the cut), after
    // whole parts of one, two and three digits, in the first group and a later one.
    for (int64_t whole : {1, 9, 10, 99, 100, 999})
        for (int64_t fraction = 0; fraction < 1000; ++fraction) {
            // The product is at most 999999, so the cast loses nothing. Whole part 10 with
            // fraction 50 gives 10050, shown as 10.0k.
            const BigInteger amount(static_cast<int32_t>(whole * 1000 + fraction));
            ExpectSameAsDivisionLoop(amount);
            // Multiplying by 10^9 keeps the digits and moves the suffix up three entries: 10.0k
            // becomes 10.0t.
            ExpectSameAsDivisionLoop(amount * BigInteger(1'000'000'000));
        }
}

TEST(MathVuruzIzadTest, OneDivisionEqualsTheDivisionLoopForRandomAmounts) {
    std::mt19937 random(2024);
    for (int i = 0; i < 3000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 1206);  // up to 10^1206 - 1
        std::string text;
        // Runs of nines and zeros sit next to the places where the text changes.
        const int style = static_cast<int>(random() % 3);
        for (int d = 0; d < digits; ++d) {
            const char digit = style == 0 ? static_cast<char>('0' + random() % 10) : style == 1 ? '9' : '0';
            // The first seven digits are random in each style, so a run of nines or zeros begins
            // only after them. A leading 0 is accepted by Parse and just makes the amount shorter.
            text += (d < 7) ? static_cast<char>('0' + random() % 10) : digit;
        }
        // The text holds at least one digit and nothing else, so Parse returns a value and the
        // dereference is valid.
        ExpectSameAsDivisionLoop(*BigInteger::Parse(text));
    }
}

}  // namespace
}  // namespace slime
