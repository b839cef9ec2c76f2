#include "game/manager/price_managers.h"

namespace slime {

std::vector<RunningPriceManager> GetListManagerActivateEffectToFactorPrice(Engine& /*engine*/,
                                                                           const SaveData& /*saveData*/) {
    return {};
}

}  // namespace slime
