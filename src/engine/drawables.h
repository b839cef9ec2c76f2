#pragma once
// What the game sets and the render layer reads: sprites, world text,
// animators, particle emitters and colliders. None of them draws anything by
// itself; they are plain state on scene objects.

#include <map>
#include <set>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite_name.h"

namespace slime {

// A sprite from the atlas, by key, drawn centred on the object at `size` world
// units times the object's scale.
class SpriteRenderer : public Component {
public:
    SpriteName sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    Vec2 size{1, 1};
    // Where it is drawn, from the object's origin in the object's own space:
    // a row of pieces can hang on one object instead of an object each.
    Vec2 offset;
    bool flipX = false;
};

// Text placed in the world, centred on the object.
class TextLabel : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 0.3f;  // world units of cap height
    Color color = Color::White();
    Color outline{0, 0, 0, 0.85f};
    Align align = Align::Center;
    int sortingOrder = 10;
    // The label's room (world units): wider text is drawn smaller to fit. 0: no limit.
    float maxWidth = 0;
};

// Boolean parameters and triggers by name; the render layer turns them into poses.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    // True once per SetTrigger: whoever plays the trigger consumes it.
    bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }
    bool HasTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
    // Real seconds since a parameter last changed (poses animate from it).
    double changedAt = 0;
    std::string lastChanged;

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> triggers_;
};

// A burst of particles; the render layer animates them from `startedAt`.
class ParticleEmitter : public Component {
public:
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    double startedAt() const { return startedAt_; }
    Color color = Color::White();
    float duration = 0.5f;
    int count = 8;

private:
    bool playing_ = false;
    int playCount_ = 0;
    double startedAt_ = 0;
};

// A box in the object's space that takes presses.
class Collider final : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;
    // The box in world space (scale applied; rotation ignored).
    Rect WorldBounds() const;
    bool Contains(Vec2 worldPoint) const { return WorldBounds().Contains(worldPoint); }
};

}  // namespace slime
