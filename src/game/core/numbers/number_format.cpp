#include "game/core/numbers/number_format.h"

#include <cmath>
#include <cstdio>

namespace slime {

std::string FormatGeneral15(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0, which would print its sign
    // %G chooses fixed or exponent notation by the same rule as the general
    // format, drops trailing zeros and writes at least two exponent digits. It
    // breaks an exact tie in the 15th digit to even where the general format
    // rounds away from zero; no label shows that digit: the cut keeps at most
    // four characters, and a value that comes from a float or from n / 1000 is
    // never within a 15th-digit carry of a shorter decimal.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return std::string(buffer, static_cast<size_t>(length));
}

std::string_view CutDisplayDigits(std::string_view printed, double value) {
    const size_t keep = value < 100 ? 4 : 3;
    return printed.substr(0, keep);
}

DisplayParts DisplayPartsByDivisionLoop(const BigInteger& number) {
    static const BigInteger kMillion(1'000'000);
    static const BigInteger kThousand(1000);
    BigInteger n = number;
    int index = 1;
    while (n >= kMillion) {
        n /= kThousand;
        ++index;
    }
    double value = n.ToDouble();
    if (number >= kThousand) {
        value /= 1000.0;
    } else {
        index = 0;
    }
    return {std::string(CutDisplayDigits(FormatGeneral15(value), value)), index};
}

}  // namespace slime
