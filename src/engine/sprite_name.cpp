/*
 * Turns text into a pointer to its one stored copy in a process-wide set, looked up or added by
 * Keep.
 */
#include "engine/sprite_name.h"

#include <functional>
#include <ostream>
#include <unordered_set>

namespace slime {

namespace {

// With equal_to<>, is_transparent lets find take a string_view, so a key already held builds no
// std::string.
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Never torn down: sprites may still be read while the process exits.
std::unordered_set<std::string, Hash, std::equal_to<>>& Keys() {
    static auto* keys = new std::unordered_set<std::string, Hash, std::equal_to<>>;
    return *keys;
}

const std::string* Keep(std::string_view key) {
    auto& keys = Keys();
    auto it = keys.find(key);
    if (it == keys.end()) it = keys.emplace(key).first;
    // Rehashing moves no elements, so this address stays valid as the set grows.
    return &*it;
}

}  // namespace

SpriteName::SpriteName() {
    // Looked up once; later default constructions only copy the pointer, so key_ is never null.
    static const std::string* const empty = Keep({});
    key_ = empty;
}

SpriteName::SpriteName(std::string_view key) : key_(Keep(key)) {}

std::ostream& operator<<(std::ostream& out, const SpriteName& name) { return out << *name.key_; }

}  // namespace slime
