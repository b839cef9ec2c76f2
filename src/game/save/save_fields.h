#pragma once
// Each save record's members in stored order, with their stored names and
// types: the one list that the stored layout, the writer, both readers and the
// JSON mapping walk. Also what the two readers share: the fault a read ends
// with and the stored date's form.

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

namespace save_fields {

using namespace nrbf;

inline DateTime DateFromRaw(uint64_t raw) {
    auto kind = static_cast<uint8_t>(raw >> 62);
    // Kind 3 is .NET's local time in the repeated hour of a clock change.
    return {static_cast<int64_t>(raw & kTicksMask), kind == 0   ? DateTimeKind::Unspecified
                                                    : kind == 1 ? DateTimeKind::Utc
                                                                : DateTimeKind::Local};
}

// Each record's fields in member order, with their stored names: the stored
// layout is built from these, both readers and the JSON reader fill them, the
// writer and the JSON printer read them (through FieldsOf). M is where the
// members go to or come from: Bool, Int, Float, Date, Str and Big (name,
// value), Enum(name, class, value), Rec(name, class, record) and List(name,
// list class, element class, vector), each taking the next member. A new
// member of a record is one line here, in its stored place.
template <class M>
void Fields(M& m, SaveData& r) {
    m.Bool("notADS", r.notADS);
    m.Int("version", r.version);
    m.Big("allGold", r.allGold);
    m.Big("superCash", r.superCash);
    m.Rec("elevatorSaveDate", SaveClass::ElevatorSaveDate, r.elevatorSaveDate);
    m.Rec("managerElevator", SaveClass::ManagerElevator, r.managerElevator);
    m.List("farmSaveDatas", SaveClass::FarmList, SaveClass::FarmSaveData, r.farmSaveDatas);
    m.Rec("managerFarm", SaveClass::ManagerFarm, r.managerFarm);
    m.Rec("storage", SaveClass::Storage, r.storage);
    m.Rec("managerStorage", SaveClass::ManagerStorage, r.managerStorage);
    m.Rec("barrier", SaveClass::Barrier, r.barrier);
    m.Rec("buyFarm", SaveClass::BuyFarm, r.buyFarm);
    m.Date("dateTimeDisableApllication", r.dateTimeDisableApllication);
    m.Rec("tutorData", SaveClass::TutorData, r.tutorData);
}
template <class M>
void Fields(M& m, FarmSaveData& r) {
    m.Int("levelFarm", r.levelFarm);
    m.Int("indexFarm", r.indexFarm);
    m.Enum("typeFarm", SaveClass::TypeFarm, r.typeFarm);
    m.Float("speedMoveCharacter", r.speedMoveCharacter);
    m.Int("countFarmCharacter", r.countFarmCharacter);
    m.Float("speedFarmCharacter", r.speedFarmCharacter);
    m.Big("miningSpeed", r.miningSpeed);
    m.Big("percentMiningSpeed", r.percentMiningSpeed);
    m.Big("workerCapacity", r.workerCapacity);
    m.Big("percentWorkerCapacity", r.percentWorkerCapacity);
    m.Big("priceUpgradeFarm", r.priceUpgradeFarm);
    m.Int("percentPriceUpgradeFarm", r.percentPriceUpgradeFarm);
    m.Big("farmGoldSecond", r.farmGoldSecond);
}
template <class M>
void Fields(M& m, ElevatorSaveDate& r) {
    m.Int("levelElevator", r.levelElevator);
    m.Float("speedFillingElevator", r.speedFillingElevator);
    m.Float("defaultSpedMoveElevator", r.defaultSpedMoveElevator);
    m.Float("speedMoveElevator", r.speedMoveElevator);
    m.Float("percentTimeMoveElevator", r.percentTimeMoveElevator);
    m.Big("totalTransportation", r.totalTransportation);
    m.Int("percentTotalTransportation", r.percentTotalTransportation);
    m.Big("load", r.load);
    m.Int("percentLoad", r.percentLoad);
    m.Big("unloadingSpeedElevator", r.unloadingSpeedElevator);
    m.Big("percentUnloadingSpeedElevator", r.percentUnloadingSpeedElevator);
    m.Big("priceUpgradeElevator", r.priceUpgradeElevator);
    m.Int("percentPriceUpgradeElevator", r.percentPriceUpgradeElevator);
    m.Float("defaultTimeUnlockedFarmToElevator", r.defaultTimeUnlockedFarmToElevator);
}
template <class M>
void Fields(M& m, Storage& r) {
    m.Int("levelStorage", r.levelStorage);
    m.Int("countTrolleys", r.countTrolleys);
    m.Float("defaultSpedMoveTrolley", r.defaultSpedMoveTrolley);
    m.Float("speedMoveTrolley", r.speedMoveTrolley);
    m.Float("percentSpeedMoveTrolley", r.percentSpeedMoveTrolley);
    m.Big("trolleyCargo", r.trolleyCargo);
    m.Big("percentTrolleyCargo", r.percentTrolleyCargo);
    m.Big("speedLoading", r.speedLoading);
    m.Big("percentSpeedLoading", r.percentSpeedLoading);
    m.Big("priceUpgradeStorage", r.priceUpgradeStorage);
    m.Int("percentPriceUpgradeStorage", r.percentPriceUpgradeStorage);
    m.Float("totalTransportation", r.totalTransportation);
    m.Float("percentTotalTransportation", r.percentTotalTransportation);
}
template <class M>
void Fields(M& m, ManagerFarm& r) {
    m.Big("priceManager", r.priceManager);
    m.Big("priceManagerLast", r.priceManagerLast);
    m.Int("nextCostToPriceManagerToMinimal", r.nextCostToPriceManagerToMinimal);
    m.Int("nextCostToPriceManagerToNormal", r.nextCostToPriceManagerToNormal);
    m.Int("nextCostToPriceManagerToMaximal", r.nextCostToPriceManagerToMaximal);
    m.List("managers", SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
template <class M, class Area>
void AreaFields(M& m, Area& r) {
    m.Big("priceManager", r.priceManager);
    m.Big("priceManagerLast", r.priceManagerLast);
    m.Int("nextCostToPriceManagerToMinimal", r.nextCostToPriceManagerToMinimal);
    m.Int("nextCostToPriceManagerToMaximal", r.nextCostToPriceManagerToMaximal);
    m.List("managers", SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
template <class M>
void Fields(M& m, ManagerElevator& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, ManagerStorage& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, Manager& r) {
    m.Bool("isSelectManager", r.isSelectManager);
    m.Enum("typeContainerManager", SaveClass::TypeContainerManager, r.typeContainerManager);
    m.Str("nameManager", r.nameManager);
    m.Enum("typeContainerManagerEffect", SaveClass::TypeContainerManagerEffect, r.typeContainerManagerEffect);
    m.Enum("typeContainerManagerEffectPlus", SaveClass::TypeContainerManagerEffect, r.typeContainerManagerEffectPlus);
    m.Float("countFactorEffect", r.countFactorEffect);
    m.Str("nameFactorEffect", r.nameFactorEffect);
    m.Float("countFactorEffectPlus", r.countFactorEffectPlus);
    m.Int("indexFarm", r.indexFarm);
    m.Int("timeEffect", r.timeEffect);
    m.Int("timeUpdateEffect", r.timeUpdateEffect);
    m.Bool("isWorking", r.isWorking);
    m.Bool("isRepeatWorking", r.isRepeatWorking);
    m.Bool("isNotRepeatNotWorking", r.isNotRepeatNotWorking);
    m.Date("dateTimeStartActivateEffect", r.dateTimeStartActivateEffect);
}
template <class M>
void Fields(M& m, Barrier& r) {
    m.Big("priceBarrier", r.priceBarrier);
    m.Big("defaulrPriceBarrier", r.defaulrPriceBarrier);
    m.Int("indexBarrier", r.indexBarrier);
    m.Float("timeBarrier", r.timeBarrier);
    m.Float("progressTimeBarrier", r.progressTimeBarrier);
    m.Bool("isUnlocked", r.isUnlocked);
    m.Bool("isInitBarrier", r.isInitBarrier);
    m.Bool("isComplete", r.isComplete);
}
template <class M>
void Fields(M& m, BuyFarm& r) {
    m.Int("countBuyFarm", r.countBuyFarm);
    m.Big("priceGold", r.priceGold);
    m.Big("priceGoldLast", r.priceGoldLast);
    m.Int("minimalPriceGold", r.minimalPriceGold);
    m.Int("maximalPriceGold", r.maximalPriceGold);
    m.Int("percentSuperCash", r.percentSuperCash);
}
template <class M>
void Fields(M& m, TutorData& r) {
    m.Bool("isCompleteTutor", r.isCompleteTutor);
    m.Int("stepTutor", r.stepTutor);
}

// The fields of a record that is only read: M takes each member by const
// reference, so nothing is written through the cast.
template <class M, class R>
void FieldsOf(M& m, const R& r) {
    Fields(m, const_cast<R&>(r));
}

}  // namespace save_fields
}  // namespace slime
