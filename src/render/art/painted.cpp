/*
 * Answers two questions about a sprite from its key alone.
 */
#include "render/art/painted.h"
#include <initializer_list>

namespace slime::art {

// The exceptions must be tested first, because their keys also match the families below:
// "ui/bar_back" would otherwise count as "ui/" art. A key in neither list, even an empty one,
// gives false.
bool KeepsOwnColours(std::string_view key) {
    for (std::string_view tinted : {"ui/bar_back", "ui/bar_fill", "elevator/pile", "storage/heap", "storage/stream", "fx/spark"})
        if (key == tinted) return false;
    for (std::string_view family : {"farm/", "ground/", "elevator/", "storage/", "ui/", "fx/", "upgrade/"})
        if (key.starts_with(family)) return true;
    return false;
}

bool IsOpaque(std::string_view key) {
    return key == "ground/tile" || key == "ground/top" || key == "ground/bottom" || key == "ground/side" ||
           key == "ground/side_top" || key == "elevator/compartment";
}

}  // namespace slime::art
