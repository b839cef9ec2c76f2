#pragma once
// The naming rule of analytics parameters and event names: an upper-case
// letter that starts a word gets an underscore in front, then everything is
// lower-cased. "costInCash" -> "cost_in_cash", "XYZStep" -> "xyz_step",
// "costXYZ" -> "cost_xyz", "_nameEvent" -> "_name_event".
//
// Letters are the ASCII ones: every name the game sends is ASCII, and bytes of
// other characters pass through unchanged.

#include <string>
#include <string_view>

namespace slime {

class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    static std::string ToUnderscoreCase(std::string_view str);
    static std::string ToLowerInvariant(std::string_view str);
};

}  // namespace slime
