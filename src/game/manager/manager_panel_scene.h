#pragma once
// Builds the manager panel under the main canvas's safe area, hidden.

namespace slime {

class Engine;
class GameObject;

void BuildManagerPanel(Engine& engine, GameObject& safeArea);

}  // namespace slime
