/*
 * Copies the rig's x and y to the engine's camera, and the size only for an orthographic lens.
 */
#include "game/camera/virtual_camera.h"

#include "engine/engine.h"

namespace slime {

void VirtualCamera::ApplyToMainCamera() {
    CameraView& view = engine().camera();
    view.position = gameObject().Position().xy();
    if (lens.orthographic) view.orthographicSize = lens.orthographicSize;
}

}  // namespace slime
