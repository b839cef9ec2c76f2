#pragma once
// The instant answer to a tap on a world actor (a worker, the car, a
// transporter, a buying button, the barrier's buttons): in the frame of the
// press its sprite squashes, and springs back over a fifth of a second, long
// before the actor itself notices the tap. Only the drawn size changes, so
// nothing the actor moves or turns is touched.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace slime {

class SpriteRenderer;

class TapResponse : public Component {
public:
    static constexpr float kDuration = 0.2f;
    static constexpr float kSquash = 0.14f;
    // The sprite to squash; by default the object's own, else its "Visual"
    // child's, else its first shown child's (picked at each press).
    void SetSprite(SpriteRenderer& sprite);
    // Whether a tap on a screen control above it is ignored (the world's tap guard).
    bool guarded = true;
    bool playing() const { return _playing; }

protected:
    void OnPointerDown() override;
    void OnDisable() override;

private:
    Routine Spring();

    Ref<SpriteRenderer> _sprite;
    Vec2 _restSize;
    bool _playing = false;
    bool _fixedSprite = false;
};

}  // namespace slime
