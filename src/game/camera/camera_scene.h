#pragma once
// The camera's part of the main scene: the camera holder, the rig with its
// drag scroll and screen fit, and the screen-edge markers on the control
// layer. Editor values come from assets/camera.json; the rig starts where the
// scene's camera set-up put the world camera.

namespace slime {

class Engine;
class GameObject;

// Call after the main canvas is built (the markers go into its safe area).
void BuildCameraScene(Engine& engine, GameObject& root);

}  // namespace slime
