#pragma once
// The wallet: the always-visible header with the player's gold, super cash
// and income rate (gold per second), and the game's one source of that rate.
//
// The rate is what the save records promise per second: every farm's
// farmGoldSecond, plus the storage's and the elevator's totalTransportation
// (the storage's is a float, counted truncated), times the coin-boost factor
// (truncated to a whole number). The wallet re-reads the save tree after
// every commit, so the texts and the rate follow every change; nothing runs
// per frame. While the shop is open the rate readout is hidden. Income rolls
// the gold figure up to its new value over half a second; a purchase shows
// the lower balance at once.


#include <string>

#include "engine/handle.h"
#include "engine/registry.h"
#include "engine/routine.h"
#include "game/core/numbers/big_integer.h"
#include "game/core/base/setup_change_game_state.h"

namespace slime {

class GameObject;
class SaveDirector;
class UIText;
class UIShop;
class UIndicatorBoostCoinToSecond;
struct SaveData;

class UIWallet : public SetupChangeGameState {
public:
    // The wallet of the running main scene; null when there is none.
    static Ref<UIWallet> Instance;

    struct Parts {
        GameObject* objectGoldSecond = nullptr;
        UIText* textGoldSecond = nullptr;
        UIText* textAllGold = nullptr;
        UIText* textSuperCash = nullptr;
    };
    void SetParts(const Parts& parts);

    // The rate of the last refresh; 0 before the first.
    const BigInteger& GetGoldToSecond() const { return _goldToSecond; }
    // The wallet's shop button.
    void OpenShop();

    // The income rate of a save tree with a coin-boost factor.
    static BigInteger GoldToSecond(const SaveData& data, float boostFactor);

protected:
    void OnCreate() override;
    void OnStart() override;
    void ChangeGameState(GameState gameState) override;

private:
    void UpdateWallet();
    Routine RollGold(BigInteger from, BigInteger to);
    void ShowGold(const BigInteger& gold);
    void CalculateGoldToFarmSecond();
    float CoinBoostFactor() const;

    Ref<GameObject> _objectGoldSecond;
    Ref<UIText> _textGoldSecond;
    Ref<UIText> _textAllGold;
    Ref<UIText> _textSuperCash;
    Inject<SaveDirector> _saveDirector{this};
    Inject<UIndicatorBoostCoinToSecond> _uIndicatorBoostCoinToSecond{this};
    Inject<UIShop> _uiShop{this};
    BigInteger _goldToSecond;
    BigInteger _goldTarget;  // the balance the figure rolls towards
    bool _goldShown = false;
};

}  // namespace slime
