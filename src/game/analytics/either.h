#pragma once
// Either<TLeft, TRight>: exactly one of two values, as a provider keeps a
// parameter value that is either text or a number. Switch and Map dispatch
// on the side that is present, the left one first.

#include <stdexcept>
#include <utility>

#include "game/analytics/maybe.h"

namespace slime {

// A constructor argument outside what it accepts; ParamName() names it.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(std::string paramName)
        : std::out_of_range("Specified argument was out of the range of valid values. Parameter name: " + paramName),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

template <typename TLeft, typename TRight>
class Either {
public:
    explicit Either(TLeft left) : left_(Maybe<TLeft>::Of(std::move(left))), right_(Maybe<TRight>::Empty()) {}
    explicit Either(TRight right)
        requires(!std::same_as<TLeft, TRight>)
        : left_(Maybe<TLeft>::Empty()), right_(Maybe<TRight>::Of(std::move(right))) {}
    Either(Maybe<TLeft> left, Maybe<TRight> right) : left_(std::move(left)), right_(std::move(right)) {
        if (!left_.IsPresent() && !right_.IsPresent()) throw ArgumentOutOfRangeError("right");
    }

    const Maybe<TLeft>& Left() const { return left_; }
    const Maybe<TRight>& Right() const { return right_; }

    template <typename OnLeft, typename OnRight>
    void Switch(OnLeft&& onLeft, OnRight&& onRight) const {
        if (left_.IsPresent()) {
            std::forward<OnLeft>(onLeft)(left_.value());
        } else if (right_.IsPresent()) {
            std::forward<OnRight>(onRight)(right_.value());
        } else {
            // Reachable only through a null pointer handed to a one-sided constructor.
            throw std::logic_error("That should never happen!");
        }
    }

    template <typename MapLeft, typename MapRight>
    auto Map(MapLeft&& mapLeft, MapRight&& mapRight) const {
        if (left_.IsPresent()) return std::forward<MapLeft>(mapLeft)(left_.value());
        if (right_.IsPresent()) return std::forward<MapRight>(mapRight)(right_.value());
        throw std::logic_error("That should never happen!");
    }

private:
    Maybe<TLeft> left_;
    Maybe<TRight> right_;
};

}  // namespace slime
