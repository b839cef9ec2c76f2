#include "game/core/big_integer.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace slime {

namespace {

static_assert(GMP_NAIL_BITS == 0, "the limb readers below assume full limbs");
constexpr int kLimbBits = GMP_NUMB_BITS;

// GMP's own si/ui entry points take a long, which is only 32 bits on some
// platforms; go through the words there.
void SetUInt64(mpz_t target, uint64_t value) {
    if constexpr (sizeof(unsigned long) >= sizeof(uint64_t)) {
        mpz_set_ui(target, static_cast<unsigned long>(value));
    } else {
        mpz_import(target, 1, -1, sizeof(value), 0, 0, &value);
    }
}

void SetInt64(mpz_t target, int64_t value) {
    if constexpr (sizeof(long) >= sizeof(int64_t)) {
        mpz_set_si(target, static_cast<long>(value));
    } else {
        // The magnitude of INT64_MIN does not fit an int64_t, so negate as unsigned.
        const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        SetUInt64(target, magnitude);
        if (value < 0) mpz_neg(target, target);
    }
}

// Bits [low, low + count) of |x|, count <= 64. Reads limbs directly so that a
// conversion needs no temporary allocation.
uint64_t MagnitudeBits(const __mpz_struct* x, size_t low, int count) {
    const size_t limbs = mpz_size(x);
    uint64_t result = 0;
    int filled = 0;
    size_t index = low / kLimbBits;
    int offset = static_cast<int>(low % kLimbBits);
    while (filled < count && index < limbs) {
        const uint64_t limb = static_cast<uint64_t>(mpz_getlimbn(x, static_cast<mp_size_t>(index))) >> offset;
        const int available = kLimbBits - offset;
        result |= limb << filled;  // bits shifted past 64 are ones we do not want anyway
        filled += available;
        offset = 0;
        ++index;
    }
    return count >= 64 ? result : result & ((uint64_t{1} << count) - 1);
}

// |x| rounded to `precision` significant bits, nearest with ties to even:
// returns the mantissa (at most 2^precision, reached only when rounding carries)
// and the power of two it is to be scaled by.
uint64_t RoundMagnitude(const __mpz_struct* x, int precision, int& scale) {
    const size_t bits = mpz_sizeinbase(x, 2);
    if (bits <= static_cast<size_t>(precision)) {
        scale = 0;
        return MagnitudeBits(x, 0, static_cast<int>(bits));
    }
    // Keep one bit more than the precision (the rounding bit); everything
    // below it only matters as "some bit was set" (sticky).
    const size_t low = bits - precision - 1;
    uint64_t top = MagnitudeBits(x, low, precision + 1);
    // The lowest set bit of a two's complement value is that of its magnitude.
    const bool sticky = low > 0 && mpz_scan1(x, 0) < low;
    const bool roundBit = (top & 1) != 0;
    top >>= 1;
    if (roundBit && (sticky || (top & 1) != 0)) ++top;
    scale = static_cast<int>(low + 1);
    return top;
}

}  // namespace

BigInteger::BigInteger() { mpz_init(value_); }

BigInteger::BigInteger(int32_t value) { mpz_init_set_si(value_, value); }

BigInteger BigInteger::FromInt64(int64_t value) {
    BigInteger result;
    SetInt64(result.value_, value);
    return result;
}

BigInteger BigInteger::FromUInt64(uint64_t value) {
    BigInteger result;
    SetUInt64(result.value_, value);
    return result;
}

BigInteger BigInteger::FromDouble(double value) {
    BigInteger result;
    if (!std::isfinite(value)) return result;
    // value = fraction * 2^exponent with 0.5 <= |fraction| < 1, so fraction * 2^53
    // is an integer of at most 53 bits and the whole value is that integer
    // shifted by exponent - 53; a right shift of the magnitude truncates toward zero.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, DBL_MANT_DIG));
    SetUInt64(result.value_, mantissa);
    const int shift = exponent - DBL_MANT_DIG;
    if (shift >= 0) {
        mpz_mul_2exp(result.value_, result.value_, static_cast<mp_bitcnt_t>(shift));
    } else {
        mpz_tdiv_q_2exp(result.value_, result.value_, static_cast<mp_bitcnt_t>(-shift));
    }
    if (value < 0) mpz_neg(result.value_, result.value_);
    return result;
}

BigInteger BigInteger::FromFloat(float value) {
    return FromDouble(static_cast<double>(value));  // widening is exact
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Checked above because mpz_set_str itself would also take blanks and a '+'.
    const std::string terminated(text);
    BigInteger result;
    if (mpz_set_str(result.value_, terminated.c_str(), 10) != 0) return std::nullopt;
    return result;
}

BigInteger::BigInteger(const BigInteger& other) { mpz_init_set(value_, other.value_); }

// A moved-from value is left as 0: it gets a fresh empty mpz_t and swaps.
BigInteger::BigInteger(BigInteger&& other) noexcept {
    mpz_init(value_);
    mpz_swap(value_, other.value_);
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    if (this != &other) mpz_set(value_, other.value_);
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    if (this != &other) {
        mpz_swap(value_, other.value_);
        mpz_set_ui(other.value_, 0);
    }
    return *this;
}

BigInteger::~BigInteger() { mpz_clear(value_); }

std::string BigInteger::ToString() const {
    // mpz_sizeinbase may be one too large; the sign and the terminator need room too.
    std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value_);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

int BigInteger::Sign() const { return mpz_sgn(value_); }

bool BigInteger::FitsInt32() const {
    return mpz_cmp_si(value_, INT32_MIN) >= 0 && mpz_cmp_si(value_, INT32_MAX) <= 0;
}

int32_t BigInteger::ToInt32() const {
    auto low = static_cast<uint32_t>(MagnitudeBits(value_, 0, 32));
    if (Sign() < 0) low = 0u - low;
    return static_cast<int32_t>(low);  // modular since C++20
}

double BigInteger::ToDouble() const {
    if (Sign() == 0) return 0.0;
    int scale = 0;
    const uint64_t mantissa = RoundMagnitude(value_, DBL_MANT_DIG, scale);
    // A rounded value of 2^DBL_MAX_EXP or more is out of range; deciding it here
    // keeps ldexp exact and off errno.
    double magnitude = std::numeric_limits<double>::infinity();
    if (static_cast<int>(std::bit_width(mantissa)) + scale <= DBL_MAX_EXP) magnitude = std::ldexp(static_cast<double>(mantissa), scale);
    return Sign() < 0 ? -magnitude : magnitude;
}

float BigInteger::ToFloat() const {
    if (Sign() == 0) return 0.0f;
    int scale = 0;
    const uint64_t mantissa = RoundMagnitude(value_, FLT_MANT_DIG, scale);
    float magnitude = std::numeric_limits<float>::infinity();
    if (static_cast<int>(std::bit_width(mantissa)) + scale <= FLT_MAX_EXP) magnitude = std::ldexp(static_cast<float>(mantissa), scale);
    return Sign() < 0 ? -magnitude : magnitude;
}

std::vector<uint32_t> BigInteger::MagnitudeWords() const {
    std::vector<uint32_t> words((mpz_sizeinbase(value_, 2) + 31) / 32);
    if (Sign() == 0) return {};
    size_t count = 0;
    mpz_export(words.data(), &count, -1, sizeof(uint32_t), 0, 0, value_);
    words.resize(count);
    return words;
}

BigInteger BigInteger::FromSignAndWords(int sign, std::span<const uint32_t> words) {
    BigInteger result;
    if (words.empty()) return result;
    if constexpr (kLimbBits == 64 && std::endian::native == std::endian::little) {
        // Two words make a limb in memory order, so the words are copied
        // straight into the limbs; mpz_import's general path goes byte by byte
        // and costs a save file's load more than the rest of its amounts.
        const auto limbs = static_cast<mp_size_t>((words.size() + 1) / 2);
        mp_limb_t* out = mpz_limbs_write(result.value_, limbs);
        out[limbs - 1] = 0;  // the high half when the word count is odd
        std::memcpy(out, words.data(), words.size() * sizeof(uint32_t));
        // mpz_limbs_finish drops leading zero limbs itself.
        mpz_limbs_finish(result.value_, sign < 0 ? -limbs : limbs);
    } else {
        mpz_import(result.value_, words.size(), -1, sizeof(uint32_t), 0, 0, words.data());
        if (sign < 0) mpz_neg(result.value_, result.value_);
    }
    return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& rhs) {
    mpz_add(value_, value_, rhs.value_);
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& rhs) {
    mpz_sub(value_, value_, rhs.value_);
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& rhs) {
    mpz_mul(value_, value_, rhs.value_);
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& rhs) {
    // GMP raises a deliberate division-by-zero trap; an amount divided by
    // nothing becomes 0 instead of taking the game down.
    if (rhs.Sign() == 0) {
        mpz_set_ui(value_, 0);
        return *this;
    }
    mpz_tdiv_q(value_, value_, rhs.value_);
    return *this;
}

BigInteger& BigInteger::operator++() {
    mpz_add_ui(value_, value_, 1);
    return *this;
}

BigInteger BigInteger::operator++(int) {
    BigInteger before(*this);
    ++*this;
    return before;
}

BigInteger BigInteger::operator-() const {
    BigInteger result;
    mpz_neg(result.value_, value_);
    return result;
}

int BigInteger::Compare(const BigInteger& rhs) const {
    const int c = mpz_cmp(value_, rhs.value_);
    return (c > 0) - (c < 0);
}

int BigInteger::Compare(int64_t rhs) const {
    int c = 0;
    if constexpr (sizeof(long) >= sizeof(int64_t)) {
        c = mpz_cmp_si(value_, static_cast<long>(rhs));
    } else {
        c = Compare(FromInt64(rhs));
    }
    return (c > 0) - (c < 0);
}

}  // namespace slime
