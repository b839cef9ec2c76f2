#pragma once
// Maybe<T>: a value that may be absent, as the analytics providers pass
// parameter values around. For pointer-like T (raw and smart pointers) a null
// value counts as absent: Of(nullptr) is Empty(), and GetOrDefault skips it.

#include <concepts>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace slime {

// An argument that must not be null was; ParamName() names it.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. Parameter name: " + paramName), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// Raw and smart pointers. Not "anything comparable with nullptr": a string
// compares with nullptr too, as a C string, which must never be read.
template <typename T>
concept NullableValue = std::is_pointer_v<T> || requires(const T& v) {
    typename T::element_type;
    { v == nullptr } -> std::convertible_to<bool>;
};

template <typename T>
class Maybe {
public:
    static const Maybe& Empty() {
        static const Maybe empty;
        return empty;
    }

    static Maybe Of(T value) {
        if constexpr (NullableValue<T>) {
            if (value == nullptr) return Empty();
        }
        return Maybe(std::move(value));
    }

    const T& value() const { return value_; }
    bool IsPresent() const { return isPresent_; }

    const T& GetOrThrow() const {
        if (!isPresent_) throw ArgumentNullError("value");
        return value_;
    }

    T GetOrDefault(T defaultValue) const {
        if (!isPresent_) return defaultValue;
        if constexpr (NullableValue<T>) {
            if (value_ == nullptr) return defaultValue;
        }
        return value_;
    }

private:
    Maybe() = default;
    explicit Maybe(T value) : value_(std::move(value)), isPresent_(true) {}

    T value_{};
    bool isPresent_ = false;
};

}  // namespace slime
