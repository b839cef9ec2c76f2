/*
 * Turns an upgraded speed into the number that its phase's time is divided by. Three thin
 * functions each pair a switch with a new game's figure and leave the bounding to Ratio. Each base
 * is read from the default save data on the first call and kept from then on.
 */
#include "game/farm/upgrade_speed.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/save/get_save_data.h"

namespace slime {

namespace {
float Ratio(bool on, double figure, double base) {
    // Written as a negation so that a NaN base also ends here.
    if (!on || !(base > 0)) return 1;
    double ratio = figure / base;
    // A NaN would pass through clamp, since its comparisons are both false.
    if (std::isnan(ratio)) return 1;
    // With a base of 2, a figure of 3 gives 1.5, while 1 gives 0.5 and is raised to 1.
    return static_cast<float>(std::clamp(ratio, 1.0, 1e9));
}
}  // namespace

UpgradeSpeedSwitches UpgradeSpeedSwitches::Load(Engine& engine) {
    UpgradeSpeedSwitches on;
    DataNode data = engine.resources().Load("UpgradeConfig");
    if (!data.Has("speedFromUpgrades")) return on;
    DataNode node = data["speedFromUpgrades"];
    on.walking = node.Bool("walking", on.walking);
    on.mining = node.Bool("mining", on.mining);
    on.elevatorLoading = node.Bool("elevatorLoading", on.elevatorLoading);
    return on;
}

float WalkingSpeedRatio(const UpgradeSpeedSwitches& on, float speedMoveCharacter) {
    static const float base = GetSaveData::GetDefaultFarmSaveData().speedMoveCharacter;
    return Ratio(on.walking, speedMoveCharacter, base);
}

float MiningSpeedRatio(const UpgradeSpeedSwitches& on, const BigInteger& miningSpeed) {
    static const double base = GetSaveData::GetDefaultFarmSaveData().miningSpeed.ToDouble();
    return Ratio(on.mining, miningSpeed.ToDouble(), base);
}

float ElevatorLoadingSpeedRatio(const UpgradeSpeedSwitches& on, const BigInteger& unloadingSpeedElevator) {
    static const double base = GetSaveData::ResetToDefault().elevatorSaveDate.unloadingSpeedElevator.ToDouble();
    return Ratio(on.elevatorLoading, unloadingSpeedElevator.ToDouble(), base);
}

}  // namespace slime
