#pragma once
// The content of a new game: the whole default tree, and the record of a fresh
// farm, which is also the template of every farm bought later. Each call builds
// new records; nothing is shared between two results.

#include "game/save/save_records.h"

namespace slime {

struct GetSaveData {
    static SaveData ResetToDefault();
    static FarmSaveData GetDefaultFarmSaveData();
};

}  // namespace slime
