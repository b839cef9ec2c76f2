#pragma once
// The pieces of the amount display that both display paths share, and the
// display worked out the plain way: divide by 1000 until fewer than seven
// digits remain. MathVuruzIzad gets the same result with one division; the
// plain form stays as the yardstick its tests and benchmark compare against.

#include <string>
#include <string_view>

#include "game/core/numbers/big_integer.h"

namespace slime {

// What double.ToString() prints in the invariant culture: up to 15 significant
// digits, no trailing zeros, fixed notation for decimal exponents -5 < e < 15
// and "1.5E+20" / "1E-07" otherwise; "NaN", "Infinity", "-Infinity"; "0" for -0.
std::string FormatGeneral15(double value);

// Shortens a printed value to what a label shows: below 100 its first four
// characters, from 100 on its first three. Truncates; never rounds.
std::string_view CutDisplayDigits(std::string_view printed, double value);

struct DisplayParts {
    std::string digits;
    int suffixIndex = 0;
};

// The display of a non-negative amount below 1000^402 by repeated division.
DisplayParts DisplayPartsByDivisionLoop(const BigInteger& number);

}  // namespace slime
