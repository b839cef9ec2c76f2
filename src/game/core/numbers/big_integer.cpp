#include "game/core/numbers/big_integer.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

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


// 2^63, the magnitude of INT64_MIN.
constexpr uint64_t kInt64MinMagnitude = uint64_t{1} << 63;

uint64_t Magnitude(int64_t value) { return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value); }

// A read-only mpz_t over an int64's magnitude in local limbs: lets an inline
// value meet a GMP one without an allocation.
class InlineView {
public:
    explicit InlineView(int64_t value) {
        uint64_t magnitude = Magnitude(value);
        for (mp_limb_t& limb : limbs_) {
            limb = static_cast<mp_limb_t>(magnitude);
            magnitude = kLimbBits >= 64 ? 0 : magnitude >> (kLimbBits % 64);
        }
        const auto size = static_cast<mp_size_t>(kLimbs);  // mpz_roinit_n drops the zero limbs
        mpz_roinit_n(view_, limbs_, value < 0 ? -size : size);
    }
    InlineView(const InlineView&) = delete;
    InlineView& operator=(const InlineView&) = delete;
    const __mpz_struct* get() const { return view_; }

private:
    static constexpr size_t kLimbs = kLimbBits >= 64 ? 1 : 64 / kLimbBits;
    mp_limb_t limbs_[kLimbs];
    mpz_t view_;
};

// An mpz_t value that fits an int64, as one; GMP's own si readers take a long.
bool MpzFitsInt64(const __mpz_struct* x) {
    if (mpz_size(x) > 64 / kLimbBits + (64 % kLimbBits != 0)) return false;
    if (mpz_sizeinbase(x, 2) < 64) return true;
    // 64 bits: only -2^63 fits.
    return mpz_sgn(x) < 0 && mpz_sizeinbase(x, 2) == 64 && mpz_scan1(x, 0) == 63;
}

int64_t GetInt64(const __mpz_struct* x) {
    const uint64_t magnitude = MagnitudeBits(x, 0, 64);
    return static_cast<int64_t>(mpz_sgn(x) < 0 ? 0 - magnitude : magnitude);  // modular since C++20
}

}  // namespace

void BigInteger::EnsureMpz() const {
    if (mpzReady_) return;
    mpz_init(mpz_);
    mpzReady_ = true;
}

void BigInteger::Normalize() {
    if (big_ && MpzFitsInt64(mpz_)) {
        small_ = GetInt64(mpz_);
        big_ = false;
        cacheFresh_ = true;  // mpz_ still holds the value
    }
}

template <class Op>
void BigInteger::ApplyInGmp(const BigInteger& rhs, Op op) {
    // The views are built before mpz_ is written, so rhs may be *this.
    const InlineView lhsView(small_);
    const InlineView rhsView(rhs.small_);
    const __mpz_struct* lhsValue = big_ ? mpz_ : lhsView.get();
    const __mpz_struct* rhsValue = rhs.big_ ? rhs.mpz_ : rhsView.get();
    EnsureMpz();
    op(mpz_, lhsValue, rhsValue);
    big_ = true;
    cacheFresh_ = false;
    Normalize();
}

const __mpz_struct* BigInteger::Raw() const {
    if (big_) return mpz_;
    EnsureMpz();
    if (!cacheFresh_) {
        SetInt64(mpz_, small_);
        cacheFresh_ = true;
    }
    return mpz_;
}

BigInteger BigInteger::FromInt64(int64_t value) {
    BigInteger result;
    result.small_ = value;
    return result;
}

BigInteger BigInteger::FromUInt64(uint64_t value) {
    BigInteger result;
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        result.small_ = static_cast<int64_t>(value);
        return result;
    }
    result.EnsureMpz();
    SetUInt64(result.mpz_, value);
    result.big_ = true;
    return result;
}

BigInteger BigInteger::FromDouble(double value) {
    BigInteger result;
    if (!std::isfinite(value)) return result;
    // Inside (-2^63, 2^63) the cast truncates toward zero exactly.
    if (std::fabs(value) < 0x1p63) {
        result.small_ = static_cast<int64_t>(value);
        return result;
    }
    // value = fraction * 2^exponent with 0.5 <= |fraction| < 1, so fraction * 2^53
    // is an integer of at most 53 bits and the whole value is that integer
    // shifted by exponent - 53; a right shift of the magnitude truncates toward zero.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, DBL_MANT_DIG));
    result.EnsureMpz();
    SetUInt64(result.mpz_, mantissa);
    const int shift = exponent - DBL_MANT_DIG;
    if (shift >= 0) {
        mpz_mul_2exp(result.mpz_, result.mpz_, static_cast<mp_bitcnt_t>(shift));
    } else {
        mpz_tdiv_q_2exp(result.mpz_, result.mpz_, static_cast<mp_bitcnt_t>(-shift));
    }
    if (value < 0) mpz_neg(result.mpz_, result.mpz_);
    result.big_ = true;
    result.Normalize();  // -2^63 fits
    return result;
}

BigInteger BigInteger::FromFloat(float value) {
    return FromDouble(static_cast<double>(value));  // widening is exact
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    BigInteger result;
    // Eighteen digits stay below 10^18 < 2^63, so they cannot overflow.
    if (digits.size() <= 18) {
        int64_t value = 0;
        for (const char c : digits) value = value * 10 + (c - '0');
        result.small_ = negative ? -value : value;
        return result;
    }
    // Checked above because mpz_set_str itself would also take blanks and a '+'.
    const std::string terminated(text);
    result.EnsureMpz();
    if (mpz_set_str(result.mpz_, terminated.c_str(), 10) != 0) return std::nullopt;
    result.big_ = true;
    result.Normalize();
    return result;
}

BigInteger::BigInteger(const BigInteger& other) : small_(other.small_), big_(other.big_) {
    if (big_) {
        mpz_init_set(mpz_, other.mpz_);
        mpzReady_ = true;
    }
}

// A moved-from value is left as 0; its mpz_t, if any, comes along.
BigInteger::BigInteger(BigInteger&& other) noexcept
    : small_(other.small_), big_(other.big_), mpzReady_(other.mpzReady_), cacheFresh_(other.cacheFresh_) {
    if (mpzReady_) {
        // An mpz_t is a handle to its limbs: moving the handle moves the value,
        // as mpz_swap does.
        std::memcpy(mpz_, other.mpz_, sizeof(mpz_t));
        other.mpzReady_ = false;
    }
    other.SetInline(0);
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    if (this == &other) return *this;
    if (!other.big_) {
        SetInline(other.small_);
        return *this;
    }
    EnsureMpz();
    mpz_set(mpz_, other.mpz_);
    big_ = true;
    cacheFresh_ = false;
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    if (this == &other) return *this;
    if (!other.big_) {
        SetInline(other.small_);  // nothing to take; our own limbs stay for later
    } else {
        // Trade handles: the old limbs, if any, go to `other`, which frees them.
        std::swap(mpzReady_, other.mpzReady_);
        std::swap(mpz_, other.mpz_);
        small_ = other.small_;
        big_ = true;
        cacheFresh_ = false;
    }
    other.SetInline(0);
    return *this;
}

std::string BigInteger::ToString() const {
    if (!big_) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, small_).ptr;
        return std::string(buffer, end);
    }
    // mpz_sizeinbase may be one too large; the sign and the terminator need room too.
    std::string text(mpz_sizeinbase(mpz_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, mpz_);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

int BigInteger::Sign() const {
    if (big_) return mpz_sgn(mpz_);
    return (small_ > 0) - (small_ < 0);
}

int64_t BigInteger::BigToInt64() const { return GetInt64(mpz_); }

namespace {

// Up to 2^53 every integer is a double, and the cast is exact.
constexpr uint64_t kExactInDouble = uint64_t{1} << DBL_MANT_DIG;

}  // namespace

double BigInteger::ToDouble() const {
    if (!big_ && Magnitude(small_) <= kExactInDouble) return static_cast<double>(small_);
    const InlineView view(small_);
    const __mpz_struct* x = big_ ? mpz_ : view.get();
    int scale = 0;
    const uint64_t mantissa = RoundMagnitude(x, DBL_MANT_DIG, scale);
    // A rounded value of 2^DBL_MAX_EXP or more is out of range; deciding it here
    // keeps ldexp exact and off errno.
    double magnitude = std::numeric_limits<double>::infinity();
    if (static_cast<int>(std::bit_width(mantissa)) + scale <= DBL_MAX_EXP) magnitude = std::ldexp(static_cast<double>(mantissa), scale);
    return Sign() < 0 ? -magnitude : magnitude;
}

float BigInteger::ToFloat() const {
    // Exact as a double, so the one rounding is the one to float.
    if (!big_ && Magnitude(small_) <= kExactInDouble) return static_cast<float>(static_cast<double>(small_));
    const InlineView view(small_);
    const __mpz_struct* x = big_ ? mpz_ : view.get();
    int scale = 0;
    const uint64_t mantissa = RoundMagnitude(x, FLT_MANT_DIG, scale);
    float magnitude = std::numeric_limits<float>::infinity();
    if (static_cast<int>(std::bit_width(mantissa)) + scale <= FLT_MAX_EXP) magnitude = std::ldexp(static_cast<float>(mantissa), scale);
    return Sign() < 0 ? -magnitude : magnitude;
}

size_t BigInteger::MagnitudeWordCount() const {
    if (big_) {
        // A GMP value has a non-zero top limb; counting from it is cheaper than mpz_sizeinbase.
        const size_t limbs = mpz_size(mpz_);
        const auto top = static_cast<uint64_t>(mpz_getlimbn(mpz_, static_cast<mp_size_t>(limbs - 1)));
        return ((limbs - 1) * kLimbBits + static_cast<size_t>(std::bit_width(top)) + 31) / 32;
    }
    const uint64_t magnitude = Magnitude(small_);
    return (static_cast<size_t>(std::bit_width(magnitude)) + 31) / 32;
}

void BigInteger::CopyMagnitudeBytes(uint8_t* out) const {
    if (big_) {
        if constexpr (kLimbBits == 64 && std::endian::native == std::endian::little) {
            // The limbs in memory are already the words in order: copy them,
            // where mpz_export goes byte by byte and costs a save more than its records.
            std::memcpy(out, mpz_limbs_read(mpz_), 4 * MagnitudeWordCount());
        } else {
            size_t written = 0;
            mpz_export(out, &written, -1, sizeof(uint32_t), -1, 0, mpz_);
        }
        return;
    }
    uint64_t magnitude = Magnitude(small_);
    for (size_t i = 0, bytes = 4 * MagnitudeWordCount(); i < bytes; ++i, magnitude >>= 8) out[i] = static_cast<uint8_t>(magnitude);
}

std::vector<uint32_t> BigInteger::MagnitudeWords() const {
    if (!big_) {
        const uint64_t magnitude = Magnitude(small_);
        std::vector<uint32_t> words;
        if (magnitude != 0) words.push_back(static_cast<uint32_t>(magnitude));
        if (magnitude >> 32 != 0) words.push_back(static_cast<uint32_t>(magnitude >> 32));
        return words;
    }
    std::vector<uint32_t> words((mpz_sizeinbase(mpz_, 2) + 31) / 32);
    size_t count = 0;
    mpz_export(words.data(), &count, -1, sizeof(uint32_t), 0, 0, mpz_);
    words.resize(count);
    return words;
}

BigInteger BigInteger::FromSignAndWords(int sign, std::span<const uint32_t> words) {
    BigInteger result;
    while (!words.empty() && words.back() == 0) words = words.first(words.size() - 1);
    if (words.empty()) return result;
    if (words.size() <= 2) {
        const uint64_t magnitude = words[0] | (words.size() == 2 ? uint64_t{words[1]} << 32 : 0);
        if (magnitude < kInt64MinMagnitude || (sign < 0 && magnitude == kInt64MinMagnitude)) {
            result.small_ = static_cast<int64_t>(sign < 0 ? 0 - magnitude : magnitude);  // modular since C++20
            return result;
        }
    }
    result.EnsureMpz();
    if constexpr (kLimbBits == 64 && std::endian::native == std::endian::little) {
        // Two words make a limb in memory order, so the words are copied
        // straight into the limbs; mpz_import's general path goes byte by byte
        // and costs a save file's load more than the rest of its amounts.
        const auto limbs = static_cast<mp_size_t>((words.size() + 1) / 2);
        mp_limb_t* out = mpz_limbs_write(result.mpz_, limbs);
        out[limbs - 1] = 0;  // the high half when the word count is odd
        std::memcpy(out, words.data(), words.size() * sizeof(uint32_t));
        mpz_limbs_finish(result.mpz_, sign < 0 ? -limbs : limbs);
    } else {
        mpz_import(result.mpz_, words.size(), -1, sizeof(uint32_t), 0, 0, words.data());
        if (sign < 0) mpz_neg(result.mpz_, result.mpz_);
    }
    result.big_ = true;
    result.Normalize();
    return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& rhs) {
    int64_t sum = 0;
    if (!big_ && !rhs.big_ && !__builtin_add_overflow(small_, rhs.small_, &sum)) {
        SetInline(sum);
        return *this;
    }
    ApplyInGmp(rhs, [](mpz_ptr out, mpz_srcptr a, mpz_srcptr b) { mpz_add(out, a, b); });
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& rhs) {
    int64_t difference = 0;
    if (!big_ && !rhs.big_ && !__builtin_sub_overflow(small_, rhs.small_, &difference)) {
        SetInline(difference);
        return *this;
    }
    ApplyInGmp(rhs, [](mpz_ptr out, mpz_srcptr a, mpz_srcptr b) { mpz_sub(out, a, b); });
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& rhs) {
    int64_t product = 0;
    if (!big_ && !rhs.big_ && !__builtin_mul_overflow(small_, rhs.small_, &product)) {
        SetInline(product);
        return *this;
    }
    ApplyInGmp(rhs, [](mpz_ptr out, mpz_srcptr a, mpz_srcptr b) { mpz_mul(out, a, b); });
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& rhs) {
    // GMP raises a deliberate division-by-zero trap; an amount divided by
    // nothing becomes 0 instead of taking the game down.
    if (rhs.Sign() == 0) {
        SetInline(0);
        return *this;
    }
    // INT64_MIN / -1 is 2^63, which only GMP holds.
    if (!big_ && !rhs.big_ && !(small_ == std::numeric_limits<int64_t>::min() && rhs.small_ == -1)) {
        SetInline(small_ / rhs.small_);  // C++ truncates toward zero, as mpz_tdiv_q
        return *this;
    }
    ApplyInGmp(rhs, [](mpz_ptr out, mpz_srcptr a, mpz_srcptr b) { mpz_tdiv_q(out, a, b); });
    return *this;
}

BigInteger& BigInteger::operator++() { return *this += BigInteger(1); }

BigInteger BigInteger::operator++(int) {
    BigInteger before(*this);
    ++*this;
    return before;
}

BigInteger BigInteger::operator-() const {
    BigInteger result;
    if (!big_ && small_ != std::numeric_limits<int64_t>::min()) {
        result.small_ = -small_;
        return result;
    }
    result.ApplyInGmp(*this, [](mpz_ptr out, mpz_srcptr, mpz_srcptr b) { mpz_neg(out, b); });
    return result;
}

int BigInteger::Compare(const BigInteger& rhs) const {
    if (!big_ && !rhs.big_) return (small_ > rhs.small_) - (small_ < rhs.small_);
    // A GMP value lies beyond every inline one, on the side of its sign.
    if (!rhs.big_) return mpz_sgn(mpz_);
    if (!big_) return -mpz_sgn(rhs.mpz_);
    const int c = mpz_cmp(mpz_, rhs.mpz_);
    return (c > 0) - (c < 0);
}

int BigInteger::Compare(int64_t rhs) const {
    if (big_) return mpz_sgn(mpz_);
    return (small_ > rhs) - (small_ < rhs);
}

}  // namespace slime
