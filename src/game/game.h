#pragma once
// The game as the front ends see it: its scenes, registered with an engine.

#include "services/outside_services.h"

namespace slime {

class Engine;

inline constexpr const char* kLoadingSceneName = "Loading";

// Puts the outside services (the local stand-ins) on the engine, installs the
// game's analytics providers, registers the loading scene and the main scene
// and loads the loading scene, which hands over to the main scene by itself.
void InstallGame(Engine& engine, const OutsideServicesOptions& services);

}  // namespace slime
