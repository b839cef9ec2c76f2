// The default content of a new game.

#include <gtest/gtest.h>

#include "game/save/get_save_data.h"

namespace slime {
namespace {

// Each expectation pins one field to a literal, so changing a default on purpose means changing
// its line here too. The checks are EXPECT rather than ASSERT, so one run reports all the fields
// that differ instead of stopping at the first.
TEST(GetSaveDataTest, ResetToDefaultHasEveryValueOfTheTables) {
    SaveData d = GetSaveData::ResetToDefault();
    EXPECT_EQ(d.version, 4);
    EXPECT_EQ(d.allGold, 110);
    EXPECT_EQ(d.superCash, 0);
    EXPECT_FALSE(d.notADS);
    // A value-initialised DateTime stands for "no time recorded yet" in a new game.
    EXPECT_EQ(d.dateTimeDisableApllication, DateTime{});
    EXPECT_TRUE(d.farmSaveDatas.empty());

    EXPECT_EQ(d.barrier.priceBarrier, 416000000);
    EXPECT_EQ(d.barrier.defaulrPriceBarrier, 521000);
    EXPECT_EQ(d.barrier.indexBarrier, 1);
    EXPECT_EQ(d.barrier.timeBarrier, 20.0f);
    EXPECT_EQ(d.barrier.progressTimeBarrier, 0.0f);
    // The three flags share one expectation, which holds only when all of them are false; a
    // failure does not say which one was set.
    EXPECT_FALSE(d.barrier.isUnlocked || d.barrier.isInitBarrier || d.barrier.isComplete);

    const ElevatorSaveDate& e = d.elevatorSaveDate;
    EXPECT_EQ(e.levelElevator, 1);
    EXPECT_EQ(e.speedFillingElevator, 1.0f);
    EXPECT_EQ(e.defaultSpedMoveElevator, 15.0f);
    EXPECT_EQ(e.speedMoveElevator, 8.0f);
    // The f suffix matters: 0.0037 as a double is a different number from the nearest float, so
    // comparing the float field with it would fail. The same goes for 0.02f, 55.6f and 0.298f
    // below.
    EXPECT_EQ(e.percentTimeMoveElevator, 0.0037f);
    EXPECT_EQ(e.totalTransportation, 37);
    EXPECT_EQ(e.percentTotalTransportation, 15);
    EXPECT_EQ(e.load, 600);
    EXPECT_EQ(e.percentLoad, 11);
    EXPECT_EQ(e.unloadingSpeedElevator, 150);
    EXPECT_EQ(e.percentUnloadingSpeedElevator, 15);
    EXPECT_EQ(e.priceUpgradeElevator, 1250);
    EXPECT_EQ(e.percentPriceUpgradeElevator, 13);
    EXPECT_EQ(e.defaultTimeUnlockedFarmToElevator, 0.5f);

    EXPECT_EQ(d.managerElevator.priceManager, 100);
    EXPECT_EQ(d.managerElevator.priceManagerLast, 100);
    EXPECT_EQ(d.managerElevator.nextCostToPriceManagerToMinimal, 5);
    EXPECT_EQ(d.managerElevator.nextCostToPriceManagerToMaximal, 8);
    EXPECT_TRUE(d.managerElevator.managers.empty());
    EXPECT_EQ(d.managerFarm.priceManager, 100);
    EXPECT_EQ(d.managerFarm.priceManagerLast, 100);
    // The farm manager is checked for a middle step as well, 2, 4 and 5, where the elevator and
    // storage managers have just 5 and 8.
    EXPECT_EQ(d.managerFarm.nextCostToPriceManagerToMinimal, 2);
    EXPECT_EQ(d.managerFarm.nextCostToPriceManagerToNormal, 4);
    EXPECT_EQ(d.managerFarm.nextCostToPriceManagerToMaximal, 5);
    EXPECT_TRUE(d.managerFarm.managers.empty());
    EXPECT_EQ(d.managerStorage.priceManager, 100);
    EXPECT_EQ(d.managerStorage.priceManagerLast, 100);
    EXPECT_EQ(d.managerStorage.nextCostToPriceManagerToMinimal, 5);
    EXPECT_EQ(d.managerStorage.nextCostToPriceManagerToMaximal, 8);
    EXPECT_TRUE(d.managerStorage.managers.empty());

    const Storage& s = d.storage;
    EXPECT_EQ(s.levelStorage, 1);
    EXPECT_EQ(s.countTrolleys, 1);
    EXPECT_EQ(s.defaultSpedMoveTrolley, 15.0f);
    EXPECT_EQ(s.speedMoveTrolley, 2.0f);
    EXPECT_EQ(s.percentSpeedMoveTrolley, 0.02f);
    EXPECT_EQ(s.trolleyCargo, 1000);
    EXPECT_EQ(s.percentTrolleyCargo, 15);
    EXPECT_EQ(s.speedLoading, 250);
    EXPECT_EQ(s.percentSpeedLoading, 20);
    EXPECT_EQ(s.priceUpgradeStorage, 1250);
    EXPECT_EQ(s.percentPriceUpgradeStorage, 13);
    EXPECT_EQ(s.totalTransportation, 55.6f);
    EXPECT_EQ(s.percentTotalTransportation, 0.298f);

    EXPECT_EQ(d.buyFarm.countBuyFarm, 0);
    EXPECT_EQ(d.buyFarm.priceGold, 2600);
    EXPECT_EQ(d.buyFarm.priceGoldLast, 2600);
    EXPECT_EQ(d.buyFarm.minimalPriceGold, 39);
    EXPECT_EQ(d.buyFarm.maximalPriceGold, 29);
    EXPECT_EQ(d.buyFarm.percentSuperCash, 58);
    EXPECT_EQ(d.tutorData.stepTutor, 0);
    EXPECT_FALSE(d.tutorData.isCompleteTutor);
}

TEST(GetSaveDataTest, FloatDefaultsAreTheNearestSinglePrecisionValues) {
    SaveData d = GetSaveData::ResetToDefault();
    // 55.6 is not a float: the nearest one is 55.59999847...
    EXPECT_DOUBLE_EQ(static_cast<double>(d.storage.totalTransportation), 55.599998474121094);
    // Widening to double keeps the rounding error visible. This fails if the field becomes a
    // double initialised with plain 55.6.
    EXPECT_NE(static_cast<double>(d.storage.totalTransportation), 55.6);
    // EXPECT_DOUBLE_EQ tolerates four double steps, far less than the gap between neighbouring
    // floats, so no other float value passes.
    EXPECT_DOUBLE_EQ(static_cast<double>(d.elevatorSaveDate.percentTimeMoveElevator), 0.0037000000011175871);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.storage.percentSpeedMoveTrolley), 0.019999999552965164);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.storage.percentTotalTransportation), 0.29800000786781311);
}

// A new game's farm list is empty, so the starting values of a farm come from their own function
// and are checked apart from the tree.
TEST(GetSaveDataTest, DefaultFarm) {
    FarmSaveData f = GetSaveData::GetDefaultFarmSaveData();
    EXPECT_EQ(f.levelFarm, 1);
    EXPECT_EQ(f.indexFarm, 0);
    EXPECT_EQ(f.typeFarm, TypeFarm::Portal_1);
    EXPECT_EQ(f.speedMoveCharacter, 2.0f);
    EXPECT_EQ(f.countFarmCharacter, 1);
    EXPECT_EQ(f.speedFarmCharacter, 1.0f);
    EXPECT_EQ(f.miningSpeed, 5);
    EXPECT_EQ(f.percentMiningSpeed, 10);
    EXPECT_EQ(f.workerCapacity, 20);
    EXPECT_EQ(f.percentWorkerCapacity, 12);
    EXPECT_EQ(f.priceUpgradeFarm, 13);
    EXPECT_EQ(f.percentPriceUpgradeFarm, 20);
    EXPECT_EQ(f.farmGoldSecond, 3);
}

// Changes one result and looks at another, which would show a default tree handed out by reference
// or held in shared state.
TEST(GetSaveDataTest, TwoCallsShareNothing) {
    SaveData a = GetSaveData::ResetToDefault();
    SaveData b = GetSaveData::ResetToDefault();
    a.allGold += 1;
    a.barrier.priceBarrier += 1;
    // The list is tested besides the plain numbers because a shallow copy could separate the
    // numbers and still share the list.
    a.managerFarm.managers.emplace_back();
    EXPECT_EQ(b.allGold, 110);
    EXPECT_EQ(b.barrier.priceBarrier, 416000000);
    EXPECT_TRUE(b.managerFarm.managers.empty());
    FarmSaveData f = GetSaveData::GetDefaultFarmSaveData();
    f.miningSpeed += 1;
    // The call comes after the change to f: a shared default farm would now give 6 instead of 5.
    EXPECT_EQ(GetSaveData::GetDefaultFarmSaveData().miningSpeed, 5);
}

}  // namespace
}  // namespace slime
