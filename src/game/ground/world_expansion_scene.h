#pragma once
// The world expansion's part of the main scene: the owner of the buying spots
// with the spot's template, and the ground barrier with its lock and timer.
// Editor values come from assets/creator_farm.json and assets/barrier.json.

namespace slime {

class Engine;
class GameObject;

// Call after the ground is built: the barrier hangs on the ground's fixed tiles.
void BuildWorldExpansionScene(Engine& engine, GameObject& root);

}  // namespace slime
