/*
 * Sets up manager tests by writing records and farms into a save tree, then reaching the running
 * director. MakeManager and AddFarms fill game.save before Start; Director and Activate go through
 * game.engine, so the game must be running when they are called.
 */
#pragma once
// Managers for tests: records as a hire makes them, and the game's director.

#include <string>

#include "engine/engine.h"
#include "game/game_fixture.h"
#include "game/manager/manager_director.h"
#include "game/manager/manager_types.h"

namespace slime::testing {

inline Manager MakeManager(TypeManager pool, TypeContainerManagerEffect kind, TypeContainerManager grade,
                           int32_t timeEffect = 60, bool assigned = false, int32_t indexFarm = 0) {
    Manager m;
    m.isSelectManager = assigned;
    m.typeContainerManager = grade;
    m.nameManager = std::string("Test ") + GradeName(grade);
    m.typeContainerManagerEffect = kind;
    m.typeContainerManagerEffectPlus = MovementKindOf(pool);
    m.countFactorEffect = EffectFactor(kind, grade);
    m.nameFactorEffect = EffectDisplayName(kind);
    m.countFactorEffectPlus = kPlusFactor;
    m.indexFarm = indexFarm;
    m.timeEffect = timeEffect;
    // The cool-down is ten times the effect: the default 60 s effect gives 600 s.
    m.timeUpdateEffect = 10 * timeEffect;
    m.isNotRepeatNotWorking = true;
    return m;
}

inline void AddFarms(SaveData& save, int count) {
    for (int i = 0; i < count; ++i) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        // Read before the push, so numbering continues from the farms already there: with two
        // present, the next gets 2.
        farm.indexFarm = static_cast<int32_t>(save.farmSaveDatas.size());
        save.farmSaveDatas.push_back(farm);
    }
}

inline ManagerDirector& Director(GameFixture& game) { return *game.engine->FindComponent<ManagerDirector>(); }

// Starts a manager's effect as the panel's activate button does.
inline void Activate(GameFixture& game, ManagerKey key) {
    Director(game).SetManagerActivateEffect(key);
    // The record is marked working only if the key still resolves and the director reports the
    // effect active, so a start that did not take leaves it alone.
    if (Manager* m = Director(game).Resolve(key); m && Director(game).IsActive(key)) m->isWorking = true;
}

}  // namespace slime::testing
