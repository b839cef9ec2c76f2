#pragma once
// Builds the storage beside the elevator on the surface: the building with its
// level sign, the two walking points and the transporter template, from
// assets/storage.json (the defaults here hold where the data is silent), and
// the manager seats of the storage and of the elevator, so the elevator
// (BuildElevatorScene) must be built first.

namespace slime {

class Engine;
class GameObject;

void BuildStorageScene(Engine& engine, GameObject& root);

}  // namespace slime
