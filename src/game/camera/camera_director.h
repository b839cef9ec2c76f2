#pragma once
// The holder of the world camera, a shared service of the main scene: the
// ground controller asks it for the camera's orthographic size (half the view
// height) to know how far down the view may scroll.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

struct CameraView;
class VirtualCamera;

class CameraDirector : public Component {
public:
    // The rendering camera (the engine's world camera).
    CameraView& GetCamera() const;
    VirtualCamera* GetVirtualCamera() const { return _virtualCamera.Get(); }
    void SetVirtualCamera(VirtualCamera& rig);

private:
    Ref<VirtualCamera> _virtualCamera;
};

}  // namespace slime
