#pragma once
// The short text of an amount that labels and price tags show: three
// significant digits at most, cut rather than rounded, and a suffix naming the
// power of 1000 ("", "k", "m", ... "ka" ... "zz"; 402 in all). 1500 reads
// "1.5k", 19999 "19.9k", 999999 "999k"; below 1000 an amount is shown whole.
//
// Labels refresh on every commit, so an amount is formatted with one division
// by a cached power of 1000 (chosen from the amount's digit count) instead of
// dividing by 1000 step by step; number_format.h keeps the step-by-step form.
//
// Amounts past the table (1000^402 and more) keep the last suffix "zz" and show
// the whole integer count of 1000^401 in front of it while the count has at
// most fifteen digits; a larger count shows as a double prints it, cut to three
// digits ("1.5E+21zz"), from the amount's leading bits, so a label costs the
// same for an amount of any size. Negative amounts show a
// '-' in front of the text of their magnitude; the float form does the same,
// and prints "NaN", "Infinity" and "-Infinity" as they are.

#include <span>
#include <string>

#include "game/core/numbers/big_integer.h"

namespace slime {

class MathVuruzIzad {
public:
    static constexpr int kSuffixCount = 402;

    MathVuruzIzad() = delete;

    // Digits plus suffix; GetInCash(x) + GetSuffix(x) == ReturnProcessedNumber(x).
    static std::string ReturnProcessedNumber(const BigInteger& number);
    // The upgrade panel's factors: the same steps in single precision.
    static std::string ReturnProcessedNumber(float number);
    static std::string GetInCash(const BigInteger& number);
    static std::string GetSuffix(const BigInteger& number);

    // The suffix table (the game's `_suffixs`): index i names 1000^i.
    static std::span<const std::string> Suffixes();
};

}  // namespace slime
