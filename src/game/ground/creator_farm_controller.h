#pragma once
// Buying new farms: the owner of the buying spot below the lowest farm and
// the one place where farms are bought. A shared service of the main scene.
//
// The ground controller asks for a spot on a fresh tile; the spot shows the
// next farm's price in gold and in super cash and calls back here when one of
// its buttons is tapped. A purchase appends a farm record grown from the farm
// above, has the ground build the farm on a new tile in place of the spot's,
// and asks the ground for the next spot (which the barrier may withhold).
// One frame after the scene starts, the controller asks for the first spot.

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class BackGroundController;
class CreatorFarm;
class SaveDirector;

class CreatorFarmController : public Component {
public:
    Template _creatorFarm;  // the buying spot, cloned for each new one

    // Puts a buying spot on `parent` (a ground tile) and shows its prices.
    void InstanceButtonToNewFarm(GameObject& parent);
    // The prices come by value: the spot recomputes its own during the purchase's commits.
    void BuyFarmGold(BigInteger price);
    void BuyFarmSuperCash(BigInteger priceSuperCash);
    // The worker capacity of the next farm, grown from the lowest farm's.
    BigInteger GetPriceToLastFarm() const;
    // The spot now shown, if any.
    CreatorFarm* GetCurrentCreatorFarm() const { return _currentCreatorFarm.Get(); }
    // After a farm was bought and committed, with the new farm and the next spot in place.
    Event<> onChangeBuyFarm;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void CalculateNewFarm();
    Routine DelayCreateSpot();
    void OfferFirstFarmToNewGame();

    Inject<BackGroundController> _backGroundController{this};
    Inject<SaveDirector> _saveDirector{this};
    Ref<CreatorFarm> _currentCreatorFarm;
};

}  // namespace slime
