#pragma once
// Vertical drag scrolling of the world camera.
//
// The world follows the finger: one screen pixel of travel moves the view by
// one pixel, at any screen size and frame rate (dragging up moves the view
// down the column). Let go while moving and the view flings on, slowing down
// until it stops or meets a limit. The rig never goes above its top (y = 0
// on the reference screen) nor below the lowest position the ground
// controller allows; a step past the bottom puts the rig exactly there. A
// drag that starts on a screen control scrolls nothing; one that starts in
// the world keeps the view until the finger lifts.
//
// GlideTo() eases the view to a height (after a purchase, to show the new
// farm and the next spot); a press stops a fling, a drag stops a glide.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/editor_fields.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace slime {

class BackGroundController;
class VirtualCamera;

class CameraScroll : public Component {
public:
    // Seconds for a fling's speed to fall to a third (e times less).
    float _flingDecay = 0.35f;
    // Seconds a glide takes.
    float _glideTime = 0.6f;
    // The lens's half height on the reference screen (the scene's camera size).
    float _referenceSize = 5;

    template <class V>
    void EditorFields(V& v) {
        v("_flingDecay", _flingDecay, kSecondsOrZero);
        v("_glideTime", _glideTime, kSecondsOrZero);
    }

    void SetVirtualCamera(VirtualCamera& rig);
    // The lowest rig position the ground allows now.
    float MinYPosition() const;
    // The highest: 0 on the reference screen; on a taller one the view's top
    // edge stays where the reference screen's is, so the extra height shows
    // more of the mine rather than more sky.
    float MaxYPosition() const;
    // Sets the rig's height within the limits (the top wins when the whole column fits).
    void PlaceRig(float y);
    float RigY() const;

    // Eases the view so that the band of world heights [low, high] is in view
    // (as much of it as fits, its top first), unless it already is.
    // With `instant` (reduced motion) it jumps there.
    void GlideToShow(float low, float high, bool instant);
    bool gliding() const { return _glideLeft > 0; }
    // The current fling speed, world units per second (0 when still).
    float flingSpeed() const { return _velocity; }

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    Ref<VirtualCamera> _virtualCamera;
    Inject<BackGroundController> _backGroundController{this};
    Vec3 _startMousePosition;
    Vec3 _deltaMouse;
    Subscription _screenChanged;
    bool _dragging = false;  // a press that began in the world and still holds
    float _velocity = 0;     // world units per second, smoothed over the drag's last frames
    float _glideFrom = 0, _glideTo = 0, _glideLeft = 0;
};

}  // namespace slime
