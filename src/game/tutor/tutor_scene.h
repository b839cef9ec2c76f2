#pragma once
// Puts the tutorial into the main scene, from assets/tutor.json: the
// director, and the step components on the objects whose steps they run.
// Built last, once every area stands. With "enabled" false the scene gets
// no tutorial and plays as a game that is past it.

namespace slime {

class Engine;
class GameObject;

void BuildTutorScene(Engine& engine, GameObject& root);

}  // namespace slime
