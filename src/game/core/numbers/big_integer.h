#pragma once
// An arbitrary-precision signed integer: the type of every amount of gold, super
// cash, cargo, production and price. A thin value type over GMP's mpz_t.
//
// Conversions from floating point truncate toward zero and are exact for any
// finite value; conversions to floating point round to nearest, ties to even
// (GMP's own mpz_get_d truncates, so the rounding is done here).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gmp.h>

namespace slime {

class BigInteger {
public:
    BigInteger() = default;
    BigInteger(int32_t value) : small_(value) {}  // NOLINT(google-explicit-constructor): amounts mix freely with small ints
    static BigInteger FromInt64(int64_t value);
    static BigInteger FromUInt64(uint64_t value);
    // Truncated toward zero; NaN and infinities give 0.
    static BigInteger FromDouble(double value);
    static BigInteger FromFloat(float value);
    // Decimal digits with an optional leading '-'; nothing else is accepted.
    static std::optional<BigInteger> Parse(std::string_view text);

    // A moved-from value is 0.
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger() {
        if (mpzReady_) mpz_clear(mpz_);
    }

    std::string ToString() const;  // decimal, '-' when negative
    int Sign() const;              // -1, 0 or 1
    bool FitsInt32() const { return !big_ && small_ >= INT32_MIN && small_ <= INT32_MAX; }
    // Exact when FitsInt32(); otherwise the low 32 bits of the two's complement.
    int32_t ToInt32() const { return static_cast<int32_t>(ToInt64()); }  // modular since C++20
    bool FitsInt64() const { return !big_; }
    // Exact when FitsInt64(); otherwise the low 64 bits of the two's complement.
    int64_t ToInt64() const { return big_ ? BigToInt64() : small_; }
    double ToDouble() const;       // nearest, ties to even; +-inf beyond the range
    float ToFloat() const;         // nearest, ties to even; +-inf beyond the range

    // The magnitude as little-endian 32-bit words, no leading zero words
    // (empty for 0). This, with Sign(), is the stored form of .NET's BigInteger.
    // Beware: that stored form keeps values from -(2^31 - 1) to 2^31 - 1 in its
    // sign field alone, with no words; the save reader and writer map that case.
    // FromSignAndWords negates for a sign below 0 and takes any other sign as
    // positive; leading zero words are fine.
    std::vector<uint32_t> MagnitudeWords() const;
    size_t MagnitudeWordCount() const;
    // The magnitude's words as 4 * MagnitudeWordCount() little-endian bytes,
    // least significant word first, written to `out` without an allocation.
    void CopyMagnitudeBytes(uint8_t* out) const;
    static BigInteger FromSignAndWords(int sign, std::span<const uint32_t> words);

    BigInteger& operator+=(const BigInteger& rhs);
    BigInteger& operator-=(const BigInteger& rhs);
    BigInteger& operator*=(const BigInteger& rhs);
    // A zero divisor gives 0 instead of GMP's division-by-zero trap.
    BigInteger& operator/=(const BigInteger& rhs);  // truncates toward zero; divisor must not be 0
    BigInteger& operator++();
    BigInteger operator++(int);
    BigInteger operator-() const;

    friend BigInteger operator+(BigInteger lhs, const BigInteger& rhs) { return lhs += rhs; }
    friend BigInteger operator-(BigInteger lhs, const BigInteger& rhs) { return lhs -= rhs; }
    friend BigInteger operator*(BigInteger lhs, const BigInteger& rhs) { return lhs *= rhs; }
    friend BigInteger operator/(BigInteger lhs, const BigInteger& rhs) { return lhs /= rhs; }

    int Compare(const BigInteger& rhs) const;
    int Compare(int64_t rhs) const;
    friend bool operator==(const BigInteger& a, const BigInteger& b) { return a.Compare(b) == 0; }
    friend auto operator<=>(const BigInteger& a, const BigInteger& b) { return a.Compare(b) <=> 0; }
    friend bool operator==(const BigInteger& a, int64_t b) { return a.Compare(b) == 0; }
    friend auto operator<=>(const BigInteger& a, int64_t b) { return a.Compare(b) <=> 0; }

    // For code that needs GMP directly. An inline value is copied into a
    // cached mpz_t on the first call, which allocates and, like any change,
    // must not race with another call on the same object; the pointer is valid
    // until this value next changes.
    const __mpz_struct* Raw() const;

private:
    int64_t BigToInt64() const;
    // Runs `op(out, lhs, rhs)` in GMP on the two values and stores the result.
    template <class Op>
    void ApplyInGmp(const BigInteger& rhs, Op op);
    void SetInline(int64_t value) {
        small_ = value;
        big_ = false;
        cacheFresh_ = false;
    }
    void EnsureMpz() const;
    // After a GMP result: back to the inline form when it fits.
    void Normalize();

    int64_t small_ = 0;               // the value unless big_
    bool big_ = false;                // the value is in mpz_, and it does not fit an int64
    mutable bool mpzReady_ = false;   // mpz_ is initialised (it may keep its limbs while inline)
    mutable bool cacheFresh_ = false; // inline, and mpz_ holds the same value for Raw()
    mutable mpz_t mpz_;
};

inline std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

}  // namespace slime
