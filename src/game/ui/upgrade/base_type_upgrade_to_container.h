#pragma once
// The upgrade kinds: small objects, one per row of the upgrade panel, that
// know their label and icon, show the current value and the increase that a
// purchase of n levels would bring, and apply such a purchase to the save.
//
// A kind keeps the live save tree (which lives as long as the save director)
// and, for a farm kind, the farm's index: never a reference into the farm
// list, which grows with every farm bought and is replaced by the reset key.
// A farm kind whose farm has gone shows nothing new and changes nothing.

#include <memory>
#include <optional>

#include "engine/handle.h"
#include "game/ui/upgrade/type_upgrade.h"
#include "game/ui/upgrade/upgrade_config.h"

namespace slime {

class UpgradeContainer;
struct FarmSaveData;
struct SaveData;

class BaseTypeUpgradeToContainer {
public:
    virtual ~BaseTypeUpgradeToContainer() = default;
    // Writes the label, the icon, the current value and the one-level increase.
    virtual void StartUpgradeContainer(SaveData& saveData, UpgradeContainer& upgradeContainer);
    // Shows the increase that `count` levels bring (none for 0).
    virtual void UpgradeContainerToCount(int count);
    // Applies `count` levels to the save (the panel has already raised the level); no commit.
    virtual void UpdateSave(int count);

    // The icon table that every kind shares; set when the panel is built.
    static void SetUpgradeConfig(UpgradeConfig config) { _upgradeConfig = std::move(config); }
    static const UpgradeConfig& GetUpgradeConfig();

protected:
    // Runs at the end of StartUpgradeContainer: the kind's own start.
    virtual void OnStarted() {}
    UpgradeContainer* Row() const { return _upgradeContainer.Get(); }
    const std::string& Icon(TypeIconUpgrade icon) const { return GetUpgradeConfig().GetSpriteIconToTypeUpgrade(icon); }

    SaveData* _saveData = nullptr;
    Ref<UpgradeContainer> _upgradeContainer;

private:
    static std::optional<UpgradeConfig> _upgradeConfig;
};

class BaseFarmUpdateToContainer : public BaseTypeUpgradeToContainer {
public:
    using BaseTypeUpgradeToContainer::StartUpgradeContainer;
    // Farm kinds start here, with the farm's index in the save tree's farm list.
    virtual void StartUpgradeContainer(SaveData& saveData, int indexFarm, UpgradeContainer& upgradeContainer);

protected:
    // The farm's record, or null once it has gone.
    FarmSaveData* Farm() const;
    int _indexFarm = -1;
};

// The kinds of an area, in row order.
std::vector<std::unique_ptr<BaseTypeUpgradeToContainer>> MakeUpgradeKinds(TypeUpgrade area);

}  // namespace slime
