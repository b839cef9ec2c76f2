#include "game/manager/price_managers.h"

#include "engine/engine.h"
#include "game/manager/manager_director.h"

namespace slime {

std::vector<RunningPriceManager> GetListManagerActivateEffectToFactorPrice(Engine& engine, const SaveData& /*saveData*/) {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    // Only this game's director answers (tests may run two games one after the other).
    if (!director || &director->engine() != &engine) return {};
    std::vector<RunningPriceManager> list;
    for (ManagerKey key : director->GetListManagerActivateEffectToFactorPrice())
        list.push_back({key.pool, static_cast<size_t>(key.index)});
    return list;
}

}  // namespace slime
