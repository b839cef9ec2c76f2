#pragma once
// The wallet header of the main screen, built into the canvas's safe area:
// gold on the left with the income rate under it, super cash and the shop
// button on the right. Layout values come from assets/wallet.json.

namespace slime {

class Engine;
class GameObject;

void BuildWalletHeader(Engine& engine, GameObject& safeArea);

}  // namespace slime
