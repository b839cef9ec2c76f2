/*
 * Rewrites names one char at a time with plain ASCII range checks, so the result does not depend
 * on the process locale.
 */
#include "game/analytics/extension_methods.h"

namespace slime {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ExtensionMethods::ToUnderscoreCase(std::string_view str) {
    std::string result;
    result.reserve(str.size() + str.size() / 2);
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        // Past the last character counts as "not lower-case", so "XY" stays one word.
        const bool nextIsLower = i + 1 < str.size() && IsLower(str[i + 1]);
        // A capital opens a word after a lower-case letter or before one. In "XYZStep" only S
        // qualifies, through the t after it, giving "xyz_step"; a digit is not lower-case, so
        // "level2Up" splits but "level2U" stays "level2u".
        if (i > 0 && IsUpper(c) && (IsLower(str[i - 1]) || nextIsLower)) result += '_';
        result += ToLower(c);
    }
    return result;
}

std::string ExtensionMethods::ToLowerInvariant(std::string_view str) {
    std::string result(str);
    for (char& c : result) c = ToLower(c);
    return result;
}

}  // namespace slime
