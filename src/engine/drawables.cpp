#include "engine/drawables.h"

#include <cmath>

#include "engine/engine.h"

namespace slime {

// Some thirty in every farm: keep each in a 112-byte heap chunk.
static_assert(sizeof(SpriteRenderer) <= 104);

void Animator::SetBool(const std::string& name, bool value) {
    auto [it, added] = bools_.try_emplace(name, value);
    if (!added && it->second == value) return;
    it->second = value;
    changedAt = engine().clock().realTime;
    lastChanged = name;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    changedAt = engine().clock().realTime;
    lastChanged = name;
}

void ParticleEmitter::Play() {
    playing_ = true;
    ++playCount_;
    startedAt_ = engine().clock().realTime;
}

Rect Collider::WorldBounds() const {
    Vec3 scale = gameObject().LossyScale();
    Vec3 centre = gameObject().TransformPoint({offset.x, offset.y, 0});
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace slime
