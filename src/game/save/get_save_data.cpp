/*
 * Fills the starting records of a new game with fixed numbers, field by field, on top of whatever
 * the record types initialise themselves. The two functions do not call each other: the whole tree
 * leaves its farm list untouched, and a farm record is built separately. CheckToSaveData::OnStart
 * writes the tree to disk when it has no usable save.
 */
#include "game/save/get_save_data.h"

namespace slime {

// Each value that MendSaveData checks in this tree is set here at or above its floor (levels start
// at 1, counts and amounts at 0 or more), so a default tree passes through it without a line. Keep
// that true when changing numbers.
SaveData GetSaveData::ResetToDefault() {
    SaveData d;  // version 4; the zero date; no farm until the tutorial buys the first
    d.allGold = 110;
    d.superCash = 0;
    d.notADS = false;

    Barrier& b = d.barrier;
    b.priceBarrier = 416000000;
    b.defaulrPriceBarrier = 521000;
    b.indexBarrier = 1;
    b.timeBarrier = 20.0f;  // replaced by the real waiting time when the barrier is first shown
    b.progressTimeBarrier = 0.0f;

    ElevatorSaveDate& e = d.elevatorSaveDate;
    e.levelElevator = 1;
    e.speedFillingElevator = 1.0f;
    e.defaultSpedMoveElevator = 15.0f;
    e.speedMoveElevator = 8.0f;
    e.percentTimeMoveElevator = 0.0037f;
    e.totalTransportation = 37;
    e.percentTotalTransportation = 15;
    e.load = 600;
    e.percentLoad = 11;
    e.unloadingSpeedElevator = 150;
    e.percentUnloadingSpeedElevator = 15;
    e.priceUpgradeElevator = 1250;
    e.percentPriceUpgradeElevator = 13;
    e.defaultTimeUnlockedFarmToElevator = 0.5f;

    d.managerElevator.priceManager = 100;
    d.managerElevator.priceManagerLast = 100;
    d.managerElevator.nextCostToPriceManagerToMinimal = 5;
    d.managerElevator.nextCostToPriceManagerToMaximal = 8;

    d.managerFarm.priceManager = 100;
    d.managerFarm.priceManagerLast = 100;
    d.managerFarm.nextCostToPriceManagerToMinimal = 2;
    d.managerFarm.nextCostToPriceManagerToNormal = 4;
    d.managerFarm.nextCostToPriceManagerToMaximal = 5;

    Storage& s = d.storage;
    s.levelStorage = 1;
    s.countTrolleys = 1;
    s.defaultSpedMoveTrolley = 15.0f;
    s.speedMoveTrolley = 2.0f;
    s.percentSpeedMoveTrolley = 0.02f;
    s.trolleyCargo = 1000;
    s.percentTrolleyCargo = 15;
    s.speedLoading = 250;
    s.percentSpeedLoading = 20;
    s.priceUpgradeStorage = 1250;
    s.percentPriceUpgradeStorage = 13;
    // A float, unlike the elevator's field of the same name, which is a BigInteger; that is why a
    // fraction fits here and why AmountBytes leaves it out.
    s.totalTransportation = 55.6f;
    s.percentTotalTransportation = 0.298f;

    d.managerStorage.priceManager = 100;
    d.managerStorage.priceManagerLast = 100;
    d.managerStorage.nextCostToPriceManagerToMinimal = 5;
    d.managerStorage.nextCostToPriceManagerToMaximal = 8;

    BuyFarm& f = d.buyFarm;
    f.countBuyFarm = 0;
    f.priceGold = 2600;
    f.priceGoldLast = 2600;
    f.minimalPriceGold = 39;
    f.maximalPriceGold = 29;  // smaller than the "minimal" one; the farm prices use both as they are
    f.percentSuperCash = 58;

    d.tutorData.stepTutor = 0;
    d.tutorData.isCompleteTutor = false;
    return d;
}

// Level and character count start at 1 and no amount is negative, so MendSaveData has nothing to
// change in this record either.
FarmSaveData GetSaveData::GetDefaultFarmSaveData() {
    FarmSaveData f;
    f.levelFarm = 1;
    f.indexFarm = 0;
    f.typeFarm = TypeFarm::Portal_1;
    f.speedMoveCharacter = 2.0f;
    f.countFarmCharacter = 1;
    f.speedFarmCharacter = 1.0f;
    f.miningSpeed = 5;
    f.percentMiningSpeed = 10;
    f.workerCapacity = 20;
    f.percentWorkerCapacity = 12;
    f.priceUpgradeFarm = 13;
    f.percentPriceUpgradeFarm = 20;
    f.farmGoldSecond = 3;
    return f;
}

}  // namespace slime
