#pragma once
// Builds the upgrade panel "Upgrade" on the main canvas, hidden, from
// assets/upgrade_panel.json (choices, bar width, area pictures, sizes),
// assets/panel.json (the look every panel shares) and assets/UpgradeConfig.json
// (the kinds' icons).

namespace slime {

class Engine;
class GameObject;

void BuildUpgradePanel(Engine& engine, GameObject& canvas);

}  // namespace slime
