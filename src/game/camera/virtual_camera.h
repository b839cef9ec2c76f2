#pragma once
// The camera rig: the scene object that the scroll moves and whose lens the
// screen fit sets. The engine's world camera follows it: every frame, and at
// once whenever a piece of the camera moves the rig or changes the lens, the
// rig's position and lens are copied into Engine::camera().

#include "engine/component.h"

namespace slime {

struct CameraLens {
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height, world units
    float fieldOfView = 60;      // vertical, degrees; for a perspective lens
};

class VirtualCamera : public Component {
public:
    CameraLens lens;
    // Copies the rig's position and the lens into the world camera now.
    void ApplyToMainCamera();

protected:
    void OnCreate() override { ApplyToMainCamera(); }
    void OnUpdate(float) override { ApplyToMainCamera(); }
};

}  // namespace slime
