#pragma once
// The save tree: every bit of the player's progress, rooted at SaveData.
//
// These are plain records with public fields in declaration order; that order
// is also the member order in SaveData.dat, and every field name here is a
// member name in the file, so names and order must not change. Lists are plain
// vectors: the writer derives the stored list form (capacity, change counter)
// from the element count and the vector's capacity, see nrbf_writer.h.
//
// Some names are misspelt in the file format and stay so: ElevatorSaveDate
// (for "Data"), dateTimeDisableApllication, defaultSpedMove..., defaulrPriceBarrier.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/numbers/big_integer.h"
#include "engine/date_time.h"

namespace slime {

enum class TypeFarm : int32_t {
    Portal_1 = 0, Portal_2, Portal_3, Portal_4, Portal_5, Portal_6, Portal_7, Portal_8, Portal_9,
};

enum class TypeContainerManager : int32_t { Junior = 0, Senior = 1, Executive = 2, Super = 3 };

enum class TypeContainerManagerEffect : int32_t {
    AllPriceUpgrade = 0,
    StorageTrolleysCargo = 1,
    StorageSpeedLoading = 2,
    StorageSpeedMoveTrolley = 3,
    FarmBootyCharacter = 4,
    FarmSpeedMoveCharacter = 5,
    ElevatorSpeedMoveElevator = 6,
    ElevatorCargoElevator = 7,
    ElevatorLoadingSpeedElevator = 8,
};

// A string field: nullopt is the null reference, distinct from "".
using SaveString = std::optional<std::string>;

struct FarmSaveData {
    int32_t levelFarm = 0;
    int32_t indexFarm = 0;
    TypeFarm typeFarm = TypeFarm::Portal_1;
    float speedMoveCharacter = 0;
    int32_t countFarmCharacter = 0;
    float speedFarmCharacter = 0;
    BigInteger miningSpeed;
    BigInteger percentMiningSpeed;
    BigInteger workerCapacity;
    BigInteger percentWorkerCapacity;
    BigInteger priceUpgradeFarm;
    int32_t percentPriceUpgradeFarm = 0;
    BigInteger farmGoldSecond;
};

struct ElevatorSaveDate {
    int32_t levelElevator = 0;
    float speedFillingElevator = 0;
    float defaultSpedMoveElevator = 0;
    float speedMoveElevator = 0;
    float percentTimeMoveElevator = 0;
    BigInteger totalTransportation;
    int32_t percentTotalTransportation = 0;
    BigInteger load;
    int32_t percentLoad = 0;
    BigInteger unloadingSpeedElevator;
    BigInteger percentUnloadingSpeedElevator;
    BigInteger priceUpgradeElevator;
    int32_t percentPriceUpgradeElevator = 0;
    float defaultTimeUnlockedFarmToElevator = 0;
};

struct Storage {
    int32_t levelStorage = 0;
    int32_t countTrolleys = 0;
    float defaultSpedMoveTrolley = 0;
    float speedMoveTrolley = 0;
    float percentSpeedMoveTrolley = 0;
    BigInteger trolleyCargo;
    BigInteger percentTrolleyCargo;
    BigInteger speedLoading;
    BigInteger percentSpeedLoading;
    BigInteger priceUpgradeStorage;
    int32_t percentPriceUpgradeStorage = 0;
    float totalTransportation = 0;
    float percentTotalTransportation = 0;
};

struct Manager {
    bool isSelectManager = false;
    TypeContainerManager typeContainerManager = TypeContainerManager::Junior;
    SaveString nameManager;
    TypeContainerManagerEffect typeContainerManagerEffect = TypeContainerManagerEffect::AllPriceUpgrade;
    TypeContainerManagerEffect typeContainerManagerEffectPlus = TypeContainerManagerEffect::AllPriceUpgrade;
    float countFactorEffect = 0;
    SaveString nameFactorEffect;
    float countFactorEffectPlus = 0;
    int32_t indexFarm = 0;
    int32_t timeEffect = 0;
    int32_t timeUpdateEffect = 0;
    bool isWorking = false;
    bool isRepeatWorking = false;
    bool isNotRepeatNotWorking = false;
    DateTime dateTimeStartActivateEffect;
};

struct ManagerFarm {
    BigInteger priceManager;
    BigInteger priceManagerLast;
    int32_t nextCostToPriceManagerToMinimal = 0;
    int32_t nextCostToPriceManagerToNormal = 0;
    int32_t nextCostToPriceManagerToMaximal = 0;
    std::vector<Manager> managers;
};

// ManagerElevator and ManagerStorage share a layout but are distinct classes
// in the file.
struct ManagerElevator {
    BigInteger priceManager;
    BigInteger priceManagerLast;
    int32_t nextCostToPriceManagerToMinimal = 0;
    int32_t nextCostToPriceManagerToMaximal = 0;
    std::vector<Manager> managers;
};

struct ManagerStorage {
    BigInteger priceManager;
    BigInteger priceManagerLast;
    int32_t nextCostToPriceManagerToMinimal = 0;
    int32_t nextCostToPriceManagerToMaximal = 0;
    std::vector<Manager> managers;
};

struct Barrier {
    BigInteger priceBarrier;
    BigInteger defaulrPriceBarrier;
    int32_t indexBarrier = 0;
    float timeBarrier = 0;
    float progressTimeBarrier = 0;
    bool isUnlocked = false;
    bool isInitBarrier = false;
    bool isComplete = false;
};

struct BuyFarm {
    int32_t countBuyFarm = 0;
    BigInteger priceGold;
    BigInteger priceGoldLast;
    int32_t minimalPriceGold = 0;
    int32_t maximalPriceGold = 0;
    int32_t percentSuperCash = 0;
};

struct TutorData {
    bool isCompleteTutor = false;
    int32_t stepTutor = 0;
};

// The version that a new SaveData carries; the only one the game loads.
inline constexpr int32_t kCurrentSaveVersion = 4;

// The sub-records are held by value: the tree always has all of them (a file
// with a null sub-record is refused on reading), and references into the tree
// stay valid for as long as the SaveData lives.
struct SaveData {
    bool notADS = false;
    int32_t version = kCurrentSaveVersion;
    BigInteger allGold;
    BigInteger superCash;
    ElevatorSaveDate elevatorSaveDate;
    ManagerElevator managerElevator;
    std::vector<FarmSaveData> farmSaveDatas;
    ManagerFarm managerFarm;
    Storage storage;
    ManagerStorage managerStorage;
    Barrier barrier;
    BuyFarm buyFarm;
    DateTime dateTimeDisableApllication;
    TutorData tutorData;
};

}  // namespace slime
