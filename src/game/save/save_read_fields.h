#pragma once
// What the two save readers share: the fault a read ends with, the stored
// date's form, and each record's members in stored order.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/save/nrbf_format.h"
#include "game/save/nrbf_schema.h"
#include "game/save/save_records.h"

namespace slime {

namespace nrbf {

// A refused file: the byte offset and what was expected there.
struct Failure {
    size_t offset;
    std::string expected;
};

}  // namespace nrbf

namespace read_fields {

using namespace nrbf;

inline DateTime DateFromRaw(uint64_t raw) {
    auto kind = static_cast<uint8_t>(raw >> 62);
    // Kind 3 is .NET's local time in the repeated hour of a clock change.
    return {static_cast<int64_t>(raw & kTicksMask), kind == 0   ? DateTimeKind::Unspecified
                                                    : kind == 1 ? DateTimeKind::Utc
                                                                : DateTimeKind::Local};
}

// Each record's fields in member order, for both readers. M is where
// the members come from: Bool(), Int(), Float(), Date(), Str(), Big(out),
// Enum(class), Rec(class, out) and List(list class, element class, out), each
// taking the next member.
template <class M>
void Fields(M& m, SaveData& r) {
    r.notADS = m.Bool();
    r.version = m.Int();
    m.Big(r.allGold);
    m.Big(r.superCash);
    m.Rec(SaveClass::ElevatorSaveDate, r.elevatorSaveDate);
    m.Rec(SaveClass::ManagerElevator, r.managerElevator);
    m.List(SaveClass::FarmList, SaveClass::FarmSaveData, r.farmSaveDatas);
    m.Rec(SaveClass::ManagerFarm, r.managerFarm);
    m.Rec(SaveClass::Storage, r.storage);
    m.Rec(SaveClass::ManagerStorage, r.managerStorage);
    m.Rec(SaveClass::Barrier, r.barrier);
    m.Rec(SaveClass::BuyFarm, r.buyFarm);
    r.dateTimeDisableApllication = m.Date();
    m.Rec(SaveClass::TutorData, r.tutorData);
}
template <class M>
void Fields(M& m, FarmSaveData& r) {
    r.levelFarm = m.Int();
    r.indexFarm = m.Int();
    r.typeFarm = static_cast<TypeFarm>(m.Enum(SaveClass::TypeFarm));
    r.speedMoveCharacter = m.Float();
    r.countFarmCharacter = m.Int();
    r.speedFarmCharacter = m.Float();
    m.Big(r.miningSpeed);
    m.Big(r.percentMiningSpeed);
    m.Big(r.workerCapacity);
    m.Big(r.percentWorkerCapacity);
    m.Big(r.priceUpgradeFarm);
    r.percentPriceUpgradeFarm = m.Int();
    m.Big(r.farmGoldSecond);
}
template <class M>
void Fields(M& m, ElevatorSaveDate& r) {
    r.levelElevator = m.Int();
    r.speedFillingElevator = m.Float();
    r.defaultSpedMoveElevator = m.Float();
    r.speedMoveElevator = m.Float();
    r.percentTimeMoveElevator = m.Float();
    m.Big(r.totalTransportation);
    r.percentTotalTransportation = m.Int();
    m.Big(r.load);
    r.percentLoad = m.Int();
    m.Big(r.unloadingSpeedElevator);
    m.Big(r.percentUnloadingSpeedElevator);
    m.Big(r.priceUpgradeElevator);
    r.percentPriceUpgradeElevator = m.Int();
    r.defaultTimeUnlockedFarmToElevator = m.Float();
}
template <class M>
void Fields(M& m, Storage& r) {
    r.levelStorage = m.Int();
    r.countTrolleys = m.Int();
    r.defaultSpedMoveTrolley = m.Float();
    r.speedMoveTrolley = m.Float();
    r.percentSpeedMoveTrolley = m.Float();
    m.Big(r.trolleyCargo);
    m.Big(r.percentTrolleyCargo);
    m.Big(r.speedLoading);
    m.Big(r.percentSpeedLoading);
    m.Big(r.priceUpgradeStorage);
    r.percentPriceUpgradeStorage = m.Int();
    r.totalTransportation = m.Float();
    r.percentTotalTransportation = m.Float();
}
template <class M>
void Fields(M& m, ManagerFarm& r) {
    m.Big(r.priceManager);
    m.Big(r.priceManagerLast);
    r.nextCostToPriceManagerToMinimal = m.Int();
    r.nextCostToPriceManagerToNormal = m.Int();
    r.nextCostToPriceManagerToMaximal = m.Int();
    m.List(SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
template <class M, class Area>
void AreaFields(M& m, Area& r) {
    m.Big(r.priceManager);
    m.Big(r.priceManagerLast);
    r.nextCostToPriceManagerToMinimal = m.Int();
    r.nextCostToPriceManagerToMaximal = m.Int();
    m.List(SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
template <class M>
void Fields(M& m, ManagerElevator& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, ManagerStorage& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, Manager& r) {
    r.isSelectManager = m.Bool();
    r.typeContainerManager = static_cast<TypeContainerManager>(m.Enum(SaveClass::TypeContainerManager));
    r.nameManager = m.Str();
    r.typeContainerManagerEffect =
        static_cast<TypeContainerManagerEffect>(m.Enum(SaveClass::TypeContainerManagerEffect));
    r.typeContainerManagerEffectPlus =
        static_cast<TypeContainerManagerEffect>(m.Enum(SaveClass::TypeContainerManagerEffect));
    r.countFactorEffect = m.Float();
    r.nameFactorEffect = m.Str();
    r.countFactorEffectPlus = m.Float();
    r.indexFarm = m.Int();
    r.timeEffect = m.Int();
    r.timeUpdateEffect = m.Int();
    r.isWorking = m.Bool();
    r.isRepeatWorking = m.Bool();
    r.isNotRepeatNotWorking = m.Bool();
    r.dateTimeStartActivateEffect = m.Date();
}
template <class M>
void Fields(M& m, Barrier& r) {
    m.Big(r.priceBarrier);
    m.Big(r.defaulrPriceBarrier);
    r.indexBarrier = m.Int();
    r.timeBarrier = m.Float();
    r.progressTimeBarrier = m.Float();
    r.isUnlocked = m.Bool();
    r.isInitBarrier = m.Bool();
    r.isComplete = m.Bool();
}
template <class M>
void Fields(M& m, BuyFarm& r) {
    r.countBuyFarm = m.Int();
    m.Big(r.priceGold);
    m.Big(r.priceGoldLast);
    r.minimalPriceGold = m.Int();
    r.maximalPriceGold = m.Int();
    r.percentSuperCash = m.Int();
}
template <class M>
void Fields(M& m, TutorData& r) {
    r.isCompleteTutor = m.Bool();
    r.stepTutor = m.Int();
}

}  // namespace read_fields
}  // namespace slime
