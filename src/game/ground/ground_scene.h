#pragma once
// The ground of the main scene, from assets/ground.json: the object "Ground"
// with the ground controller, its fixed tiles (the top tile and the bottom
// tiles under the column) and the template of an added tile.

namespace slime {

class Engine;
class GameObject;

void BuildGroundScene(Engine& engine, GameObject& root);

}  // namespace slime
