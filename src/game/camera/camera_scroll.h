#pragma once
// Vertical drag scrolling of the world camera.
//
// Each frame with the pointer held, the rig moves by the pointer's travel
// since the previous frame times the frame time times `_speedLerp`: dragging
// up moves the view down the column. The rig never goes above y = 0 (the top
// of the column) nor below the lowest position the ground controller allows;
// a step past the bottom puts the rig exactly there. A pointer over a screen
// control scrolls nothing. No inertia, no easing.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace slime {

class BackGroundController;
class VirtualCamera;

class CameraScroll : public Component {
public:
    float _speedLerp = 0.45f;

    void SetVirtualCamera(VirtualCamera& rig);
    // The lowest rig position the ground allows now.
    float MinYPosition() const;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    Ref<VirtualCamera> _virtualCamera;
    Inject<BackGroundController> _backGroundController{this};
    Vec3 _startMousePosition;
    Vec3 _deltaMouse;
};

}  // namespace slime
