#include "game/analytics/helpers.h"

#include <cstdint>

namespace slime {

namespace {

template <typename... Types>
bool HoldsOneOf(const std::any& value) {
    return ((value.type() == typeid(Types)) || ...);
}

}  // namespace

bool Helpers::IsNumber(const std::any& value) {
    // long long and long are distinct types even where both are 64 bits wide.
    return HoldsOneOf<signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long,
                      long long, unsigned long long, float, double>(value);
}

bool Helpers::IsNumber(const PropertyValue& value) { return std::holds_alternative<int32_t>(value); }

}  // namespace slime
