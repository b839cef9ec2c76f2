#pragma once
// The composition root of the main scene.
//
// InstallBindings registers the shared services in a fixed order: first the
// game-state director, which the registry constructs, then one component of
// each service type found in the scene, which must hold exactly one of each
// (the registry stops the start otherwise, naming the type). The Engine then
// fills every component's marked fields before any creation hook runs.
//
// Subsystems that are not in the game yet are not bound; each is added here,
// in its place in the order, when it joins the scene.

#include "engine/registry.h"

namespace slime {

class GameObject;

class UntitledInstaller {
public:
    static void InstallBindings(ServiceRegistry& registry, const GameObject& scene);
};

}  // namespace slime
