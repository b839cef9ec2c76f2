#pragma once
// The number test of the analytics providers: which boxed values count as
// numbers (and so travel as doubles where a service types its values).

#include <any>

#include "game/analytics/base_event.h"

namespace slime {

class Helpers {
public:
    Helpers() = delete;

    // True for the 8-, 16-, 32- and 64-bit integers, signed or unsigned, and
    // float and double; false for anything else, an empty box included. A plain
    // char is a character, not a number. There is no decimal type to accept.
    static bool IsNumber(const std::any& value);
    static bool IsNumber(const PropertyValue& value);
};

}  // namespace slime
