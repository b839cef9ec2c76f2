#pragma once
// Object names, each text kept once. Most names repeat across a scene
// ("Slime", "Fill", "Tutorial Arrow" in every farm), so an object holds a
// pointer to the shared text instead of a string of its own. A text goes when
// the last object that bears it does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace slime {

class NamePool {
public:
    // The pooled copy of `name`, counted once more.
    const std::string* Acquire(std::string name);
    // One bearer fewer of a text Acquire gave.
    void Release(const std::string* name);
    size_t size() const { return counts_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> counts_;
};

}  // namespace slime
