#include "game/farm/farm_animation_slime_to_paddock.h"

#include <optional>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace slime {

namespace {
constexpr float kPuff = 1.3f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kShownAlpha = 0.9f;
}  // namespace

void FarmAnimationSlimeToPaddock::OnStart() {
    _scales.clear();
    for (const Ref<GameObject>& each : _transformSlimes) {
        const GameObject* slime = each.Get();
        _scales.push_back(slime ? slime->localScale : Vec3{1, 1, 1});
    }
    // A hop of no length would loop within one frame for ever.
    if (!(_timeMove > 0)) return;
    Sequence& sequence = engine().tweens().NewSequence(&gameObject());
    Ref<FarmAnimationSlimeToPaddock> self = Handle<FarmAnimationSlimeToPaddock>();
    sequence.AppendCallback([self] { if (auto* animation = self.Get()) animation->Bounce(); });
    sequence.AppendInterval(_timeMove).SetLoops(-1);
    _tweenAnimation = sequence.Handle();
}

void FarmAnimationSlimeToPaddock::OnDestroy() { _tweenAnimation.Kill(); }

void FarmAnimationSlimeToPaddock::Bounce() {
    if (_positionMove.empty()) return;
    Tweens& tweens = engine().tweens();
    for (size_t i = 0; i < _transformSlimes.size(); ++i) {
        GameObject* slime = _transformSlimes[i].Get();
        if (!slime) continue;
        Vec3 scale = _scales[i];
        const GameObject* spot = _positionMove[size_t(engine().random().Range(0, int(_positionMove.size())))].Get();
        if (spot) tweens.LocalMove(*slime, spot->localPosition, _timeMove).SetEase(Ease::InBounce);
        Ref<GameObject> handle = slime->Handle();
        float half = _timeMove * 0.5f;
        tweens.Scale(*slime, scale * kPuff, half).OnComplete([handle, scale, half] {
            if (GameObject* o = handle.Get()) o->engine().tweens().Scale(*o, scale, half);
        });
    }
}

void FarmAnimationSlimeToPaddock::EnableAnimation() {
    // Most deliveries find every slime shown, as the last one left them.
    if (_noneHidden) return;
    // Out of sight a fade shows nothing: the slimes take their end look at
    // once. Where the paddock is is asked only when a slime is hidden.
    std::optional<bool> far;
    for (const Ref<SpriteRenderer>& each : _spriteRenderers) {
        SpriteRenderer* renderer = each.Get();
        // Exactly 0: hidden. A slime that is fading in already keeps its fade.
        if (!renderer || renderer->color.a != 0) continue;
        if (!far) far = Far();
        renderer->color.a = *far ? 1 : 0;
        if (!*far) engine().tweens().Fade(renderer->gameObject(), 1, kFadeSeconds);
    }
    // A fade-in under way rises from 0; a fade-out under way ends at 0.
    std::erase_if(_fadesOut, [](const TweenHandle& fade) { return !fade.IsActive(); });
    _noneHidden = !far && _fadesOut.empty();
}

void FarmAnimationSlimeToPaddock::DisableAnimation() {
    _noneHidden = false;
    std::erase_if(_fadesOut, [](const TweenHandle& fade) { return !fade.IsActive(); });
    bool far = Far();
    for (const Ref<SpriteRenderer>& each : _spriteRenderers) {
        SpriteRenderer* renderer = each.Get();
        if (!renderer || !(renderer->color.a > kShownAlpha)) continue;
        renderer->color.a = far ? 0 : 1;
        if (!far) _fadesOut.push_back(engine().tweens().Fade(renderer->gameObject(), 0, kFadeSeconds).Handle());
    }
}

bool FarmAnimationSlimeToPaddock::Far() const { return engine().IsFarFromView(gameObject().Position().xy()); }

void FarmAnimationSlimeToPaddock::UpdateSlime(const std::string& sprite) {
    const SpriteName name(sprite);  // looked up once for all of them
    for (const Ref<SpriteRenderer>& each : _spriteRenderers)
        if (SpriteRenderer* renderer = each.Get()) renderer->sprite = name;
}

}  // namespace slime
