#pragma once
// The owner of the elevator shaft: its compartments (one stop per farm), the
// car, and the elevator house count. A shared service of the main scene.
//
// (The elevator subsystem fills this in; the public face below is what the
// ground controller, the car and the transporters call.)

#include "engine/component.h"
#include "engine/registry.h"
#include "game/core/big_integer.h"

namespace slime {

class FarmController;
class SaveDirector;

class ElevatorController : public Component {
public:
    // Makes sure there are `count` regular compartments; called after each farm is created.
    void CalculateCompartments(int count);
    BigInteger GetCountFarmElevatorToFarm(int indexFarm) const;
    void CalculateDifferenceElevatorToFarm(int indexFarm, const BigInteger& maxLoadElevator);
    void UpdateAllCargoElevatorToFarm(const BigInteger& countToElevator);
    const BigInteger& GetAllCountCargoToFarmElevator() const { return _allCountCargoToFarmElevator; }
    void UpdateAllCountCargoToFarmElevator(const BigInteger& countLeft);
    void AnimationHouseElevator(bool isAnimation);
    bool IsMoveCharacterToElevatorManager() const;
    void AnimatorManager();

private:
    Inject<FarmController> _farmController{this};
    Inject<SaveDirector> _saveDirector{this};
    BigInteger _allCountCargoToFarmElevator;
};

}  // namespace slime
