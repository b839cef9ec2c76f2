#pragma once
// The game as the front ends see it: its scenes, registered with an engine.

namespace slime {

class Engine;

inline constexpr const char* kLoadingSceneName = "Loading";

// Registers the loading scene and the main scene and loads the loading scene,
// which hands over to the main scene by itself.
void InstallGame(Engine& engine);

}  // namespace slime
