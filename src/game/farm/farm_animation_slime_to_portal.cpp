#include "game/farm/farm_animation_slime_to_portal.h"

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween.h"

namespace slime {

namespace {
constexpr float kPuff = 1.3f;
constexpr Vec3 kJump{0, 0.5f, 0};
}  // namespace

void FarmAnimationSlimeToPortal::OnStart() {
    // With no jump time the runs would follow each other within one frame for ever.
    if (_timeJump > 0) StartRoutine(JumpSlime());
}

Routine FarmAnimationSlimeToPortal::JumpSlime() {
    Tweens& tweens = engine().tweens();
    for (;;) {
        // Far off the screen the slimes rest between their jumps, as they do
        // after each round, and take up again once the farm comes near.
        if (engine().IsFarFromView(gameObject().Position().xy())) {
            co_await WaitSeconds(2 * _timeJump);
            continue;
        }
        const float gap = _spriteRenderers.empty() ? 0 : _timeJump / float(_spriteRenderers.size());
        for (size_t i = 0; i < _spriteRenderers.size(); ++i) {
            if (SpriteRenderer* renderer = _spriteRenderers[i].Get()) {
                GameObject& slime = renderer->gameObject();
                Vec3 scale = slime.localScale;
                float time = _timeJump;
                tweens.Scale(slime, scale * kPuff, time);
                Ref<GameObject> handle = slime.Handle();
                tweens.LocalMove(slime, slime.localPosition + kJump, time).OnComplete([handle, scale, time] {
                    GameObject* o = handle.Get();
                    if (!o) return;
                    o->engine().tweens().LocalMove(*o, o->localPosition - kJump, time);
                    o->engine().tweens().Scale(*o, scale, time);
                });
            }
            co_await WaitSeconds(gap);
        }
        co_await WaitSeconds(2 * _timeJump);
    }
}

void FarmAnimationSlimeToPortal::UpdateSpriteSlime(const std::string& sprite) {
    const SpriteName name(sprite);  // looked up once for all of them
    for (const Ref<SpriteRenderer>& each : _spriteRenderers)
        if (SpriteRenderer* renderer = each.Get()) renderer->sprite = name;
}

}  // namespace slime
