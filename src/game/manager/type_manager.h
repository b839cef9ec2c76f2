#pragma once
// The three areas that hire managers.

#include <cstdint>

namespace slime {

enum class TypeManager : int32_t { StorageManager = 0, FarmManager = 1, ElevatorManager = 2 };

}  // namespace slime
