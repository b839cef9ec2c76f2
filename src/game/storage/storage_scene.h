#pragma once
// Builds the storage beside the elevator on the surface: the building with its
// level sign, the two walking points, the transporter template and the
// storage's manager seat, from assets/storage.json (the defaults here hold
// where the data is silent).

namespace slime {

class Engine;
class GameObject;

void BuildStorageScene(Engine& engine, GameObject& root);

}  // namespace slime
