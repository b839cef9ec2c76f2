#pragma once
// The manager seat of one farm. Its pool is the farm pool, which all farms
// share; only a manager whose indexFarm is this farm's belongs here, and with
// one assigned the farm's workers go on trips without a tap.

#include "engine/handle.h"
#include "game/manager/abstract_manager.h"

namespace slime {

class Farm;

class FarmManager : public AbstractManager {
public:
    void SetFarm(Farm& farm);
    TypeManager Pool() const override { return TypeManager::FarmManager; }
    // The farm workers' permission: a manager is assigned to this farm.
    bool IsMoveCharacterToFarmManager() const { return HasAssignedManager(); }
    int IndexFarm() const;

protected:
    bool Belongs(const Manager& manager) const override { return manager.indexFarm == IndexFarm(); }
    void OpenPanel() override;
    const char* AreaName() const override { return "farm"; }
    std::optional<ManagerKey> FindAssigned() const override;

private:
    Ref<Farm> _farm;
};

}  // namespace slime
