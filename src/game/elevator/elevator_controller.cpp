#include "game/elevator/elevator_controller.h"

#include "game/farm/farm_controller.h"

namespace slime {

// Placeholder bodies until the shaft is built.
void ElevatorController::CalculateCompartments(int) {}
BigInteger ElevatorController::GetCountFarmElevatorToFarm(int indexFarm) const {
    return _farmController->GetCountToFarmIndex(indexFarm);
}
void ElevatorController::CalculateDifferenceElevatorToFarm(int indexFarm, const BigInteger& maxLoadElevator) {
    _farmController->CalculateDifferenceElevatorToFarm(indexFarm, maxLoadElevator);
}
void ElevatorController::UpdateAllCargoElevatorToFarm(const BigInteger& c) { _allCountCargoToFarmElevator += c; }
void ElevatorController::UpdateAllCountCargoToFarmElevator(const BigInteger& c) { _allCountCargoToFarmElevator -= c; }
void ElevatorController::AnimationHouseElevator(bool) {}
bool ElevatorController::IsMoveCharacterToElevatorManager() const { return false; }
void ElevatorController::AnimatorManager() {}

}  // namespace slime
