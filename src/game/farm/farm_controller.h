#pragma once
// The owner of all farms (mine shafts). It builds one farm per save record,
// top to bottom, on the ground tiles that the ground controller makes, and is
// the elevator's way to a farm's stock. A shared service of the main scene.
//
// (The farm subsystem fills this in; the public face below is what the
// ground controller and the elevator call.)

#include <vector>

#include "engine/component.h"
#include "engine/registry.h"
#include "game/core/big_integer.h"

namespace slime {

class BackGroundController;
class Farm;
class SaveDirector;

class FarmController : public Component {
public:
    // Creates the next farm inside `parent` (a ground tile); called by the ground controller.
    Farm& InstanceFarmNewToParent(GameObject& parent);
    // The stock of farm `indexFarm`.
    BigInteger GetCountToFarmIndex(int indexFarm) const;
    // The elevator took `maxLoadElevator` from farm `indexFarm`.
    void CalculateDifferenceElevatorToFarm(int indexFarm, const BigInteger& maxLoadElevator);
    const std::vector<Farm*>& farms() const { return _farms; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void UpdateSaveDataToFarm();

    Inject<BackGroundController> _backGroundController{this};
    Inject<SaveDirector> _saveDirector{this};
    std::vector<Farm*> _farms;  // farms live as long as the scene, and are never removed
    int _indexFarm = 0;
};

}  // namespace slime
