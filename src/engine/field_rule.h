#pragma once
// The rules an editor value read from the data may carry
// (engine/editor_fields.h). Apart, so that a component's header can name them
// without the data reader and its JSON library.

namespace slime {

// What a number read from the data must be, and how the message says so.
struct FieldRule {
    bool (*holds)(double) = nullptr;
    const char* expected = nullptr;
};

inline constexpr FieldRule kAboveZero{[](double x) { return x > 0; }, "expected a number above 0"};
inline constexpr FieldRule kBelowZero{[](double x) { return x < 0; }, "expected a number below 0"};
inline constexpr FieldRule kAtLeastOne{[](double x) { return x >= 1; }, "expected a whole number of at least 1"};
inline constexpr FieldRule kSeconds{[](double x) { return x > 0; }, "expected a number of seconds above 0"};
inline constexpr FieldRule kSecondsOrZero{[](double x) { return x >= 0; }, "expected a number of seconds, 0 or more"};

}  // namespace slime
