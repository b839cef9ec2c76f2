/*
 * Hands out the engine's own camera and keeps a Ref to the rig given to SetVirtualCamera.
 */
#include "game/camera/camera_director.h"

#include "engine/engine.h"
#include "game/camera/virtual_camera.h"

namespace slime {

CameraView& CameraDirector::GetCamera() const { return engine().camera(); }

void CameraDirector::SetVirtualCamera(VirtualCamera& rig) { _virtualCamera = rig.Handle<VirtualCamera>(); }

}  // namespace slime
