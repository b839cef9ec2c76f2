#pragma once
// The arithmetic of upgrades: how figures compound over n levels, what n
// levels cost, and the manager discount. Everything here is exact where the
// figure is a BigInteger; float figures are stepped in single precision, one
// rounding per operation (the build forbids fused multiply-add), and saturate
// at the largest finite float. No step ever lowers a figure, and no infinity
// or NaN comes out.

#include <cstdint>
#include <vector>

#include "game/core/numbers/big_integer.h"

namespace slime {

// The milestone levels: reaching one adds a worker, a walking speed step or a transporter.
inline const std::vector<int32_t>& UpgradeMilestones() {
    static const std::vector<int32_t> levels{10, 50, 100, 200, 400};
    return levels;
}
// The number of milestones M with level < M <= level + n.
int32_t MilestonesReached(int64_t level, int64_t n);

// v * (100 + p)^n / 100^n, one division at the end; never below v.
BigInteger PercentCompound(const BigInteger& v, const BigInteger& p, int32_t n);
// s := s + s * f, n times, in single precision; never below s, never above the largest float.
float FractionCompound(float s, float f, int32_t n);
// s := s * (g + 1), n times, in single precision; same bounds.
float GrowthCompound(float s, float g, int32_t n);
// The farm income rule: v as a float times 1.096f, n times, back to an integer
// toward zero. When the float leaves its range the same product is taken
// exactly (v * m^n / 2^(23 n), where m / 2^23 is the float 1.096f), so no
// figure is ever lost; never below v.
BigInteger FactorCompound(const BigInteger& v, int32_t n);
// The increase that FactorCompound brings, as the float the row shows
// (saturated), and whether it fits a float at all.
struct FactorIncrease {
    float asFloat = 0;
    BigInteger exact;  // FactorCompound(v, n) - v
    bool fitsFloat = true;
};
FactorIncrease FactorCompoundIncrease(const BigInteger& v, int32_t n);

// What buying levels costs. The k-th level from now costs floor(P * b^k / 100^k)
// with b = 100 + p; a purchase of n levels costs the sum of its n terms.
struct LevelsPrice {
    int32_t count = 0;
    BigInteger total;
};
inline constexpr int32_t kMaxUpgradeTerms = 10000;
// As many levels as `gold` pays for (the running total never above it), at
// most `maxTerms`. Exact, and fast: the terms are carried in fixed point with
// guard bits and only a floor in doubt is worked out exactly.
LevelsPrice PriceMaxLevels(const BigInteger& price, int64_t percent, const BigInteger& gold,
                           int32_t maxTerms = kMaxUpgradeTerms);
// The sum of the first n terms.
BigInteger PriceFixedLevels(const BigInteger& price, int64_t percent, int32_t n);
// The same two, term by term with exact powers: the reference for tests and benchmarks.
LevelsPrice PriceMaxLevelsNaive(const BigInteger& price, int64_t percent, const BigInteger& gold,
                                int32_t maxTerms = kMaxUpgradeTerms);
BigInteger PriceFixedLevelsNaive(const BigInteger& price, int64_t percent, int32_t n);
// The fast method with a chosen number of guard bits (few bits put many floors in doubt: tests).
LevelsPrice PriceLevelsWithGuard(const BigInteger& price, int64_t percent, const BigInteger* gold, int32_t maxTerms,
                                 int guardBits);

// The stored price after buying n levels: P + P * b^n / 100^n.
BigInteger NextStoredPrice(const BigInteger& price, int64_t percent, int32_t n);
// The price after the manager discount: T - (T / 100) * factor, the factor
// truncated to a whole number and held to 0 ... 100 (1 when no price manager runs).
BigInteger DiscountedPrice(const BigInteger& price, float factor);

}  // namespace slime
