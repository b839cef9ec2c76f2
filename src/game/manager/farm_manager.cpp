/*
 * Ties a seat to one farm by its index, so that seats sharing the farm pool each find only their
 * own manager.
 */
#include "game/manager/farm_manager.h"

#include "game/farm/farm.h"
#include "game/manager/manager_director.h"
#include "game/manager/ui_manager.h"
#include "game/tutor/manager_tutorial_controller.h"

namespace slime {

void FarmManager::SetFarm(Farm& farm) { _farm = farm.Handle<Farm>(); }

int FarmManager::IndexFarm() const {
    Farm* farm = _farm.Get();
    return farm ? farm->GetIndexFarmSaveData() : -1;
}

std::optional<ManagerKey> FarmManager::FindAssigned() const {
    // Two hundred seats ask after every commit: the director walks the pool once for all.
    if (ManagerDirector* director = ManagerDirector::Instance.Get(); director && &director->engine() == &engine())
        return director->FirstAssignedFarmManager(IndexFarm());
    // No director, or one that belongs to another engine: the seat walks the pool itself.
    return AbstractManager::FindAssigned();
}

void FarmManager::OpenPanel() {
    UIManager* panel = _uiManager.get();
    if (!panel) return;
    // The farm is set first, so that the panel already has it when it opens.
    panel->SetFarmData(IndexFarm());
    panel->OpenManagerPanel(TypeManager::FarmManager);
    if (auto* tutor = gameObject().GetComponent<ManagerTutorialController>()) tutor->ClickToManager();
}

}  // namespace slime
