#include "game/manager/farm_manager.h"

#include "game/farm/farm.h"

namespace slime {

void FarmManager::SetFarm(Farm& farm) { _farm = farm.Handle<Farm>(); }

int FarmManager::IndexFarm() const {
    Farm* farm = _farm.Get();
    return farm ? farm->GetIndexFarmSaveData() : -1;
}

void FarmManager::OpenPanel() {}

}  // namespace slime
