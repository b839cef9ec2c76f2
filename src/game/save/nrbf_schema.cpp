#include "game/save/nrbf_schema.h"

#include <array>

namespace slime::nrbf {
namespace {

using BT = BinaryType;
using PT = PrimitiveType;

constexpr StoredMember Bool(std::string_view n) { return {n, BT::Primitive, PT::Boolean}; }
constexpr StoredMember Int(std::string_view n) { return {n, BT::Primitive, PT::Int32}; }
constexpr StoredMember Float(std::string_view n) { return {n, BT::Primitive, PT::Single}; }
constexpr StoredMember Date(std::string_view n) { return {n, BT::Primitive, PT::DateTime}; }
constexpr StoredMember Str(std::string_view n) { return {n, BT::String}; }
constexpr StoredMember Big(std::string_view n) { return {n, BT::Class, PT::Null, kBigIntegerClass, Library::Numerics}; }
constexpr StoredMember Game(std::string_view n, std::string_view cls) { return {n, BT::Class, PT::Null, cls, Library::Game}; }
constexpr StoredMember Rec(std::string_view n, std::string_view cls) { return Game(n, cls); }
constexpr StoredMember List(std::string_view n, std::string_view cls) { return {n, BT::SystemClass, PT::Null, cls}; }

constexpr std::array kSaveData{
    Bool("notADS"), Int("version"), Big("allGold"), Big("superCash"),
    Rec("elevatorSaveDate", "_Core.Scripts.SaveDirector.ElevatorSaveDate"),
    Rec("managerElevator", "_Core.Scripts.SaveDirector.ManagerElevator"),
    List("farmSaveDatas", kFarmListClass),
    Rec("managerFarm", "_Core.Scripts.SaveDirector.ManagerFarm"),
    Rec("storage", "_Core.Scripts.SaveDirector.Storage"),
    Rec("managerStorage", "_Core.Scripts.SaveDirector.ManagerStorage"),
    Rec("barrier", "_Core.Scripts.SaveDirector.Barrier"),
    Rec("buyFarm", "_Core.Scripts.SaveDirector.BuyFarm"),
    Date("dateTimeDisableApllication"),
    Rec("tutorData", "_Core.Scripts.SaveDirector.TutorData"),
};
constexpr std::array kFarmSaveData{
    Int("levelFarm"), Int("indexFarm"), Game("typeFarm", kTypeFarmClass), Float("speedMoveCharacter"),
    Int("countFarmCharacter"), Float("speedFarmCharacter"), Big("miningSpeed"), Big("percentMiningSpeed"),
    Big("workerCapacity"), Big("percentWorkerCapacity"), Big("priceUpgradeFarm"),
    Int("percentPriceUpgradeFarm"), Big("farmGoldSecond"),
};
constexpr std::array kElevatorSaveDate{
    Int("levelElevator"), Float("speedFillingElevator"), Float("defaultSpedMoveElevator"),
    Float("speedMoveElevator"), Float("percentTimeMoveElevator"), Big("totalTransportation"),
    Int("percentTotalTransportation"), Big("load"), Int("percentLoad"), Big("unloadingSpeedElevator"),
    Big("percentUnloadingSpeedElevator"), Big("priceUpgradeElevator"), Int("percentPriceUpgradeElevator"),
    Float("defaultTimeUnlockedFarmToElevator"),
};
constexpr std::array kStorage{
    Int("levelStorage"), Int("countTrolleys"), Float("defaultSpedMoveTrolley"), Float("speedMoveTrolley"),
    Float("percentSpeedMoveTrolley"), Big("trolleyCargo"), Big("percentTrolleyCargo"), Big("speedLoading"),
    Big("percentSpeedLoading"), Big("priceUpgradeStorage"), Int("percentPriceUpgradeStorage"),
    Float("totalTransportation"), Float("percentTotalTransportation"),
};
constexpr std::array kManagerFarm{
    Big("priceManager"), Big("priceManagerLast"), Int("nextCostToPriceManagerToMinimal"),
    Int("nextCostToPriceManagerToNormal"), Int("nextCostToPriceManagerToMaximal"),
    List("managers", kManagerListClass),
};
constexpr std::array kManagerArea{
    Big("priceManager"), Big("priceManagerLast"), Int("nextCostToPriceManagerToMinimal"),
    Int("nextCostToPriceManagerToMaximal"), List("managers", kManagerListClass),
};
constexpr std::array kManager{
    Bool("isSelectManager"), Game("typeContainerManager", kTypeContainerManagerClass), Str("nameManager"),
    Game("typeContainerManagerEffect", kTypeContainerManagerEffectClass),
    Game("typeContainerManagerEffectPlus", kTypeContainerManagerEffectClass), Float("countFactorEffect"),
    Str("nameFactorEffect"), Float("countFactorEffectPlus"), Int("indexFarm"), Int("timeEffect"),
    Int("timeUpdateEffect"), Bool("isWorking"), Bool("isRepeatWorking"), Bool("isNotRepeatNotWorking"),
    Date("dateTimeStartActivateEffect"),
};
constexpr std::array kBarrier{
    Big("priceBarrier"), Big("defaulrPriceBarrier"), Int("indexBarrier"), Float("timeBarrier"),
    Float("progressTimeBarrier"), Bool("isUnlocked"), Bool("isInitBarrier"), Bool("isComplete"),
};
constexpr std::array kBuyFarm{
    Int("countBuyFarm"), Big("priceGold"), Big("priceGoldLast"), Int("minimalPriceGold"),
    Int("maximalPriceGold"), Int("percentSuperCash"),
};
constexpr std::array kTutorData{Bool("isCompleteTutor"), Int("stepTutor")};
constexpr std::array kFarmList{Game("_items", kFarmArrayClass), Int("_size"), Int("_version")};
constexpr std::array kManagerList{Game("_items", kManagerArrayClass), Int("_size"), Int("_version")};
constexpr std::array kBigInteger{
    Int("_sign"), StoredMember{"_bits", BT::PrimitiveArray, PT::UInt32},
};
constexpr std::array kEnum{Int("value__")};

const std::array<StoredClass, kSaveClassCount> kLayouts{{
    {"_Core.Scripts.SaveDirector.SaveData", Library::Game, kSaveData},
    {"_Core.Scripts.SaveDirector.FarmSaveData", Library::Game, kFarmSaveData},
    {"_Core.Scripts.SaveDirector.ElevatorSaveDate", Library::Game, kElevatorSaveDate},
    {"_Core.Scripts.SaveDirector.Storage", Library::Game, kStorage},
    {"_Core.Scripts.SaveDirector.ManagerFarm", Library::Game, kManagerFarm},
    {"_Core.Scripts.SaveDirector.ManagerElevator", Library::Game, kManagerArea},
    {"_Core.Scripts.SaveDirector.ManagerStorage", Library::Game, kManagerArea},
    {"_Core.Scripts.SaveDirector.Manager", Library::Game, kManager},
    {"_Core.Scripts.SaveDirector.Barrier", Library::Game, kBarrier},
    {"_Core.Scripts.SaveDirector.BuyFarm", Library::Game, kBuyFarm},
    {"_Core.Scripts.SaveDirector.TutorData", Library::Game, kTutorData},
    {kFarmListClass, Library::System, kFarmList},
    {kManagerListClass, Library::System, kManagerList},
    {kBigIntegerClass, Library::Numerics, kBigInteger},
    {kTypeFarmClass, Library::Game, kEnum},
    {kTypeContainerManagerClass, Library::Game, kEnum},
    {kTypeContainerManagerEffectClass, Library::Game, kEnum},
}};

}  // namespace

std::string_view LibraryName(Library library) {
    switch (library) {
        case Library::Game: return kGameLibrary;
        case Library::Numerics: return kNumericsLibrary;
        case Library::System: break;
    }
    return {};
}

const StoredClass& Layout(SaveClass cls) { return kLayouts[static_cast<size_t>(cls)]; }

}  // namespace slime::nrbf
