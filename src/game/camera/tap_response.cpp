/*
 * A press squashes the sprite and starts a routine that rewrites its size each frame until the
 * time is up. While _playing is set, _restSize holds the size to return to, and neither it nor the
 * sprite is picked again. Both the routine's end and OnDisable write that size back.
 */
#include "game/camera/tap_response.h"

#include <cmath>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "game/camera/detect_ui_element.h"
#include "game/sound/game_sounds.h"

namespace slime {

void TapResponse::SetSprite(SpriteRenderer& sprite) {
    _sprite = sprite.Handle<SpriteRenderer>();
    // From now on presses skip the search and keep this sprite.
    _fixedSprite = true;
}

namespace {
// The object's own sprite, else its "Visual" child's, else its first shown child's.
SpriteRenderer* FindSprite(GameObject& object) {
    if (auto* own = object.GetComponent<SpriteRenderer>()) return own;
    if (GameObject* visual = object.Find("Visual"))
        if (auto* s = visual->GetComponent<SpriteRenderer>()) return s;
    for (auto& child : object.children())
        if (child->activeSelf())
            if (auto* s = child->GetComponent<SpriteRenderer>()) return s;
    return nullptr;
}
}  // namespace

void TapResponse::OnPointerDown() {
    if (guarded && DetectUIElement::IsPointerOverUIElement(engine())) return;
    if (!_playing && !_fixedSprite) {
        SpriteRenderer* found = FindSprite(gameObject());
        _sprite = found ? found->Handle<SpriteRenderer>() : Ref<SpriteRenderer>{};
    }
    SpriteRenderer* sprite = _sprite.Get();
    // Without a sprite the press makes no sound either.
    if (!sprite) return;
    // A press during the spring finds a distorted size; storing that would make repeated taps
    // deform the sprite for good.
    if (!_playing) _restSize = sprite->size;
    GameSounds::Play(engine(), TypeSound::Tap);
    _playing = true;
    // Wider and lower at once, in this very frame.
    sprite->size = {_restSize.x * (1 + kSquash), _restSize.y * (1 - kSquash)};
    // An earlier spring left running would write its own sizes and clear _playing too soon.
    StopAllRoutines();
    StartRoutine(Spring());
}

void TapResponse::OnDisable() {
    if (!_playing) return;
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->size = _restSize;
    _playing = false;
}

Routine TapResponse::Spring() {
    double start = engine().clock().realTime;
    for (;;) {
        co_await NextFrame();
        SpriteRenderer* sprite = _sprite.Get();
        if (!sprite) co_return;
        float t = float((engine().clock().realTime - start) / kDuration);
        if (t >= 1) break;
        // A damped spring back: past the rest size once, then settled.
        float k = kSquash * std::exp(-4 * t) * std::cos(t * 7.5f);
        // k starts at 0.14 and is about -0.028 at t = 0.4, when the sprite is narrower and taller
        // than at rest.
        sprite->size = {_restSize.x * (1 + k), _restSize.y * (1 - k)};
    }
    // The curve is not quite zero at t = 1 (k is about 0.0009), so the exact size is written back.
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->size = _restSize;
    _playing = false;
}

}  // namespace slime
