#pragma once
// The enumerations of the upgrade panel: the area it shows, the unit of a
// shown value, and the key of a kind's icon.

#include <cstdint>
#include <optional>
#include <string_view>

namespace slime {

enum class TypeUpgrade : int32_t { Elevator = 0, Farm = 1, Storage = 2 };

enum class TypeUpgradeText : int32_t { None = 0, Second = 1 };

enum class TypeIconUpgrade : int32_t {
    ElevatorTotalTransportation = 0,
    ElevatorLoad = 1,
    ElevatorMovementSpeed = 2,
    ElevatorUnloadingSpeed = 3,
    StorageSpeedLoading = 4,
    StorageSpeedMoveTrolley = 5,
    StorageTrolleysCargo = 6,
    StorageCountTrolleys = 7,
    FarmCargoCharacter = 8,
    FarmCountCharacter = 9,
    FarmBootyCharacter = 10,
    FarmSpeedMoveCharacter = 11,
    FarmTotalExtraction = 12,
};
inline constexpr int kTypeIconUpgradeCount = 13;

// The member's name ("ElevatorLoad"), and back.
std::string_view TypeIconUpgradeName(TypeIconUpgrade icon);
std::optional<TypeIconUpgrade> ParseTypeIconUpgrade(std::string_view name);
const char* TypeUpgradeName(TypeUpgrade area);  // "Elevator", "Farm", "Storage"

}  // namespace slime
