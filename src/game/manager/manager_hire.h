#pragma once
// Hiring a manager into a pool: the four draws in their order (effect kind,
// duration, grade number, name), the pool's next price, and the new record
// appended to the pool. Pure: the panel charges and commits around it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/manager/manager_types.h"

namespace slime {

class RandomTimeToTypeManagerConfig;

// The ten names a hire picks from (names repeat).
extern const std::vector<std::string> NAME_MANAGERS;

// The pool's price of the next manager.
const BigInteger& PoolPrice(const SaveData& data, TypeManager pool);

// Appends a new manager to the pool and moves the pool's price on; the new
// manager's key, or nothing when the durations hold no entry for the drawn
// kind (then nothing changed). A gold hire stamps the start time with `now`;
// a badge hire leaves it at the zero date.
std::optional<ManagerKey> HireManager(SaveData& data, TypeManager pool, const RandomTimeToTypeManagerConfig& durations,
                                      Random& random, const DateTime* now);

}  // namespace slime
