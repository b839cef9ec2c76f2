// The ground controller's side of buying farms: where the next buying spot
// goes, and whether the barrier lets it.

#include "game/ground/back_ground_controller.h"
#include "game/farm/farm_controller.h"
#include "game/ground/creator_farm_controller.h"
#include "game/ground/ground_barrier.h"
#include "game/save/save_director.h"

namespace slime {

void BackGroundController::CalculateCreatorNewFarm() {
    // One spot at a time: a second one would leave the first without its tile.
    if (_creatorFarmController->GetCurrentCreatorFarm()) return;
    // Its tile must come after every farm's: while the column is still being
    // built, the buying spot's own start places it once the column stands.
    if (!IsColumnBuilt()) return;
    const Barrier& barrier = _saveDirector->GetSaveDate().barrier;
    if (!barrier.isComplete && _groundBarrier->GetRemainderDivision() == 0) return;
    GameObject& tile = GetGroundFarm();
    _creatorFarmController->InstanceButtonToNewFarm(tile);
}

bool BackGroundController::IsColumnBuilt() const { return !_farmController || _farmController->AllFarmsBuilt(); }

void BackGroundController::InstanceTutorCreatorFarm() {
    if (_creatorFarmController->GetCurrentCreatorFarm()) return;
    GameObject& tile = GetGroundFarm();
    _creatorFarmController->InstanceButtonToNewFarm(tile);
}

}  // namespace slime
