#pragma once
// An atlas key ("farm/worker") as one pointer. There are half a million
// sprites in a big scene and a few hundred keys, so each key's text is kept
// once for the whole run (the set is small and never shrinks) and a sprite
// holds a pointer to it. Reads as the key's std::string; set from any text.
// Like the rest of the engine, it belongs to the game's thread.

#include <iosfwd>
#include <string>
#include <string_view>

namespace slime {

class SpriteName {
public:
    SpriteName();
    SpriteName(std::string_view key);  // NOLINT: set from any text
    SpriteName(const std::string& key) : SpriteName(std::string_view(key)) {}  // NOLINT
    SpriteName(const char* key) : SpriteName(std::string_view(key)) {}  // NOLINT

    const std::string& str() const { return *key_; }
    operator const std::string&() const { return *key_; }  // NOLINT
    bool empty() const { return key_->empty(); }
    const char* c_str() const { return key_->c_str(); }

    friend bool operator==(const SpriteName& a, std::string_view b) { return *a.key_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const SpriteName& name);

private:
    const std::string* key_;
};

}  // namespace slime
