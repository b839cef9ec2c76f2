#pragma once
// One buying spot: the next farm's price in gold and in super cash, each on
// its own button, white when the player holds enough and red otherwise. The
// prices are computed when the spot is placed and again after every commit.
//
// Gold: the first farm bought costs the record's priceGold, the second and
// third minimalPriceGold times the last gold price paid, every later one
// maximalPriceGold times it. Super cash: the gold price in seconds of the
// wallet's income, times percentSuperCash / 100, in whole numbers, and at
// least 1; while the income rate is unknown (0) the super-cash price is not
// computed and its button buys nothing.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class CreatorFarmController;
class GameObject;
class SaveDirector;
class TextLabel;

class CreatorFarm : public Component {
public:
    struct Parts {
        TextLabel* textPriceCoin = nullptr;
        TextLabel* textPriceSuperCash = nullptr;
        GameObject* objectButtonSuperCash = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetCreatorFarmController(CreatorFarmController& controller);
    void SetSaveDirector(SaveDirector& saveDirector);

    // Shows the prices and follows every commit from now on.
    void CalculateStart();
    void BuyFarmGold();
    // The farms of the save, or 0 without one.
    size_t CountFarms() const;
    void BuyFarmSuperCash();
    // The tutorial's offer of the first farm: gold only, at a fixed low price.
    void TutorialStep();

    const BigInteger& priceGold() const { return _priceGold; }
    const BigInteger& priceSuperCash() const { return _priceSuperCash; }
    // The super-cash button is shown and its price known.
    bool OffersSuperCash() const;

    static constexpr int kTutorialPriceGold = 10;

private:
    void CalculateCreatorFarm();
    void ShowPriceGold();
    bool IsAtTutorialOfferStep() const;

    Ref<TextLabel> _textPriceCoin;
    Ref<TextLabel> _textPriceSuperCash;
    Ref<GameObject> _objectButtonSuperCash;
    Ref<CreatorFarmController> _creatorFarmController;
    Ref<SaveDirector> _saveDirector;
    BigInteger _priceGold;
    BigInteger _priceSuperCash;
    bool _priceSuperCashKnown = false;
    Subscription _commitSubscription;  // cut when this spot goes
};

}  // namespace slime
