#pragma once
// Pieces of the scenes that several subsystems share: the camera set-up, the
// main scene's screen canvas and the loading screen. The values come from
// assets/scene.json; the defaults here are what the game uses where the data
// is silent.

#include "engine/resources.h"

namespace slime {

class Engine;
class GameObject;

void ApplyCamera(Engine& engine, const DataNode& camera);
// The canvas "UI" with its full-screen "SafeArea" child; returns the canvas object.
GameObject& BuildMainCanvas(Engine& engine, GameObject& root);
void BuildLoadingScreen(Engine& engine, GameObject& root);

}  // namespace slime
