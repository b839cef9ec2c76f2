#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "game/ui/upgrade/upgrade_math.h"

namespace slime {
namespace {

BigInteger Big(const char* digits) { return *BigInteger::Parse(digits); }
BigInteger TenTo(int e) {
    BigInteger v = 1;
    for (int i = 0; i < e; ++i) v *= 10;
    return v;
}

TEST(UpgradeMath, PercentRuleCompoundsExactlyWithOneDivision) {
    // The default elevator load: one level adds 66, ten levels 1103.
    EXPECT_EQ(PercentCompound(600, 11, 1) - 600, 66);
    EXPECT_EQ(PercentCompound(600, 11, 10), 1703);
    EXPECT_EQ(PercentCompound(600, 11, 0), 600);
    // 10,000 levels stay exact: 20 * 2^10000 / 1^10000 at 100 percent.
    BigInteger twoTo = 1;
    for (int i = 0; i < 10000; ++i) twoTo *= 2;
    EXPECT_EQ(PercentCompound(20, 100, 10000), twoTo * 20);
    // A damaged percent never lowers the figure.
    EXPECT_EQ(PercentCompound(600, -50, 3), 600);
}

TEST(UpgradeMath, FloatRulesStepInSinglePrecisionAndSaturate) {
    // s + s * f, rounded after each operation: the product is not fused into the sum.
    float s = 8.0f, f = 0.0037f;
    float expect = s;
    for (int i = 0; i < 10; ++i) {
        volatile float step = expect * f;
        expect = expect + step;
    }
    EXPECT_EQ(FractionCompound(s, f, 10), expect);
    EXPECT_EQ(FractionCompound(s, f, 0), s);
    EXPECT_EQ(FractionCompound(3e38f, 0.5f, 5), FLT_MAX);
    EXPECT_EQ(FractionCompound(2.0f, -0.5f, 3), 2.0f);  // never lowered
    EXPECT_EQ(GrowthCompound(55.6f, 0.298f, 1), 55.6f * 1.298f);
    EXPECT_EQ(GrowthCompound(3e38f, 0.298f, 40), FLT_MAX);
}

TEST(UpgradeMath, FactorRuleGoesExactBeyondTheFloatRange) {
    // In range: the float steps, back toward zero.
    float a = 3;
    for (int i = 0; i < 5; ++i) a *= 1.096f;
    EXPECT_EQ(FactorCompound(3, 5), BigInteger::FromFloat(a));
    EXPECT_EQ(FactorCompound(3, 0), 3);
    // 10^38 for 100 levels leaves the float range: the exact product of the same float factor.
    BigInteger v = TenTo(38);
    BigInteger grown = FactorCompound(v, 100);
    EXPECT_GT(grown, v * 9000);  // 1.096^100 is about 9,600
    EXPECT_LT(grown, v * 10000);
    FactorIncrease inc = FactorCompoundIncrease(v, 100);
    EXPECT_FALSE(inc.fitsFloat);
    EXPECT_EQ(inc.exact, grown - v);
    EXPECT_EQ(inc.asFloat, FLT_MAX);
    // A figure already past floats still grows.
    BigInteger huge = TenTo(60);
    EXPECT_GT(FactorCompound(huge, 1), huge);
    EXPECT_EQ(FactorCompoundIncrease(3, 1).asFloat, 3 * 1.096f - 3);
}

TEST(UpgradeMath, MilestonesCountedInTheHalfOpenRange) {
    struct Case {
        int level, n, k;
    } cases[] = {{9, 1, 1}, {10, 1, 0}, {45, 10, 1}, {1, 400, 5}, {399, 1, 1}, {400, 10000, 0}, {0, 0, 0}};
    for (auto c : cases) EXPECT_EQ(MilestonesReached(c.level, c.n), c.k) << c.level << "+" << c.n;
}

TEST(UpgradeMath, MaxPricingWorkedExamples) {
    // Terms 120, 144, 172; the next (207) would pass 500.
    LevelsPrice max = PriceMaxLevels(100, 20, 500);
    EXPECT_EQ(max.count, 3);
    EXPECT_EQ(max.total, 436);
    EXPECT_EQ(DiscountedPrice(max.total, 1), 432);
    // Gold exactly equal to a running total buys that level too.
    EXPECT_EQ(PriceMaxLevels(100, 20, 436).count, 3);
    EXPECT_EQ(PriceMaxLevels(100, 20, 435).count, 2);
    // Not even the first term: nothing, for nothing.
    LevelsPrice none = PriceMaxLevels(100, 20, 119);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.total, 0);
    // Prices of nothing or a percent that turns prices down buy nothing.
    EXPECT_EQ(PriceMaxLevels(0, 20, 1000).count, 0);
    EXPECT_EQ(PriceMaxLevels(100, -100, 1000).count, 0);
    // The cap.
    EXPECT_EQ(PriceMaxLevels(20, 20, TenTo(1205)).count, kMaxUpgradeTerms);
    EXPECT_EQ(PriceMaxLevels(20, 0, TenTo(10)).count, kMaxUpgradeTerms);
}

TEST(UpgradeMath, StoredPriceAndDiscount) {
    EXPECT_EQ(NextStoredPrice(100, 20, 1), 220);
    EXPECT_EQ(NextStoredPrice(100, 20, 3), 272);
    EXPECT_EQ(DiscountedPrice(1250, 1), 1238);
    EXPECT_EQ(DiscountedPrice(1250, 20.9f), 1250 - 12 * 20);
    // A factor outside 0 ... 100 from a save is held to it.
    EXPECT_EQ(DiscountedPrice(1250, 250), 50);
    EXPECT_EQ(DiscountedPrice(1250, -3), 1250);
    EXPECT_EQ(DiscountedPrice(1250, NAN), 1250);
    EXPECT_EQ(PriceFixedLevels(100, 20, 3), 436);
    EXPECT_EQ(PriceFixedLevels(13, 20, 1), 15);
}

// The fast pricing against the term-by-term loop on random cases, with the
// shipped guard and with so few guard bits that many floors are in doubt.
TEST(UpgradeMath, FastPricingMatchesTheNaiveLoopOnRandomCases) {
    std::mt19937_64 random(20261224);
    auto digits = [&](int n) {
        std::string s(1, char('1' + random() % 9));
        for (int i = 1; i < n; ++i) s += char('0' + random() % 10);
        return Big(s.c_str());
    };
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        BigInteger price = digits(1 + int(random() % 30));
        int64_t percent = int64_t(random() % 6 == 0 ? random() % 400 : random() % 40);
        int goldDigits = price.ToString().size() + int(random() % 120);
        BigInteger gold = digits(goldDigits);
        int32_t cap = i % 10 == 0 ? kMaxUpgradeTerms : 1 + int32_t(random() % 3000);
        LevelsPrice naive = PriceMaxLevelsNaive(price, percent, gold, cap);
        for (int guard : {128, 8, 3}) {
            LevelsPrice fast = PriceLevelsWithGuard(price, percent, &gold, cap, guard);
            ASSERT_EQ(fast.count, naive.count) << price << " " << percent << " " << gold << " guard " << guard;
            ASSERT_EQ(fast.total, naive.total) << price << " " << percent << " " << gold << " guard " << guard;
        }
        int32_t n = 1 + int32_t(random() % 60);
        ASSERT_EQ(PriceFixedLevels(price, percent, n), PriceFixedLevelsNaive(price, percent, n));
        ++checked;
    }
    // The benchmark's case, at the cap.
    BigInteger gold = TenTo(1205);
    LevelsPrice naive = PriceMaxLevelsNaive(20, 20, gold);
    LevelsPrice fast = PriceMaxLevels(20, 20, gold);
    EXPECT_EQ(fast.count, naive.count);
    EXPECT_EQ(fast.total, naive.total);
    EXPECT_EQ(checked, 300);
}

}  // namespace
}  // namespace slime
