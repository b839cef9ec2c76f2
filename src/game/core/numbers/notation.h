#pragma once
// How an amount's short text is written on screen. The game's own form is
// three digits and a suffix letter ("1.23ka"); the scientific form writes the
// same three digits with a power of ten ("1.23e33"). Both come from the same
// short text, so the figures shown never disagree.
//
// These work on finished display texts (a label may hold words around the
// amount: "Unlock 416m"); nothing here divides an amount.

#include <string>
#include <string_view>

namespace slime {

// Splits a text that ends in an amount with a suffix into what comes before
// the suffix and the suffix itself ("Unlock 416m" -> "Unlock 416", "m";
// "1.23e15" -> "1.23", "e15"). A text without one gives {text, ""}.
struct SuffixSplit {
    std::string_view lead, suffix;
};
SuffixSplit SplitAmountSuffix(std::string_view text);

// Every amount of a million or more in `text` written as d.dd e N; shorter
// amounts, words and times stay as they are. "416m" -> "4.16e8".
std::string LettersToScientific(std::string_view text);

}  // namespace slime
