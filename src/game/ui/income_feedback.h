#pragma once
// What the player sees when income arrives: a number pops up where stock,
// cargo or gold comes in, rises and fades; and at each delivery to the
// storage a few coins fly from the building to the wallet's coin. Off-screen
// arrivals show nothing (they cost nothing either), and with reduced motion
// the coins stay home. The pop-ups and coins come from small pools made once.
//
// The areas call it through Of(engine), which finds it near the top of the
// scene (it is made right after the save director).

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace slime {

class BigInteger;
class Engine;
class TextLabel;
class UIRect;

class IncomeFeedback : public Component {
public:
    enum class Kind { Stock, Cargo, Gold };
    static constexpr int kPopups = 24;
    static constexpr int kCoins = 12;
    static constexpr float kPopupSeconds = 0.9f;
    static constexpr float kCoinSeconds = 0.7f;

    static IncomeFeedback* Of(Engine& engine);

    // "+amount" rising from `world` (nothing for 0 or an off-screen place).
    void ShowIncome(Vec2 world, const BigInteger& amount, Kind kind);
    // Coins from `world` to the wallet's coin.
    void FlyCoins(Vec2 world, int count);

    // For tests: pop-ups and coins now in the air.
    int popupsShown() const;
    int coinsFlying() const;
    // Every pop-up shown so far, by kind (the first minute's script reads them).
    int shownCount(Kind kind) const { return _shown[int(kind)]; }

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    struct Popup {
        Ref<TextLabel> label;
        Vec2 from;
        float age = -1;  // < 0: free
    };
    struct Coin {
        Ref<UIRect> rect;
        Vec2 from, to;  // canvas units
        float age = -1, delay = 0;
    };
    bool EnsureCoins();

    std::vector<Popup> _popups;
    std::vector<Coin> _coins;
    size_t _nextPopup = 0;
    int _shown[3] = {0, 0, 0};
};

}  // namespace slime
