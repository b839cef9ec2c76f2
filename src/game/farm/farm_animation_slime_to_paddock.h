#pragma once
// The slimes in a farm's paddock: they hop about and fade in and out.
//
// From the farm's start an endless sequence makes every slime hop, at once,
// each to a spot of _positionMove drawn for it alone (in-bounce curve over
// _timeMove, puffing up to 1.3 times its size and back on the way), then
// waits _timeMove before the next hop. A delivery fades hidden slimes in
// (EnableAnimation); a pickup that leaves less than a full elevator load
// fades the shown ones out (DisableAnimation). Slimes in the middle of a fade
// are left alone by both, so a fade always runs to its end. Far off the view
// the hops wait (the engine stops endless tweens there) and a fade is not
// played: the slimes take its end look at once.
//
// The slimes' alpha is this component's alone (only its fades and its end
// looks set it): a delivery that finds every slime shown, with no fade-out
// under way, lets the next deliveries skip the look until a fade-out.
//
// Purely visual; the sequence dies with the component.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace slime {

class GameObject;
class SpriteRenderer;

class FarmAnimationSlimeToPaddock : public Component {
public:
    // Set when the farm's template is built; all on the farm's own tree.
    std::vector<Ref<GameObject>> _transformSlimes;
    std::vector<Ref<SpriteRenderer>> _spriteRenderers;
    std::vector<Ref<GameObject>> _positionMove;
    float _timeMove = 1.2f;

    template <class V>
    void EditorFields(V& v) {
        v("_timeMove", _timeMove);
    }

    void EnableAnimation();
    void DisableAnimation();
    void UpdateSlime(const std::string& sprite);

    bool IsAnimating() const { return _tweenAnimation.IsActive(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Bounce();
    bool Far() const;

    TweenHandle _tweenAnimation;
    // No slime is hidden and none can become so before the next fade-out:
    // the fade-ins, as long as the fade-outs, all began at 0 and stay above it.
    bool _noneHidden = false;
    std::vector<TweenHandle> _fadesOut;  // the fade-outs that may still run
    // Each slime's size as built: a hop puffs up from it and back, so sizes
    // cannot creep when a hop ends a frame after the next one begins.
    std::vector<Vec3> _scales;
};

}  // namespace slime
