#include "game/farm/farm_controller.h"

#include <stdexcept>

namespace slime {

// Placeholder bodies until the farms are built.
Farm& FarmController::InstanceFarmNewToParent(GameObject&) { throw std::logic_error("farms are not built yet"); }
BigInteger FarmController::GetCountToFarmIndex(int) const { return 0; }
void FarmController::CalculateDifferenceElevatorToFarm(int, const BigInteger&) {}
void FarmController::OnCreate() {}
void FarmController::OnStart() {}
void FarmController::UpdateSaveDataToFarm() {}

}  // namespace slime
