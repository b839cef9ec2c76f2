/*
 * Computes how figures grow over several levels and what those levels cost. BigInteger figures
 * pass into GMP integers, are multiplied out in full and divided once, then return through ToBig;
 * float figures are stepped one level at a time and held between their starting value and FLT_MAX.
 * Prices are sums of separately floored terms, which PriceLevelsWithGuard carries in fixed point
 * and recomputes exactly when rounding could change a floor. The naive versions compute each term
 * from full powers, so they give a yardstick for the fast one.
 */
#include "game/ui/upgrade/upgrade_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

#include <gmp.h>

namespace slime {

namespace {

// A GMP integer that frees itself.
struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    explicit Mpz(const BigInteger& b) { mpz_init_set(v, b.Raw()); }
    ~Mpz() { mpz_clear(v); }
    // A bitwise copy would share the limbs, and both destructors would then free them.
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    // Lets an Mpz be passed straight to GMP calls, as a result here and as a read-only operand
    // below.
    operator mpz_ptr() { return v; }              // NOLINT
    operator mpz_srcptr() const { return v; }     // NOLINT
};

BigInteger ToBig(mpz_srcptr value) {
    if (mpz_fits_slong_p(value)) return BigInteger::FromInt64(mpz_get_si(value));
    size_t count = 0;
    // Rounds the bit count up to whole words: 70 bits need (70 + 31) / 32 = 3. Zero never gets
    // here, since it fits a long.
    std::vector<uint32_t> words((mpz_sizeinbase(value, 2) + 31) / 32);
    mpz_export(words.data(), &count, -1, sizeof(uint32_t), 0, 0, value);
    words.resize(count);
    // mpz_export writes only the magnitude, lowest word first, so the sign has to be passed
    // separately.
    return BigInteger::FromSignAndWords(mpz_sgn(value), words);
}

float Saturate(float value, float floor) {
    // NaN must be caught first, because the comparisons below would be false for it.
    if (std::isnan(value)) return floor;
    if (value > FLT_MAX) value = FLT_MAX;
    return std::max(value, floor);
}

}  // namespace

// The starting level is left out and the final one counts: level 10 plus 40 reaches 50 and gives
// 1, without counting 10 again.
int32_t MilestonesReached(int64_t level, int64_t n) {
    int32_t k = 0;
    for (int32_t m : UpgradeMilestones())
        if (level < m && m <= level + n) ++k;
    return k;
}

BigInteger PercentCompound(const BigInteger& v, const BigInteger& p, int32_t n) {
    if (n <= 0) return v;
    Mpz base(p), num(v), den;
    mpz_add_ui(base, base, 100);
    Mpz power;
    mpz_pow_ui(power, base, static_cast<unsigned long>(n));
    mpz_mul(num, num, power);
    mpz_ui_pow_ui(den, 100, static_cast<unsigned long>(n));
    // A single division at the end loses less than one unit: 15 at 10 percent for 2 levels is
    // 181500 / 10000 = 18, while flooring after each level would give 16 and then 17.
    mpz_tdiv_q(num, num, den);
    BigInteger result = ToBig(num);
    // A negative percentage would shrink the figure, so the old value is kept instead.
    return result < v ? v : result;
}

float FractionCompound(float s, float f, int32_t n) {
    if (std::isnan(s)) return s;  // nothing to raise; the upgrade writes no new NaN
    float a = std::min(s, FLT_MAX);
    for (int32_t i = 0; i < n && a < FLT_MAX; ++i) {
        // The step is rounded on its own before it is added. Folding this into a * (1 + f) would
        // round differently and could change saved figures.
        float step = a * f;
        a = a + step;
        // Written as a negation so that NaN is caught as well as infinity. FLT_MAX then ends the
        // loop.
        if (!(a < FLT_MAX)) a = Saturate(a, s);
    }
    return Saturate(a, std::min(s, FLT_MAX));
}

float GrowthCompound(float s, float g, int32_t n) {
    if (std::isnan(s)) return s;
    float a = std::min(s, FLT_MAX);
    // The factor is rounded once and reused, so each level costs one rounding: 100 with g = 0.5
    // goes to 150 and then 225.
    const float factor = g + 1;
    for (int32_t i = 0; i < n && a < FLT_MAX; ++i) {
        a = a * factor;
        if (!(a < FLT_MAX)) a = Saturate(a, s);
    }
    return Saturate(a, std::min(s, FLT_MAX));
}

namespace {
constexpr float kIncomeFactor = 1.096f;

// The float 1.096f is m / 2^23 exactly.
unsigned long IncomeFactorMantissa() { return static_cast<unsigned long>(std::ldexp(kIncomeFactor, 23)); }

BigInteger FactorCompoundExact(const BigInteger& v, int32_t n) {
    Mpz num(v), power;
    mpz_ui_pow_ui(power, IncomeFactorMantissa(), static_cast<unsigned long>(n));
    mpz_mul(num, num, power);
    // Dividing by 2^(23n) is a shift, which drops the fraction toward zero as the float path does.
    mpz_tdiv_q_2exp(num, num, 23ul * static_cast<unsigned long>(n));
    return ToBig(num);
}

// The float steps; infinity when they leave the float range.
float FactorCompoundFloat(float a, int32_t n) {
    for (int32_t i = 0; i < n && std::isfinite(a); ++i) a *= kIncomeFactor;
    return a;
}
}  // namespace

BigInteger FactorCompound(const BigInteger& v, int32_t n) {
    if (n <= 0) return v;
    float a = FactorCompoundFloat(v.ToFloat(), n);
    // The fraction is dropped only after the last level: 5 becomes 5.48 and stays 5 for one level,
    // but two at once reach 6.006 and give 6. Buying them one by one would therefore stay at 5.
    BigInteger result = std::isfinite(a) ? BigInteger::FromFloat(a) : FactorCompoundExact(v, n);
    return result < v ? v : result;
}

FactorIncrease FactorCompoundIncrease(const BigInteger& v, int32_t n) {
    FactorIncrease out;
    if (n <= 0) return out;
    float from = v.ToFloat();
    float a = FactorCompoundFloat(from, n);
    out.exact = FactorCompound(v, n) - v;
    if (std::isfinite(a) && std::isfinite(from)) {
        // This difference keeps the fraction that `exact` has lost: for 5 and one level it is
        // about 0.48, while `exact` is 0.
        out.asFloat = std::max(0.f, a - from);
    } else {
        out.fitsFloat = false;
        float f = out.exact.ToFloat();
        out.asFloat = std::isfinite(f) ? f : FLT_MAX;
    }
    return out;
}

// ---- prices -----------------------------------------------------------------

LevelsPrice PriceMaxLevelsNaive(const BigInteger& price, int64_t percent, const BigInteger& gold, int32_t maxTerms) {
    LevelsPrice out;
    Mpz p(price), g(gold), num(price), den, term, total;
    mpz_set_ui(den, 1);
    const long b = static_cast<long>(100 + percent);
    for (int32_t k = 1; k <= maxTerms; ++k) {
        mpz_mul_si(num, num, b);
        mpz_mul_ui(den, den, 100);
        // Numerator and denominator keep their full powers, so one term's floor does not affect
        // the next. The first term is already raised: a price of 100 at 10 percent starts at 110.
        mpz_tdiv_q(term, num, den);
        mpz_add(total, total, term);
        // Spending the gold to the last unit is allowed: with terms 110 and 121, gold of 231 buys
        // two levels and 230 only one.
        if (mpz_cmp(total, g) > 0) {
            mpz_sub(total, total, term);
            break;
        }
        ++out.count;
    }
    out.total = ToBig(total);
    return out;
}

BigInteger PriceFixedLevelsNaive(const BigInteger& price, int64_t percent, int32_t n) {
    Mpz num(price), den, term, total;
    mpz_set_ui(den, 1);
    const long b = static_cast<long>(100 + percent);
    for (int32_t k = 1; k <= n; ++k) {
        mpz_mul_si(num, num, b);
        mpz_mul_ui(den, den, 100);
        mpz_tdiv_q(term, num, den);
        mpz_add(total, total, term);
    }
    return ToBig(total);
}

namespace {

// The low `bits` bits of x (bits <= 128) as a fraction of 2^bits, from the top
// 64 of them: enough to see whether a floor is in doubt.
double LowFraction(mpz_srcptr x, int bits, unsigned __int128& low) {
    const mp_limb_t* d = mpz_limbs_read(x);
    size_t n = mpz_size(x);
    unsigned __int128 v = n > 0 ? d[0] : 0;
    if (bits > 64 && n > 1) v |= static_cast<unsigned __int128>(d[1]) << 64;
    // A shift by the full 128 bits would be undefined, so that width skips the mask.
    if (bits < 128) v &= (static_cast<unsigned __int128>(1) << bits) - 1;
    low = v;
    return std::ldexp(static_cast<double>(v), -bits);
}

}  // namespace

LevelsPrice PriceLevelsWithGuard(const BigInteger& price, int64_t percent, const BigInteger* gold, int32_t maxTerms,
                                 int guardBits) {
    LevelsPrice out;
    const int64_t b = 100 + percent;
    // A price of nothing, or a percent that makes prices fall or flip sign, buys nothing.
    if (price.Sign() <= 0 || b <= 0 || maxTerms <= 0) return out;
    // A null gold means no limit. With negative gold even an empty purchase would be over, so
    // nothing is counted.
    if (gold && gold->Sign() < 0) return out;
    // The low bits are kept in a 128-bit integer, which sets the upper bound.
    const int F = std::clamp(guardBits, 1, 128);
    // Reducing the ratio keeps the factors small: 115/100 becomes 23/20. At 200/100 it becomes
    // 2/1, and with no division no error arises.
    const int64_t g = std::gcd(b, int64_t{100});
    const unsigned long a = static_cast<unsigned long>(b / g), c = static_cast<unsigned long>(100 / g);

    // X carries the k-th term times 2^F, never above its true value and at
    // most `deficit` units below it. S sums the X, phi their low F bits, so the
    // sum of the floors is (S - phi) / 2^F exactly.
    Mpz P(price), X, S, powA, powC, G2, Ghi, T;
    mpz_mul_2exp(X, P, static_cast<unsigned long>(F));
    double deficit = 0;
    // The error may grow to this bound before a term is recomputed: 2^88 units with 128 guard
    // bits, 16 units with 8.
    const double resyncAt = std::ldexp(1.0, F - std::min(40, F / 2));
    // Allows for the rounding of the fraction to a double, which could hide a doubtful floor.
    const double doubtMargin = std::ldexp(1.0, -50);
    unsigned __int128 phiLow = 0, low = 0;
    // Up to 10000 fractions of 128 bits do not fit in 128 bits, so carries are counted here.
    uint64_t phiHigh = 0;
    if (gold) {
        mpz_mul_2exp(G2, Mpz(*gold), static_cast<unsigned long>(F));
        // phi < maxTerms * 2^F < 2^(F + 15): a sum further above gold * 2^F is over for sure.
        mpz_set_ui(Ghi, 1);
        // The 15 spare bits cover 32768 terms. Raising kMaxUpgradeTerms beyond that would make the
        // quick test reject affordable levels.
        mpz_mul_2exp(Ghi, Ghi, static_cast<unsigned long>(F + 15));
        mpz_add(Ghi, Ghi, G2);
    }
    auto exactTerm = [&](int32_t k) {
        mpz_ui_pow_ui(powA, a, static_cast<unsigned long>(k));
        mpz_ui_pow_ui(powC, c, static_cast<unsigned long>(k));
        mpz_mul(X, P, powA);
        mpz_mul_2exp(X, X, static_cast<unsigned long>(F));
        // Dividing once after the full product leaves X less than one unit low, which is why the
        // deficit returns to 1.
        mpz_fdiv_q(X, X, powC);
        deficit = 1;
    };
    auto phiAdd = [&](unsigned __int128 v) {
        unsigned __int128 before = phiLow;
        phiLow += v;
        if (phiLow < before) ++phiHigh;
    };
    auto sumMinusPhi = [&](mpz_ptr into) {
        mpz_set(into, S);
        Mpz phi;
        mpz_set_ui(phi, phiHigh);
        mpz_mul_2exp(phi, phi, 64);
        mpz_add_ui(phi, phi, static_cast<unsigned long>(phiLow >> 64));
        mpz_mul_2exp(phi, phi, 64);
        mpz_add_ui(phi, phi, static_cast<unsigned long>(phiLow));
        mpz_sub(into, into, phi);
    };

    // The cap holds even for a larger maxTerms, because the bound on phi depends on it.
    for (int32_t k = 1; k <= std::min(maxTerms, kMaxUpgradeTerms); ++k) {
        if (a != 1) mpz_mul_ui(X, X, a);
        if (c != 1) {
            mpz_fdiv_q_ui(X, X, c);
            // The old error grows with the term, and the floor just taken adds less than one unit.
            deficit = deficit * double(a) / double(c) + 1;
        }
        if (deficit >= resyncAt) exactTerm(k);
        double frac = LowFraction(X, F, low);
        // The floor could be one too low only when the true value may reach the next whole number.
        if (deficit > 0 && frac >= 1 - std::ldexp(deficit, -F) - doubtMargin) {
            exactTerm(k);
            LowFraction(X, F, low);
        }
        mpz_add(S, S, X);
        const unsigned __int128 phiLowBefore = phiLow;
        const uint64_t phiHighBefore = phiHigh;
        phiAdd(low);
        // S is at least the true sum, so S within the gold settles the matter cheaply. Above Ghi
        // the purchase is surely over; only between the two is phi subtracted.
        if (gold && mpz_cmp(S, G2) > 0) {
            bool over = mpz_cmp(S, Ghi) > 0;
            if (!over) {
                sumMinusPhi(T);
                over = mpz_cmp(T, G2) > 0;
            }
            if (over) {
                // The term is taken back out.
                mpz_sub(S, S, X);
                phiLow = phiLowBefore;
                phiHigh = phiHighBefore;
                break;
            }
        }
        ++out.count;
    }
    sumMinusPhi(T);
    // S minus phi is a multiple of 2^F, so the shift loses nothing.
    mpz_tdiv_q_2exp(T, T, static_cast<unsigned long>(F));
    out.total = ToBig(T);
    return out;
}

LevelsPrice PriceMaxLevels(const BigInteger& price, int64_t percent, const BigInteger& gold, int32_t maxTerms) {
    return PriceLevelsWithGuard(price, percent, &gold, maxTerms, 128);
}

BigInteger PriceFixedLevels(const BigInteger& price, int64_t percent, int32_t n) {
    // Without gold the loop stops only at the term limit, and the count is not needed.
    return PriceLevelsWithGuard(price, percent, nullptr, n, 128).total;
}

BigInteger NextStoredPrice(const BigInteger& price, int64_t percent, int32_t n) {
    if (n <= 0) return price;
    Mpz num(price), power, den;
    Mpz base;
    mpz_set_si(base, static_cast<long>(100 + percent));
    mpz_pow_ui(power, base, static_cast<unsigned long>(n));
    mpz_mul(num, num, power);
    mpz_ui_pow_ui(den, 100, static_cast<unsigned long>(n));
    mpz_tdiv_q(num, num, den);
    // The compounded price is added to the old one: 100 at 10 percent for 2 levels stores 100 +
    // 121 = 221.
    mpz_add(num, num, Mpz(price));
    return ToBig(num);
}

BigInteger DiscountedPrice(const BigInteger& price, float factor) {
    float whole = std::isnan(factor) ? 0.f : std::clamp(std::trunc(factor), 0.f, 100.f);
    // The division comes first, so a price of 1250 with factor 15 drops by 12 * 15 = 180 to 1070,
    // and a price below 100 is not reduced.
    return price - (price / 100) * BigInteger(static_cast<int32_t>(whole));
}

}  // namespace slime
