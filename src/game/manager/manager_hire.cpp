/*
 * Turns random draws into a new manager record at the end of a pool and raises that pool's price.
 * HireManager draws the kind first, because the duration is looked up by kind, and gives up before
 * touching the save data if there is none. The pool's size before the hire then selects the price
 * multiplier, decides whether the grade is fixed, and becomes the index in the returned key.
 */
#include "game/manager/manager_hire.h"

#include "game/manager/manager_config.h"

namespace slime {

const std::vector<std::string> NAME_MANAGERS = {
    "Mira Quillfeather", "Otto Brambleby",  "Juno Pebblewick", "Rafe Mossgrove", "Tilda Cobblestone",
    "Basil Fernhollow",  "Ivy Thistledown", "Cass Ironbridge", "Nils Puddlefoot", "Wren Copperkettle",
};

namespace {
template <class Pool>
void MovePrice(Pool& pool, int32_t multiplier) {
    // The old price is saved first because the new one is computed from it: at a price of 100 and
    // a multiplier of 3, the last price becomes 100 and the next 300.
    pool.priceManagerLast = pool.priceManager;
    pool.priceManager = BigInteger(multiplier) * pool.priceManagerLast;
}

TypeContainerManager RollGrade(float w) {
    // The limits are strict: 0.05 gives Executive, 0.1f and 0.25 give Senior, 0.3f and above give
    // Junior.
    if (w < 0.1f) return TypeContainerManager::Executive;
    if (w < 0.3f) return TypeContainerManager::Senior;
    return TypeContainerManager::Junior;
}
}  // namespace

const BigInteger& PoolPrice(const SaveData& data, TypeManager pool) {
    switch (pool) {
        case TypeManager::FarmManager: return data.managerFarm.priceManager;
        case TypeManager::ElevatorManager: return data.managerElevator.priceManager;
        case TypeManager::StorageManager: break;
    }
    return data.managerStorage.priceManager;
}

std::optional<ManagerKey> HireManager(SaveData& data, TypeManager pool, const RandomTimeToTypeManagerConfig& durations,
                                      Random& random, const DateTime* now) {
    // 1.-2.
    TypeContainerManagerEffect kind = RollEffectKind(pool, random.Value());
    int32_t seconds = durations.GetRandomTimeEffect(kind, random);
    if (seconds <= 0) return std::nullopt;
    // 3.-4.
    float w = random.Value();
    auto& managers = PoolManagers(data, pool);
    size_t before = managers.size();
    // 5.
    switch (pool) {
        case TypeManager::FarmManager: {
            ManagerFarm& farm = data.managerFarm;
            // Counts the managers already there: hires made with 0 to 4 use the minimal
            // multiplier, with exactly 5 the normal one, with 6 or more the maximal one. The other
            // two pools go from minimal straight to maximal at 5.
            MovePrice(farm, before < 5    ? farm.nextCostToPriceManagerToMinimal
                            : before == 5 ? farm.nextCostToPriceManagerToNormal
                                          : farm.nextCostToPriceManagerToMaximal);
            break;
        }
        case TypeManager::ElevatorManager:
            MovePrice(data.managerElevator, before < 5 ? data.managerElevator.nextCostToPriceManagerToMinimal
                                                       : data.managerElevator.nextCostToPriceManagerToMaximal);
            break;
        case TypeManager::StorageManager:
            MovePrice(data.managerStorage, before < 5 ? data.managerStorage.nextCostToPriceManagerToMinimal
                                                      : data.managerStorage.nextCostToPriceManagerToMaximal);
            break;
    }
    // 6.
    Manager m;
    m.nameManager = NAME_MANAGERS[static_cast<size_t>(random.Range(0, static_cast<int>(NAME_MANAGERS.size())))];
    m.typeContainerManagerEffect = kind;
    m.typeContainerManagerEffectPlus = MovementKindOf(pool);
    // The first manager of a pool is a Junior whatever was drawn. The number w is drawn even then,
    // so the name draw keeps its place in the random sequence.
    m.typeContainerManager = before == 0 ? TypeContainerManager::Junior : RollGrade(w);
    m.countFactorEffectPlus = kPlusFactor;
    m.timeEffect = seconds;
    // Ten times the effect's duration: a 60 second effect stores 600.
    m.timeUpdateEffect = 10 * seconds;
    m.nameFactorEffect = EffectDisplayName(kind);
    // Depends on the grade, so it has to follow the line that sets it.
    m.countFactorEffect = EffectFactor(kind, m.typeContainerManager);
    m.isNotRepeatNotWorking = true;
    if (now) m.dateTimeStartActivateEffect = *now;
    // 7.
    managers.push_back(std::move(m));
    return ManagerKey{pool, static_cast<int32_t>(before)};
}

}  // namespace slime
