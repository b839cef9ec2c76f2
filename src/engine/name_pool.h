#pragma once
// Object names, each text kept once. Most names repeat across a scene
// ("Slime", "Fill", "Tutorial Arrow" in every farm), so an object holds a
// pointer to the shared text instead of a string of its own. A text goes when
// the last object that bears it does.
//
// A big scene holds some hundred thousand distinct names (the numbered
// tiles, shafts, compartments). Growing one hash table past that would
// re-link every entry in one frame, so the pool grows into a second, larger
// table and moves a few entries across at each new name; the texts
// themselves never move.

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
    size_t size() const { return live_.size() + moving_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Counts = std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>>;
    void Grow();
    // The entry of `name`, counted once more (made when new).
    Counts::value_type& Find(std::string name);

    Counts live_;    // new names go here
    Counts moving_;  // the table outgrown, emptied into live_ a few names at a time
    // The text given last and its count (entries keep their place in either
    // table): an object made again and again, like a flying slime, takes and
    // gives back its name without a look-up.
    const std::string* recent_ = nullptr;
    uint32_t* recentCount_ = nullptr;
};

}  // namespace slime
