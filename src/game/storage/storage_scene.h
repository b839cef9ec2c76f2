#pragma once
// Builds the top of the production chain: the elevator (house, shaft and car)
// and, beside it on the surface, the storage building with its level sign, the
// two walking points and the transporter template, from assets/elevator.json
// and assets/storage.json; the defaults here hold where the data is silent.

namespace slime {

class Engine;
class GameObject;

void BuildElevatorAndStorageScene(Engine& engine, GameObject& root);

}  // namespace slime
