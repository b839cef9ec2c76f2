/*
 * Holds one Fields overload per save record, each a fixed walk that asks a source M for the
 * members in stored order and puts them into the record. Scalars, strings and dates come back as
 * return values, while amounts, sub-records and lists are filled through references to the
 * record's own members. SaveData is the root, and its Rec and List calls pass the class and the
 * target of each child. The order of the calls is the contract: M takes the next member each time,
 * so a swapped or skipped line would shift what follows. DateFromRaw splits a stored 64-bit date
 * into ticks and kind.
 */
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

// The top two bits are the kind and the rest the ticks: 0x4000000000000005 gives kind 1, so Utc,
// with 5 ticks. Kinds 2 and 3 both come out as Local, so the result no longer tells them apart.
inline DateTime DateFromRaw(uint64_t raw) {
    auto kind = static_cast<uint8_t>(raw >> 62);
    // Kind 3 is .NET's local time in the repeated hour of a clock change.
    return {static_cast<int64_t>(raw & kTicksMask), kind == 0   ? DateTimeKind::Unspecified
                                                    : kind == 1 ? DateTimeKind::Utc
                                                                : DateTimeKind::Local};
}

// Each record's fields in member order, with their stored names: the stored
// layout is built from these, and both readers walk them. M is where the
// members come from: Bool(name), Int(name), Float(name), Date(name),
// Str(name), Big(name, out), Enum(name, class), Rec(name, class, out) and
// List(name, list class, element class, out), each taking the next member.
template <class M>
void Fields(M& m, SaveData& r) {
    r.notADS = m.Bool("notADS");
    // Stored as read; this walk does not compare it with kCurrentSaveVersion, so a caller that
    // cares has to look at the record afterwards.
    r.version = m.Int("version");
    m.Big("allGold", r.allGold);
    m.Big("superCash", r.superCash);
    m.Rec("elevatorSaveDate", SaveClass::ElevatorSaveDate, r.elevatorSaveDate);
    m.Rec("managerElevator", SaveClass::ManagerElevator, r.managerElevator);
    // A list is a class of its own in the file, separate from the class of its elements, which is
    // why both are passed.
    m.List("farmSaveDatas", SaveClass::FarmList, SaveClass::FarmSaveData, r.farmSaveDatas);
    m.Rec("managerFarm", SaveClass::ManagerFarm, r.managerFarm);
    m.Rec("storage", SaveClass::Storage, r.storage);
    m.Rec("managerStorage", SaveClass::ManagerStorage, r.managerStorage);
    m.Rec("barrier", SaveClass::Barrier, r.barrier);
    m.Rec("buyFarm", SaveClass::BuyFarm, r.buyFarm);
    // The string is the stored name and has to keep the file's spelling.
    r.dateTimeDisableApllication = m.Date("dateTimeDisableApllication");
    m.Rec("tutorData", SaveClass::TutorData, r.tutorData);
}
template <class M>
void Fields(M& m, FarmSaveData& r) {
    r.levelFarm = m.Int("levelFarm");
    r.indexFarm = m.Int("indexFarm");
    // The cast does not check for a known portal. The enumeration has a fixed int32 underlying
    // type, so a number without an enumerator is kept as it is.
    r.typeFarm = static_cast<TypeFarm>(m.Enum("typeFarm", SaveClass::TypeFarm));
    r.speedMoveCharacter = m.Float("speedMoveCharacter");
    r.countFarmCharacter = m.Int("countFarmCharacter");
    r.speedFarmCharacter = m.Float("speedFarmCharacter");
    m.Big("miningSpeed", r.miningSpeed);
    m.Big("percentMiningSpeed", r.percentMiningSpeed);
    m.Big("workerCapacity", r.workerCapacity);
    m.Big("percentWorkerCapacity", r.percentWorkerCapacity);
    m.Big("priceUpgradeFarm", r.priceUpgradeFarm);
    r.percentPriceUpgradeFarm = m.Int("percentPriceUpgradeFarm");
    m.Big("farmGoldSecond", r.farmGoldSecond);
}
// Types follow the record and not the name: totalTransportation is an amount here with an int32
// percentage, while Storage has floats for both. Lines can't be copied between overloads by name
// alone.
template <class M>
void Fields(M& m, ElevatorSaveDate& r) {
    r.levelElevator = m.Int("levelElevator");
    r.speedFillingElevator = m.Float("speedFillingElevator");
    r.defaultSpedMoveElevator = m.Float("defaultSpedMoveElevator");
    r.speedMoveElevator = m.Float("speedMoveElevator");
    r.percentTimeMoveElevator = m.Float("percentTimeMoveElevator");
    m.Big("totalTransportation", r.totalTransportation);
    r.percentTotalTransportation = m.Int("percentTotalTransportation");
    m.Big("load", r.load);
    r.percentLoad = m.Int("percentLoad");
    m.Big("unloadingSpeedElevator", r.unloadingSpeedElevator);
    m.Big("percentUnloadingSpeedElevator", r.percentUnloadingSpeedElevator);
    m.Big("priceUpgradeElevator", r.priceUpgradeElevator);
    r.percentPriceUpgradeElevator = m.Int("percentPriceUpgradeElevator");
    r.defaultTimeUnlockedFarmToElevator = m.Float("defaultTimeUnlockedFarmToElevator");
}
// The percentages differ in type within this one record: percentSpeedMoveTrolley and
// percentTotalTransportation are floats, percentTrolleyCargo and percentSpeedLoading are amounts,
// and percentPriceUpgradeStorage is an int32.
template <class M>
void Fields(M& m, Storage& r) {
    r.levelStorage = m.Int("levelStorage");
    r.countTrolleys = m.Int("countTrolleys");
    r.defaultSpedMoveTrolley = m.Float("defaultSpedMoveTrolley");
    r.speedMoveTrolley = m.Float("speedMoveTrolley");
    r.percentSpeedMoveTrolley = m.Float("percentSpeedMoveTrolley");
    m.Big("trolleyCargo", r.trolleyCargo);
    m.Big("percentTrolleyCargo", r.percentTrolleyCargo);
    m.Big("speedLoading", r.speedLoading);
    m.Big("percentSpeedLoading", r.percentSpeedLoading);
    m.Big("priceUpgradeStorage", r.priceUpgradeStorage);
    r.percentPriceUpgradeStorage = m.Int("percentPriceUpgradeStorage");
    r.totalTransportation = m.Float("totalTransportation");
    r.percentTotalTransportation = m.Float("percentTotalTransportation");
}
// This can't share AreaFields, because nextCostToPriceManagerToNormal sits between the minimal and
// maximal members. The shorter walk would take the normal value where it wants the maximal one.
template <class M>
void Fields(M& m, ManagerFarm& r) {
    m.Big("priceManager", r.priceManager);
    m.Big("priceManagerLast", r.priceManagerLast);
    r.nextCostToPriceManagerToMinimal = m.Int("nextCostToPriceManagerToMinimal");
    r.nextCostToPriceManagerToNormal = m.Int("nextCostToPriceManagerToNormal");
    r.nextCostToPriceManagerToMaximal = m.Int("nextCostToPriceManagerToMaximal");
    m.List("managers", SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
// The common walk of ManagerElevator and ManagerStorage. Area is a template parameter because the
// two are unrelated types that merely have the same members, so a member added to just one of them
// needs a walk of its own.
template <class M, class Area>
void AreaFields(M& m, Area& r) {
    m.Big("priceManager", r.priceManager);
    m.Big("priceManagerLast", r.priceManagerLast);
    r.nextCostToPriceManagerToMinimal = m.Int("nextCostToPriceManagerToMinimal");
    r.nextCostToPriceManagerToMaximal = m.Int("nextCostToPriceManagerToMaximal");
    m.List("managers", SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
// The two thin overloads let a caller pick the walk by record type alone, as with the other
// records.
template <class M>
void Fields(M& m, ManagerElevator& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, ManagerStorage& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, Manager& r) {
    r.isSelectManager = m.Bool("isSelectManager");
    r.typeContainerManager =
        static_cast<TypeContainerManager>(m.Enum("typeContainerManager", SaveClass::TypeContainerManager));
    // The result may be nullopt, which stands for a null reference and must not be folded into an
    // empty string.
    r.nameManager = m.Str("nameManager");
    r.typeContainerManagerEffect = static_cast<TypeContainerManagerEffect>(
        m.Enum("typeContainerManagerEffect", SaveClass::TypeContainerManagerEffect));
    // Both effects use the same enumeration class, so only the name and the position tell this one
    // from the one before.
    r.typeContainerManagerEffectPlus = static_cast<TypeContainerManagerEffect>(
        m.Enum("typeContainerManagerEffectPlus", SaveClass::TypeContainerManagerEffect));
    r.countFactorEffect = m.Float("countFactorEffect");
    r.nameFactorEffect = m.Str("nameFactorEffect");
    r.countFactorEffectPlus = m.Float("countFactorEffectPlus");
    r.indexFarm = m.Int("indexFarm");
    r.timeEffect = m.Int("timeEffect");
    r.timeUpdateEffect = m.Int("timeUpdateEffect");
    r.isWorking = m.Bool("isWorking");
    r.isRepeatWorking = m.Bool("isRepeatWorking");
    r.isNotRepeatNotWorking = m.Bool("isNotRepeatNotWorking");
    r.dateTimeStartActivateEffect = m.Date("dateTimeStartActivateEffect");
}
// The three flags at the end share one type, so swapping two of them would still compile; check
// their order against the record when editing.
template <class M>
void Fields(M& m, Barrier& r) {
    m.Big("priceBarrier", r.priceBarrier);
    m.Big("defaulrPriceBarrier", r.defaulrPriceBarrier);
    r.indexBarrier = m.Int("indexBarrier");
    r.timeBarrier = m.Float("timeBarrier");
    r.progressTimeBarrier = m.Float("progressTimeBarrier");
    r.isUnlocked = m.Bool("isUnlocked");
    r.isInitBarrier = m.Bool("isInitBarrier");
    r.isComplete = m.Bool("isComplete");
}
template <class M>
void Fields(M& m, BuyFarm& r) {
    r.countBuyFarm = m.Int("countBuyFarm");
    m.Big("priceGold", r.priceGold);
    m.Big("priceGoldLast", r.priceGoldLast);
    r.minimalPriceGold = m.Int("minimalPriceGold");
    r.maximalPriceGold = m.Int("maximalPriceGold");
    r.percentSuperCash = m.Int("percentSuperCash");
}
template <class M>
void Fields(M& m, TutorData& r) {
    r.isCompleteTutor = m.Bool("isCompleteTutor");
    r.stepTutor = m.Int("stepTutor");
}

}  // namespace read_fields
}  // namespace slime
