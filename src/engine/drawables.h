#pragma once
// What the game sets and the render layer reads: sprites, world text,
// animators, particle emitters and colliders. None of them draws anything by
// itself; they are plain state on scene objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// An animator parameter's name ("StartRun") as a small number. The few names
// the animators use are numbered once for the whole run, so setting or
// reading a parameter compares numbers, not text. Made from any text; where
// a parameter is set on every trip, keep one made once (a static constant).
// Like the rest of the engine, it belongs to the game's thread.
class AnimatorParameter {
public:
    AnimatorParameter() = default;  // the empty name
    AnimatorParameter(std::string_view name);                                              // NOLINT
    AnimatorParameter(const std::string& name) : AnimatorParameter(std::string_view(name)) {}  // NOLINT
    AnimatorParameter(const char* name) : AnimatorParameter(std::string_view(name)) {}         // NOLINT

    const std::string& name() const;
    uint16_t id() const { return id_; }
    friend bool operator==(AnimatorParameter, AnimatorParameter) = default;

private:
    uint16_t id_ = 0;
};

// Boolean parameters and triggers by name; the render layer turns them into poses.
class Animator : public Component {
public:
    void SetBool(AnimatorParameter name, bool value);
    bool GetBool(AnimatorParameter name) const;
    void SetTrigger(AnimatorParameter name);
    void ResetTrigger(AnimatorParameter name) { SetTriggerFlag(name, false); }
    // True once per SetTrigger: whoever plays the trigger consumes it.
    bool ConsumeTrigger(AnimatorParameter name) {
        bool had = HasTrigger(name);
        SetTriggerFlag(name, false);
        return had;
    }
    bool HasTrigger(AnimatorParameter name) const;
    // Real seconds since a parameter last changed (poses animate from it).
    double changedAt = 0;
    AnimatorParameter lastChanged;

private:
    void SetTriggerFlag(AnimatorParameter name, bool on);

    // Bit i stands for the parameter numbered i, for the first 64 names of
    // the run (all an animator of this game uses); later names go in the lists.
    static constexpr uint16_t kBits = 64;
    uint64_t boolsSet_ = 0, boolsOn_ = 0, triggers_ = 0;
    std::vector<std::pair<uint16_t, bool>> moreBools_;
    std::vector<uint16_t> moreTriggers_;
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
