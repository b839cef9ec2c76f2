#pragma once
// The managers whose "all upgrade prices" effect is running now, in the
// order in which the manager director lists them. A manager is named by the
// area list that holds it and its place there (managerStorage, managerFarm or
// managerElevator .managers[indexManager]), never by a reference into the
// save tree. The upgrade panel asks this for its discount; with no price
// manager running the answer is empty.

#include <cstddef>
#include <vector>

#include "game/manager/type_manager.h"

namespace slime {

class Engine;
struct SaveData;

struct RunningPriceManager {
    TypeManager typeManager = TypeManager::StorageManager;
    size_t indexManager = 0;
};

std::vector<RunningPriceManager> GetListManagerActivateEffectToFactorPrice(Engine& engine, const SaveData& saveData);

}  // namespace slime
