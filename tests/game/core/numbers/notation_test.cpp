// The amount's suffix split off for drawing, and the scientific form.

#include <gtest/gtest.h>

#include "game/core/numbers/math_vuruz_izad.h"
#include "game/core/numbers/notation.h"

namespace slime {
namespace {

// Lead and suffix joined give back the input in each row, so drawing the two parts loses nothing.
// Text in front of the number stays in the lead. Letters count as a suffix only in some forms:
// "12xyz" stays whole although letters follow its digits, and so do durations such as "04m 59s".
TEST(NotationTest, SplitsTheTrailingSuffixOfAnAmountOnly) {
    struct Case {
        const char* text;
        const char* lead;
        const char* suffix;
    } cases[] = {
        {"1.23ka", "1.23", "ka"}, {"416m", "416", "m"},        {"Unlock 416m", "Unlock 416", "m"},
        {"+12.3k", "+12.3", "k"}, {"999", "999", ""},          {"00h 30m 00s", "00h 30m 00s", ""},
        {"Level", "Level", ""},   {"1.23e15", "1.23", "e15"},  {"", "", ""},
        {"5 min", "5 min", ""},   {"12xyz", "12xyz", ""}, {"04m 59s", "04m 59s", ""},
    };
    for (const Case& c : cases) {
        SuffixSplit s = SplitAmountSuffix(c.text);
        EXPECT_EQ(s.lead, c.lead) << c.text;
        EXPECT_EQ(s.suffix, c.suffix) << c.text;
    }
}

// The point moves to stand after the first digit and the exponent takes up the shift: 12.3m is
// 12.3 x 10^6, so 1.23e7. Thousands keep their letter, and durations pass through unchanged.
TEST(NotationTest, ScientificKeepsTheThreeDigitsShown) {
    struct Case {
        const char* letters;
        const char* scientific;
    } cases[] = {
        {"416m", "4.16e8"},   {"1.23b", "1.23e9"},   {"12.3m", "1.23e7"},     {"1m", "1e6"},
        {"1.5k", "1.5k"},     {"999", "999"},        {"Unlock 416m", "Unlock 4.16e8"},
        {"+2.5t", "+2.5e12"}, {"00h 30m 00s", "00h 30m 00s"}, {"-30 min", "-30 min"},
    };
    for (const Case& c : cases) EXPECT_EQ(LettersToScientific(c.letters), c.scientific) << c.letters;
    // Across the whole table: the exponent is three per suffix.
    auto table = MathVuruzIzad::Suffixes();
    // Index 27 gives 3 x 27 = 81.
    EXPECT_EQ(LettersToScientific("1" + table[27]), "1e81");
    // Index 401 gives 1203, and the two extra digits of 100 raise it to 1205.
    EXPECT_EQ(LettersToScientific("100" + table[401]), "1e1205");
}

}  // namespace
}  // namespace slime
