/*
 * Converts the upgrade enumerations to and from text and loads the icon table. Load reads the
 * "UpgradeConfig" data and uses ParseTypeIconUpgrade to turn each key into an enum value;
 * GetSpriteIconToTypeUpgrade later searches the resulting list.
 */
#include "game/ui/upgrade/upgrade_config.h"

#include <array>

#include "engine/engine.h"

namespace slime {

namespace {
// A name's position is its enum value, so the order must follow TypeIconUpgrade: "ElevatorLoad"
// sits at 1. A new member needs its name at the same place.
constexpr std::array<std::string_view, kTypeIconUpgradeCount> kIconNames{
    "ElevatorTotalTransportation", "ElevatorLoad", "ElevatorMovementSpeed", "ElevatorUnloadingSpeed",
    "StorageSpeedLoading", "StorageSpeedMoveTrolley", "StorageTrolleysCargo", "StorageCountTrolleys",
    "FarmCargoCharacter", "FarmCountCharacter", "FarmBootyCharacter", "FarmSpeedMoveCharacter",
    "FarmTotalExtraction"};
}  // namespace

std::string_view TypeIconUpgradeName(TypeIconUpgrade icon) {
    auto i = static_cast<size_t>(icon);
    // A negative value becomes a huge size_t, so this one test covers both ends; out of range
    // gives an empty name.
    return i < kIconNames.size() ? kIconNames[i] : std::string_view{};
}

std::optional<TypeIconUpgrade> ParseTypeIconUpgrade(std::string_view name) {
    for (size_t i = 0; i < kIconNames.size(); ++i)
        if (kIconNames[i] == name) return static_cast<TypeIconUpgrade>(i);
    return std::nullopt;
}

const char* TypeUpgradeName(TypeUpgrade area) {
    switch (area) {
        case TypeUpgrade::Elevator: return "Elevator";
        case TypeUpgrade::Farm: return "Farm";
        case TypeUpgrade::Storage: return "Storage";
    }
    return "Elevator";
}

const std::string& UpgradeConfig::GetSpriteIconToTypeUpgrade(TypeIconUpgrade icon) const {
    // Static because a reference is returned and must outlive the call.
    static const std::string none;
    for (const auto& entry : _typeUpgradeToSprites)
        if (entry.GetTypeIconUpgrade() == icon) return entry.GetSprite();
    return none;
}

UpgradeConfig UpgradeConfig::Load(Engine& engine) {
    DataNode data = engine.resources().Load("UpgradeConfig");
    DataNode list = data["_typeUpgradeToSprites"];
    UpgradeConfig config;
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode entry = list.At(i);
        auto icon = ParseTypeIconUpgrade(entry["_typeIconUpgrade"].String());
        // The next line dereferences icon, so it relies on Fail not returning.
        if (!icon) entry["_typeIconUpgrade"].Fail("expected an icon key such as \"ElevatorLoad\"");
        config._typeUpgradeToSprites.emplace_back(*icon, entry["_spriteIcon"].String());
    }
    return config;
}

}  // namespace slime
