/*
 * Finds amounts in finished display texts by scanning backwards from the suffix letters, and
 * rewrites them by moving digits about instead of parsing a number. SplitAmountSuffix cuts a text
 * into two views; LettersToScientific rebuilds it token by token through TokenToScientific. Both
 * first let IsDuration rule out times, and both rely on SuffixIndex, which is built once on first
 * use.
 */
#include "game/core/numbers/notation.h"

#include <cctype>
#include <string>
#include <unordered_map>

#include "game/core/numbers/math_vuruz_izad.h"

namespace slime {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Suffix text -> its power of 1000.
const std::unordered_map<std::string_view, int>& SuffixIndex() {
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        auto table = MathVuruzIzad::Suffixes();
        // Index 0 is the empty suffix, which marks no amount, so the map starts at 1. The keys are
        // views into the table's strings, which must outlive this map.
        for (size_t i = 1; i < table.size(); ++i) m.emplace(table[i], int(i));
        return m;
    }();
    return index;
}

// Where the digits of an amount ending at `end` (exclusive) begin, or npos.
size_t DigitsStart(std::string_view text, size_t end) {
    size_t i = end;
    while (i > 0 && (IsDigit(text[i - 1]) || text[i - 1] == '.')) --i;
    // The run has to begin with a digit, so ".5" is turned away, and so is a suffix with no digits
    // before it.
    if (i == end || !IsDigit(text[i])) return std::string_view::npos;
    return i;
}

// One token (no spaces): an amount with a known suffix written scientifically, else as it was.
std::string TokenToScientific(std::string_view token) {
    size_t end = token.size();
    size_t s = end;
    while (s > 0 && IsLower(token[s - 1])) --s;
    if (s == end || end - s > 2) return std::string(token);
    auto it = SuffixIndex().find(token.substr(s));
    // A power below 2 means thousands, so "1.5k" keeps its letter.
    if (it == SuffixIndex().end() || it->second < 2) return std::string(token);
    size_t d = DigitsStart(token, s);
    if (d == std::string_view::npos) return std::string(token);
    std::string digits;
    int whole = 0;
    bool point = false;
    for (char c : token.substr(d, s - d)) {
        if (c == '.') {
            point = true;
            continue;
        }
        digits += c;
        if (!point) ++whole;
    }
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return std::string(token);
    // For "416m" this is 3*2 + 3 - 1 - 0 = 8, giving "4.16e8"; for "0.05m", with two leading
    // zeros, it is 6 + 1 - 1 - 2 = 4, giving "5e4".
    int exponent = 3 * it->second + whole - 1 - int(first);
    std::string mantissa = digits.substr(first);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string out(token.substr(0, d));
    out.push_back(mantissa[0]);
    if (mantissa.size() > 1) {
        out.push_back('.');
        out.append(mantissa, 1, std::string::npos);
    }
    out.push_back('e');
    out.append(std::to_string(exponent));
    return out;
}

// A duration ("00h 30m 00s", "04m 59s"): two or more tokens of digits and
// h, m or s. Its "30m" is thirty minutes, not thirty million.
bool IsDuration(std::string_view text) {
    int parts = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t space = text.find(' ', i);
        if (space == std::string_view::npos) space = text.size();
        std::string_view token = text.substr(i, space - i);
        // The size test also keeps back() away from the empty tokens that double spaces leave.
        if (token.size() >= 2 && (token.back() == 'h' || token.back() == 'm' || token.back() == 's') &&
            DigitsStart(token, token.size() - 1) == 0 && token.find('.') == std::string_view::npos)
            ++parts;
        i = space + 1;
    }
    return parts >= 2;
}

}  // namespace

// The returned views point into text, so they last only as long as its characters do.
SuffixSplit SplitAmountSuffix(std::string_view text) {
    // Without this test "01h 30m" would lose its "m" as if it were an amount's suffix.
    if (IsDuration(text)) return {text, {}};
    size_t end = text.size();
    // The scientific form: digits, 'e', digits.
    size_t e = end;
    while (e > 0 && IsDigit(text[e - 1])) --e;
    if (e < end && e > 1 && text[e - 1] == 'e' && DigitsStart(text, e - 1) != std::string_view::npos)
        return {text.substr(0, e - 1), text.substr(e - 1)};
    size_t s = end;
    while (s > 0 && IsLower(text[s - 1])) --s;
    if (s == end || end - s > 2 || DigitsStart(text, s) == std::string_view::npos) return {text, {}};
    if (!SuffixIndex().count(text.substr(s))) return {text, {}};
    return {text.substr(0, s), text.substr(s)};
}

std::string LettersToScientific(std::string_view text) {
    if (IsDuration(text)) return std::string(text);
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t space = text.find(' ', i);
        if (space == std::string_view::npos) space = text.size();
        out += TokenToScientific(text.substr(i, space - i));
        // The last token has no space after it, so the spacing comes out just as it went in.
        if (space < text.size()) out += ' ';
        i = space + 1;
    }
    return out;
}

}  // namespace slime
