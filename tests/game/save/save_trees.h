#pragma once
// Save trees shared by the save tests, the interop tests and the benchmark:
// a rich tree with every kind of field and edge value, and a late-game tree of
// realistic size.

#include <cmath>
#include <string>

#include "game/save/get_save_data.h"
#include "game/save/save_records.h"

namespace slime::test {

inline BigInteger Pow10(int n) {
    BigInteger v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

inline BigInteger Dec(const char* text) { return *BigInteger::Parse(text); }

// Every field kind with its edge values: amounts from 0 to 10^1205 and
// negative ones (the int32 limits and just past them), managers in every
// state, dates of every kind, a null string, names shared between managers, an
// enumeration value without a member, and a list that held managers and was
// emptied.
inline SaveData RichTree() {
    SaveData d = GetSaveData::ResetToDefault();
    d.notADS = true;
    d.allGold = Pow10(1205);
    d.superCash = -Pow10(40);
    d.dateTimeDisableApllication = {638'400'000'000'000'000, DateTimeKind::Local};
    d.tutorData = {true, 17};
    d.elevatorSaveDate.totalTransportation = Dec("2147483647");
    d.elevatorSaveDate.load = Dec("2147483648");
    d.elevatorSaveDate.unloadingSpeedElevator = Dec("-2147483648");
    d.elevatorSaveDate.percentUnloadingSpeedElevator = Dec("-2147483649");
    d.elevatorSaveDate.priceUpgradeElevator = Dec("18446744073709551616");
    d.elevatorSaveDate.speedMoveElevator = -0.0f;
    d.elevatorSaveDate.percentTimeMoveElevator = 1.0e-45f;  // the smallest subnormal
    d.elevatorSaveDate.speedFillingElevator = INFINITY;
    d.elevatorSaveDate.levelElevator = INT32_MIN;
    d.elevatorSaveDate.percentLoad = INT32_MAX;
    d.storage.percentTrolleyCargo = -1;
    d.storage.totalTransportation = 3.4028235e38f;
    d.barrier.isUnlocked = true;
    d.barrier.isInitBarrier = true;
    d.barrier.progressTimeBarrier = 1234.5f;
    d.buyFarm.priceGold = Pow10(300);
    d.buyFarm.priceGoldLast = Pow10(300);
    d.buyFarm.countBuyFarm = 3;

    for (int i = 0; i < 5; ++i) {
        FarmSaveData f = GetSaveData::GetDefaultFarmSaveData();
        f.indexFarm = i;
        f.levelFarm = 10 * i + 1;
        f.typeFarm = static_cast<TypeFarm>(i * 2);
        f.workerCapacity = Pow10(i * 20) * 7;
        f.priceUpgradeFarm = -Pow10(i * 9);
        f.farmGoldSecond = i;
        d.farmSaveDatas.push_back(f);
    }
    d.farmSaveDatas[4].typeFarm = static_cast<TypeFarm>(42);  // no such member

    auto manager = [](TypeContainerManager grade, const char* name, int state, DateTimeKind kind) {
        Manager m;
        m.typeContainerManager = grade;
        m.nameManager = name;
        m.typeContainerManagerEffect = static_cast<TypeContainerManagerEffect>(static_cast<int>(grade) * 2);
        m.typeContainerManagerEffectPlus = TypeContainerManagerEffect::ElevatorLoadingSpeedElevator;
        m.countFactorEffect = 1.5f + static_cast<float>(state);
        m.nameFactorEffect = "x2 speed";
        m.countFactorEffectPlus = 0.1f;
        m.timeEffect = 300;
        m.timeUpdateEffect = 1200;
        m.isWorking = state == 0;
        m.isRepeatWorking = state == 1;
        m.isNotRepeatNotWorking = state == 2;
        m.isSelectManager = state != 3;
        m.dateTimeStartActivateEffect = {637'000'000'000'000'000 + state, kind};
        return m;
    };
    d.managerFarm.managers.push_back(manager(TypeContainerManager::Junior, "Grub", 0, DateTimeKind::Local));
    d.managerFarm.managers.push_back(manager(TypeContainerManager::Senior, "Grub", 1, DateTimeKind::Utc));
    d.managerFarm.managers.push_back(manager(TypeContainerManager::Executive, "Mossa", 2, DateTimeKind::Unspecified));
    d.managerFarm.managers.push_back(manager(TypeContainerManager::Super, "Dren", 3, DateTimeKind::Local));
    d.managerFarm.managers.push_back(manager(TypeContainerManager::Super, "Ilk", 2, DateTimeKind::Local));
    d.managerFarm.managers[1].indexFarm = 3;
    d.managerFarm.managers[3].nameFactorEffect = std::nullopt;
    d.managerFarm.managers[3].dateTimeStartActivateEffect = {};
    d.managerElevator.managers.push_back(manager(TypeContainerManager::Junior, "", 2, DateTimeKind::Local));
    d.managerElevator.managers[0].typeContainerManager = static_cast<TypeContainerManager>(-7);
    // Held three managers once; now empty but with room for four.
    for (int i = 0; i < 3; ++i) d.managerStorage.managers.push_back(Manager{});
    d.managerStorage.managers.clear();
    return d;
}

// A late-game tree: 200 farms and 60 managers with amounts of up to 160 digits,
// about 59 KB on disk.
inline SaveData LateGameTree() {
    SaveData d = GetSaveData::ResetToDefault();
    d.allGold = Pow10(160) * 123457;
    d.superCash = 98765;
    d.dateTimeDisableApllication = {638'700'000'000'000'000, DateTimeKind::Local};
    d.tutorData = {true, 40};
    for (int i = 0; i < 200; ++i) {
        FarmSaveData f = GetSaveData::GetDefaultFarmSaveData();
        f.indexFarm = i;
        f.levelFarm = 400 + i;
        f.typeFarm = static_cast<TypeFarm>(i % 9);
        f.speedMoveCharacter = 2.0f + 0.01f * static_cast<float>(i);
        f.countFarmCharacter = 5;
        // Amounts grow about tenfold every three farms down the mine.
        f.miningSpeed = Pow10(i * 7 / 20) * 3;
        f.workerCapacity = Pow10(i * 7 / 20 + 1) * 7;
        f.priceUpgradeFarm = Pow10(i * 7 / 20 + 3) * 11;
        f.farmGoldSecond = Pow10(i * 7 / 20) * 13;
        d.farmSaveDatas.push_back(f);
    }
    static const char* const kNames[] = {"Grub", "Mossa", "Dren", "Ilk", "Sorrel", "Tam"};
    for (int i = 0; i < 60; ++i) {
        Manager m;
        m.typeContainerManager = static_cast<TypeContainerManager>(i % 4);
        m.nameManager = kNames[i % 6];
        m.typeContainerManagerEffect = static_cast<TypeContainerManagerEffect>(i % 9);
        m.typeContainerManagerEffectPlus = static_cast<TypeContainerManagerEffect>((i + 4) % 9);
        m.countFactorEffect = 2.0f;
        m.nameFactorEffect = "x2";
        m.countFactorEffectPlus = 1.25f;
        m.indexFarm = i % 40;
        m.timeEffect = 300;
        m.timeUpdateEffect = 1800;
        m.isSelectManager = i % 3 == 0;
        m.isNotRepeatNotWorking = true;
        m.dateTimeStartActivateEffect = {638'600'000'000'000'000 + i, DateTimeKind::Local};
        auto& list = i < 40 ? d.managerFarm.managers : i < 50 ? d.managerElevator.managers : d.managerStorage.managers;
        list.push_back(m);
    }
    return d;
}

}  // namespace slime::test
