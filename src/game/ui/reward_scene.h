#pragma once
// The screen pieces of the rewards and the shop: the coin boost (button,
// panel, indicators), the bonus (sliding button, panel), the offline-income
// panel, the shop with its IAP, and the local stand-ins' ad overlay and test
// store question. Built over everything else on the main canvas.

namespace slime {

class Engine;
class GameObject;

void BuildRewardScene(Engine& engine, GameObject& root);

}  // namespace slime
