#include "game/core/numbers/math_vuruz_izad.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/core/numbers/number_format.h"

namespace slime {

namespace {

using SuffixTable = std::array<std::string, MathVuruzIzad::kSuffixCount>;

const SuffixTable& BuildSuffixTable() {
    static const SuffixTable table = [] {
        SuffixTable t;
        static constexpr const char* kSingle[] = {"k", "m", "b", "t", "q", "y", "s", "c", "o", "n", "d"};
        // 'y' stands twice in this list on purpose: "ya".."yz" name two ranges.
        static constexpr char kFirst[] = {'k', 'm', 'b', 't', 'q', 'y', 's', 'c', 'o', 'n', 'd', 'a', 'x', 'y', 'z'};
        size_t index = 1;
        for (const char* suffix : kSingle) t[index++] = suffix;
        for (const char first : kFirst) {
            for (char second = 'a'; second <= 'z'; ++second) t[index++] = std::string{first, second};
        }
        return t;
    }();
    return table;
}

// 1000^0 .. 1000^kSuffixCount, built once on first use (about 100 KB).
const std::vector<BigInteger>& PowersOf1000() {
    static const std::vector<BigInteger> powers = [] {
        std::vector<BigInteger> p;
        p.reserve(MathVuruzIzad::kSuffixCount + 1);
        p.emplace_back(1);
        const BigInteger thousand(1000);
        for (int i = 1; i <= MathVuruzIzad::kSuffixCount; ++i) p.push_back(p.back() * thousand);
        // The small powers are inline; fill their GMP copies here, under the
        // static's once-only guard, so later Raw() calls only read.
        for (const BigInteger& power : p) power.Raw();
        return p;
    }();
    return powers;
}

// From 1000^401 * 10^15 on, the count of 1000^401 in front of "zz" would have
// more than fifteen digits; it is shown as a double prints such a count.
const BigInteger& PastTableInExponentForm() {
    static const BigInteger limit = [] {
        BigInteger p = PowersOf1000()[MathVuruzIzad::kSuffixCount - 1] * BigInteger::FromInt64(1'000'000'000'000'000);
        p.Raw();
        return p;
    }();
    return limit;
}

// The count of 1000^401 in x as the general format prints a double from 10^15
// on ("1.5E+20"), cut to three significant digits: "1.5E+20", "9.99E+1000".
// Worked out from the top 64 bits and the bit length alone, so it costs the
// same for an amount of any size; the whole amount is never turned into decimal.
std::string LeadingDigitsInExponentForm(const __mpz_struct* x) {
    const size_t bits = mpz_sizeinbase(x, 2);
    const size_t low = bits > 64 ? bits - 64 : 0;
    uint64_t top = 0;
    if constexpr (GMP_NUMB_BITS == 64) {
        // The amount is far past 2^128 here: its top two limbs hold the 64 bits.
        const size_t limbs = mpz_size(x);
        const auto high = static_cast<uint64_t>(mpz_getlimbn(x, static_cast<mp_size_t>(limbs - 1)));
        const auto next = static_cast<uint64_t>(mpz_getlimbn(x, static_cast<mp_size_t>(limbs - 2)));
        const int width = std::bit_width(high);
        top = width == 64 ? high : (high << (64 - width)) | (next >> width);
    } else {
        for (size_t i = 0; i < 64 && low + i < bits; ++i) top |= static_cast<uint64_t>(mpz_tstbit(x, low + i)) << i;
    }
    // log10 of the count: the top bits' own, the dropped bits', less 401 * 3.
    const long double log10Count = std::log10(static_cast<long double>(top)) +
                                   static_cast<long double>(low) * 0.301029995663981195213738894724493L -
                                   3.0L * (MathVuruzIzad::kSuffixCount - 1);
    long double exponent = std::floor(log10Count);
    long double mantissa = std::pow(10.0L, log10Count - exponent);
    if (mantissa >= 10) mantissa /= 10, exponent += 1;  // rounding at a power of ten
    if (mantissa < 1) mantissa = 1;
    // Three significant digits, cut: d.dd without trailing zeros.
    const int hundredths = static_cast<int>(std::floor(mantissa * 100 + 1e-9L));
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%d", hundredths / 100);
    int fraction = hundredths % 100;
    if (fraction != 0) {
        if (fraction % 10 == 0)
            length += std::snprintf(buffer + length, sizeof buffer - static_cast<size_t>(length), ".%d", fraction / 10);
        else
            length += std::snprintf(buffer + length, sizeof buffer - static_cast<size_t>(length), ".%02d", fraction);
    }
    std::snprintf(buffer + length, sizeof buffer - static_cast<size_t>(length), "E+%.0Lf", exponent);
    return buffer;
}

// Digits of a display value n / 1000 for 1000 <= n < 1'000'000: the general
// format of that double is exactly this decimal (at most six digits, far
// inside fifteen), so it is written straight from the integer.
// Every farm's stock label is written this way at each delivery, so the
// digits are put down by hand rather than through a printf.
std::string ThousandthsDigits(unsigned long n) {
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, n / 1000).ptr;
    unsigned long fraction = n % 1000;
    if (fraction != 0) {
        int places = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        *end++ = '.';
        for (int i = places - 1; i >= 0; --i, fraction /= 10) end[i] = static_cast<char>('0' + fraction % 10);
        end += places;
    }
    const long length = end - buffer;
    const long keep = n < 100'000 ? 4 : 3;  // the cut: value below 100, or from 100 on
    return std::string(buffer, static_cast<size_t>(length < keep ? length : keep));
}

// Suffix index and digits of a non-negative amount.
DisplayParts SplitMagnitude(const __mpz_struct* x) {
    if (mpz_cmp_ui(x, 1000) < 0) return {std::to_string(mpz_get_ui(x)), 0};
    if (mpz_cmp_ui(x, 1'000'000) < 0) return {ThousandthsDigits(mpz_get_ui(x)), 1};

    const auto& powers = PowersOf1000();
    if (mpz_cmp(x, powers[MathVuruzIzad::kSuffixCount].Raw()) >= 0) {
        if (mpz_cmp(x, PastTableInExponentForm().Raw()) >= 0) return {LeadingDigitsInExponentForm(x), MathVuruzIzad::kSuffixCount - 1};
        mpz_t q;
        mpz_init(q);
        mpz_tdiv_q(q, x, powers[MathVuruzIzad::kSuffixCount - 1].Raw());
        const size_t size = mpz_sizeinbase(q, 10) + 2;
        std::string digits(size, '\0');
        mpz_get_str(digits.data(), 10, q);
        digits.resize(std::char_traits<char>::length(digits.c_str()));
        mpz_clear(q);
        return {std::move(digits), MathVuruzIzad::kSuffixCount - 1};
    }

    // Dividing by 1000 while n >= 10^6 ends at n = x / 1000^k with the smallest k
    // for which x < 10^6 * 1000^k = 1000^(k+2): k + 2 is the number of base-1000
    // digits of x. mpz_sizeinbase may report one decimal digit too many; that
    // changes the base-1000 count only when it claims 3j + 1 digits, and then
    // one comparison with 1000^j settles it.
    const size_t decimal = mpz_sizeinbase(x, 10);
    size_t groups = (decimal + 2) / 3;
    if (decimal % 3 == 1 && mpz_cmp(x, powers[decimal / 3].Raw()) < 0) groups = decimal / 3;
    const size_t divisions = groups - 2;

    mpz_t q;
    mpz_init(q);
    mpz_tdiv_q(q, x, powers[divisions].Raw());
    const unsigned long n = mpz_get_ui(q);
    mpz_clear(q);
    return {ThousandthsDigits(n), static_cast<int>(divisions) + 1};
}

// The same split for a magnitude below 2^64, in plain integers.
DisplayParts SplitSmallMagnitude(uint64_t n) {
    if (n < 1000) return {std::to_string(n), 0};
    int divisions = 0;
    while (n >= 1'000'000) {  // successive floors make the floor of n / 1000^divisions
        n /= 1000;
        ++divisions;
    }
    return {ThousandthsDigits(static_cast<unsigned long>(n)), divisions + 1};
}

DisplayParts Split(const BigInteger& number) {
    if (number.FitsInt64()) {
        const int64_t value = number.ToInt64();
        // The magnitude of INT64_MIN only fits unsigned.
        const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        DisplayParts parts = SplitSmallMagnitude(magnitude);
        if (value < 0) parts.digits.insert(parts.digits.begin(), '-');
        return parts;
    }
    if (number.Sign() >= 0) return SplitMagnitude(number.Raw());
    // A read-only view of the magnitude: no copy of what may be a huge amount.
    const __mpz_struct* raw = number.Raw();
    mpz_t magnitude;
    mpz_roinit_n(magnitude, mpz_limbs_read(raw), static_cast<mp_size_t>(mpz_size(raw)));
    DisplayParts parts = SplitMagnitude(magnitude);
    std::string signedDigits(1, '-');
    signedDigits += parts.digits;
    parts.digits = std::move(signedDigits);
    return parts;
}

}  // namespace

std::span<const std::string> MathVuruzIzad::Suffixes() { return BuildSuffixTable(); }

std::string MathVuruzIzad::ReturnProcessedNumber(const BigInteger& number) {
    DisplayParts parts = Split(number);
    parts.digits += BuildSuffixTable()[static_cast<size_t>(parts.suffixIndex)];
    return std::move(parts.digits);
}

std::string MathVuruzIzad::ReturnProcessedNumber(float number) {
    if (std::isnan(number) || std::isinf(number)) return FormatGeneral15(number);
    if (number < 0) {
        std::string text(1, '-');
        text += ReturnProcessedNumber(-number);
        return text;
    }
    float n = number;
    int divisions = 0;
    while (n >= 1'000'000.0f) {
        n /= 1000.0f;
        ++divisions;
    }
    double value = n;  // widened before printing: 55.6f prints as 55.5999...
    int index = divisions;
    if (number >= 1000.0f) {
        value /= 1000.0;
        index = divisions + 1;
    }
    std::string text(CutDisplayDigits(FormatGeneral15(value), value));
    return text + BuildSuffixTable()[static_cast<size_t>(index)];
}

std::string MathVuruzIzad::GetInCash(const BigInteger& number) { return Split(number).digits; }

std::string MathVuruzIzad::GetSuffix(const BigInteger& number) {
    return BuildSuffixTable()[static_cast<size_t>(Split(number).suffixIndex)];
}

}  // namespace slime
