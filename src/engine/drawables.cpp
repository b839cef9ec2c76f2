/*
 * Implements the state changes of animators, particle emitters and colliders. Each parameter name
 * gets a number from one table shared by the whole process; Animator uses it as a bit index below
 * 64 and as a key in its lists from there on. Setting a parameter or playing an emitter stamps the
 * engine's real time, from which the drawing side can animate.
 */
#include "engine/drawables.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "engine/engine.h"

namespace slime {

// Some thirty in every farm: keep each in a 112-byte heap chunk.
static_assert(sizeof(SpriteRenderer) <= 104);

namespace {

struct ParameterNames {
    std::deque<std::string> names{""};  // by number; a deque keeps each name where it is
    // Keys added later are views into `names`, so no name may be erased or changed. Number 0 is
    // the empty name, matching a default AnimatorParameter.
    std::unordered_map<std::string_view, uint16_t> numbers{{"", 0}};
};

// Never torn down: animators may still be read while the process exits.
ParameterNames& Parameters() {
    static auto* parameters = new ParameterNames;
    return *parameters;
}

}  // namespace

AnimatorParameter::AnimatorParameter(std::string_view name) {
    ParameterNames& parameters = Parameters();
    auto it = parameters.numbers.find(name);
    if (it == parameters.numbers.end()) {
        // With 65535 names held, the next gets 65535, the last number that fits 16 bits; one more
        // throws.
        if (parameters.names.size() > UINT16_MAX) throw std::length_error("more than 65536 animator parameter names");
        // The key must view the kept copy, since the caller's text may be gone after this call.
        const std::string& kept = parameters.names.emplace_back(name);
        it = parameters.numbers.emplace(kept, uint16_t(parameters.names.size() - 1)).first;
    }
    id_ = it->second;
}

const std::string& AnimatorParameter::name() const { return Parameters().names[id_]; }

void Animator::SetBool(AnimatorParameter name, bool value) {
    uint16_t id = name.id();
    if (id < kBits) {
        uint64_t bit = uint64_t(1) << id;
        // A parameter never set differs from one set to false: the first SetBool(false) counts as
        // a change, while repeats return here and leave the time stamp alone.
        if ((boolsSet_ & bit) && bool(boolsOn_ & bit) == value) return;
        boolsSet_ |= bit;
        boolsOn_ = value ? boolsOn_ | bit : boolsOn_ & ~bit;
    } else {
        auto it = std::find_if(moreBools_.begin(), moreBools_.end(), [id](const auto& b) { return b.first == id; });
        if (it == moreBools_.end())
            moreBools_.emplace_back(id, value);
        else if (it->second == value)
            return;
        else
            it->second = value;
    }
    changedAt = engine().clock().realTime;
    lastChanged = name;
}

bool Animator::GetBool(AnimatorParameter name) const {
    uint16_t id = name.id();
    if (id < kBits) return boolsOn_ & (uint64_t(1) << id);
    for (const auto& [each, value] : moreBools_)
        if (each == id) return value;
    return false;
}

void Animator::SetTrigger(AnimatorParameter name) {
    // Unlike SetBool, this stamps the time even when the trigger is already set.
    SetTriggerFlag(name, true);
    changedAt = engine().clock().realTime;
    lastChanged = name;
}

bool Animator::HasTrigger(AnimatorParameter name) const {
    uint16_t id = name.id();
    if (id < kBits) return triggers_ & (uint64_t(1) << id);
    return std::find(moreTriggers_.begin(), moreTriggers_.end(), id) != moreTriggers_.end();
}

// Leaves changedAt alone, so consuming or resetting a trigger does not count as a change.
void Animator::SetTriggerFlag(AnimatorParameter name, bool on) {
    uint16_t id = name.id();
    if (id < kBits) {
        uint64_t bit = uint64_t(1) << id;
        triggers_ = on ? triggers_ | bit : triggers_ & ~bit;
    } else if (on) {
        // Kept free of duplicates: two sets before a consume still make one trigger.
        if (!HasTrigger(name)) moreTriggers_.push_back(id);
    } else {
        std::erase(moreTriggers_, id);
    }
}

void ParticleEmitter::Play() {
    playing_ = true;
    // Rises even when already playing, so a restart can be told from the burst before it.
    ++playCount_;
    startedAt_ = engine().clock().realTime;
}

Rect Collider::WorldBounds() const {
    Vec3 scale = gameObject().LossyScale();
    Vec3 centre = gameObject().TransformPoint({offset.x, offset.y, 0});
    // A mirrored object has a negative scale; without fabs, size 3 at scale -2 would give width -6
    // instead of 6.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace slime
