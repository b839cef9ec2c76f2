#pragma once
// Pointer and keyboard state as the front end pushes it.
//
// Mouse and touch are one pointer. The front end pushes events as they come;
// the Engine applies them at the start of the next frame, in order, so a press
// and a release that arrive in the same frame both count. Positions are
// screen pixels, y down from the top-left corner.

#include <vector>

#include "engine/math.h"

namespace slime {

enum class Key { R, Escape, Space, F12, Unknown };

class Input {
public:
    enum class Kind { Down, Move, Up };
    struct PointerEvent {
        Kind kind;
        Vec2 position;
    };

    void PushPointer(Kind kind, Vec2 position) { pending_.push_back({kind, position}); }
    void PushKey(Key key) { pendingKeys_.push_back(key); }

    Vec2 pointerPosition() const { return position_; }
    bool pointerHeld() const { return held_; }
    bool pointerDownThisFrame() const { return downThisFrame_; }
    bool pointerUpThisFrame() const { return upThisFrame_; }
    bool GetKeyDown(Key key) const {
        for (Key k : keysThisFrame_)
            if (k == key) return true;
        return false;
    }

private:
    friend class Engine;
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> applying_;  // this frame's, while the engine applies them
    std::vector<Key> pendingKeys_;
    std::vector<Key> keysThisFrame_;
    Vec2 position_;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
};

}  // namespace slime
