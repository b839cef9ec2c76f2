#pragma once
// The farms of the main scene, from assets/farm.json: the object "Farms" with
// the farm controller, the farm template with its level sign, portal, paddock
// and stock label, and the worker template. Farm k is "Mine Shaft k" on the ground tile "Tile k",
// its workers "Worker 1", "Worker 2", ... The ground (BuildGroundScene) is
// built first.
//
// The art table must give every farm kind a row; a missing kind, or a time
// that cannot work (a walk of 0 seconds), stops the start with one message
// that names the file and the value.

namespace slime {

class Engine;
class GameObject;

void BuildFarmScene(Engine& engine, GameObject& root);

}  // namespace slime
