/*
 * Holds what the upgrade kinds share: the icon table, the link to the save and the panel row, and
 * the lookup of a farm's record. MakeUpgradeKinds creates the objects for an area, and
 * StartUpgradeContainer must then connect each one before its row or save data can be used.
 */
#include "game/ui/upgrade/base_type_upgrade_to_container.h"

#include "game/save/save_records.h"
#include "game/ui/upgrade/upgrade_container.h"
#include "game/ui/upgrade/upgrade_kinds.h"

namespace slime {

std::optional<UpgradeConfig> BaseTypeUpgradeToContainer::_upgradeConfig;

const UpgradeConfig& BaseTypeUpgradeToContainer::GetUpgradeConfig() {
    // A static object, so the returned reference stays valid when no table has been set.
    static const UpgradeConfig empty;
    return _upgradeConfig ? *_upgradeConfig : empty;
}

void BaseTypeUpgradeToContainer::StartUpgradeContainer(SaveData& saveData, UpgradeContainer& upgradeContainer) {
    _saveData = &saveData;
    _upgradeContainer = upgradeContainer.Handle<UpgradeContainer>();
    // Comes last because a kind's own start may use the save data and the row stored above.
    OnStarted();
}

// By default a purchase shows and changes nothing; a kind overrides what it needs.
void BaseTypeUpgradeToContainer::UpgradeContainerToCount(int) {}
void BaseTypeUpgradeToContainer::UpdateSave(int) {}

void BaseFarmUpdateToContainer::StartUpgradeContainer(SaveData& saveData, int indexFarm,
                                                      UpgradeContainer& upgradeContainer) {
    // Set before the base call, which runs OnStarted, where a farm kind may already ask for
    // Farm().
    _indexFarm = indexFarm;
    BaseTypeUpgradeToContainer::StartUpgradeContainer(saveData, upgradeContainer);
}

FarmSaveData* BaseFarmUpdateToContainer::Farm() const {
    if (!_saveData || _indexFarm < 0) return nullptr;
    auto& farms = _saveData->farmSaveDatas;
    size_t at = static_cast<size_t>(_indexFarm);
    // A record usually sits at the position equal to its index, but the stored index is checked
    // too, because position alone could pick another farm. If farm 2 sits at position 1, this test
    // fails and the loop below finds it. The pointer is for immediate use: look it up again after
    // the list may have changed.
    if (at < farms.size() && farms[at].indexFarm == _indexFarm) return &farms[at];
    for (auto& farm : farms)
        if (farm.indexFarm == _indexFarm) return &farm;
    return nullptr;
}

std::vector<std::unique_ptr<BaseTypeUpgradeToContainer>> MakeUpgradeKinds(TypeUpgrade area) {
    std::vector<std::unique_ptr<BaseTypeUpgradeToContainer>> kinds;
    // The order of the calls is the order of the rows, so moving a line moves its row. An area
    // that matches no case gives an empty list.
    switch (area) {
        case TypeUpgrade::Storage:
            kinds.push_back(std::make_unique<StorageTotalTransportation>());
            kinds.push_back(std::make_unique<StorageTransporters>());
            kinds.push_back(std::make_unique<StorageTrolleysCargo>());
            kinds.push_back(std::make_unique<StorageSpeedLoading>());
            kinds.push_back(std::make_unique<StorageSpeedMoveTrolley>());
            break;
        case TypeUpgrade::Farm:
            kinds.push_back(std::make_unique<FarmTotalExtraction>());
            kinds.push_back(std::make_unique<FarmCountCharacter>());
            kinds.push_back(std::make_unique<FarmWalkingSpeed>());
            kinds.push_back(std::make_unique<FarmMiningSpeed>());
            kinds.push_back(std::make_unique<FarmWorkerCapacity>());
            break;
        case TypeUpgrade::Elevator:
            kinds.push_back(std::make_unique<ElevatorTotalTransportation>());
            kinds.push_back(std::make_unique<ElevatorLoad>());
            kinds.push_back(std::make_unique<ElevatorMovementSpeed>());
            kinds.push_back(std::make_unique<ElevatorLoadingSpeed>());
            break;
    }
    return kinds;
}

}  // namespace slime
