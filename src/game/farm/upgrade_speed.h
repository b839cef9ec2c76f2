#pragma once
// How far an upgraded speed shortens an actor's phase. The walking speed and
// the mining speed of a farm and the loading speed of the elevator rise with
// upgrades; each divides its phase's time by the ratio of the record's figure
// to a new game's (2.0, 5 and 150), never below 1, so an upgrade is seen in
// the world. Each can be turned off in assets/UpgradeConfig.json
// ("speedFromUpgrades": walking, mining, elevatorLoading); off, its ratio is 1.

namespace slime {

class BigInteger;
class Engine;

struct UpgradeSpeedSwitches {
    bool walking = true;
    bool mining = true;
    bool elevatorLoading = true;
    // From "UpgradeConfig"; a missing key is on, a bad one stops the start.
    static UpgradeSpeedSwitches Load(Engine& engine);
};

// figure / a new game's figure, held to 1 ... 1e9; 1 when off or not a number.
float WalkingSpeedRatio(const UpgradeSpeedSwitches& on, float speedMoveCharacter);
float MiningSpeedRatio(const UpgradeSpeedSwitches& on, const BigInteger& miningSpeed);
float ElevatorLoadingSpeedRatio(const UpgradeSpeedSwitches& on, const BigInteger& unloadingSpeedElevator);

}  // namespace slime
