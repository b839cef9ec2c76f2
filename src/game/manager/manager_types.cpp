/*
 * Answers questions about managers from plain data: which record a key names, which state its
 * flags mean, what effect it carries and how that reads on screen. Nothing here keeps state; each
 * function works from its arguments and from constant tables. An effect kind doubles as a position
 * in one table, so its names and factors come from the same row, and parsing a name walks that
 * table back to the kind. The last helpers turn seconds into text and two clock stamps into
 * elapsed seconds.
 */
#include "game/manager/manager_types.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace slime {

namespace {
// A template, so that the const and the mutable PoolManagers share one switch: the returned
// reference takes its constness from Data.
template <class Data>
auto& PoolOf(Data& data, TypeManager pool) {
    switch (pool) {
        case TypeManager::FarmManager: return data.managerFarm.managers;
        case TypeManager::ElevatorManager: return data.managerElevator.managers;
        case TypeManager::StorageManager: break;
    }
    // Storage is also the answer for a value outside the enum, so there is always a list to refer
    // to.
    return data.managerStorage.managers;
}
}  // namespace

std::vector<Manager>& PoolManagers(SaveData& data, TypeManager pool) { return PoolOf(data, pool); }
const std::vector<Manager>& PoolManagers(const SaveData& data, TypeManager pool) { return PoolOf(data, pool); }

Manager* FindManager(SaveData& data, ManagerKey key) {
    auto& list = PoolManagers(data, key.pool);
    // Valid positions run 0..size-1. A default key (-1) and a key past the end of a replaced,
    // shorter list both give null.
    if (key.index < 0 || static_cast<size_t>(key.index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(key.index)];
}

const Manager* FindManager(const SaveData& data, ManagerKey key) {
    const auto& list = PoolManagers(data, key.pool);
    if (key.index < 0 || static_cast<size_t>(key.index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(key.index)];
}

// Flags may overlap and the first one set in this order wins: with isWorking and isRepeatWorking
// both true the manager is Working. With no flag set the result is None, which IsReady rejects.
ManagerState StateOf(const Manager& m) {
    if (m.isWorking) return ManagerState::Working;
    if (m.isRepeatWorking) return ManagerState::CoolingDown;
    if (m.isNotRepeatNotWorking) return ManagerState::Ready;
    return ManagerState::None;
}

// Both other flags must be cleared, since StateOf tests them first and either one would hide the
// ready flag.
void SetReady(Manager& m) {
    m.isWorking = false;
    m.isRepeatWorking = false;
    m.isNotRepeatNotWorking = true;
}

const char* StateName(ManagerState state) {
    switch (state) {
        case ManagerState::Working: return "working";
        case ManagerState::CoolingDown: return "cooling";
        case ManagerState::Ready: return "ready";
        case ManagerState::None: break;
    }
    return "none";
}

namespace {
// `member` is the spelling that EffectKindFromName accepts; displayName is for the player.
struct EffectRow {
    const char* displayName;
    const char* member;
    float junior, senior, executive;
};
// RowOf indexes by the enum's value, so rows must stand in the enum's order, and their number must
// match kEffectKindCount, the bound of the loop in EffectKindFromName.
constexpr EffectRow kEffects[] = {
    {"Upgrade Cost", "AllPriceUpgrade", 40, 70, 80},
    {"Load Expansion", "StorageTrolleysCargo", 3, 5, 8},
    {"Loading Speed Boost", "StorageSpeedLoading", 3, 5, 8},
    {"Walking Speed Boost", "StorageSpeedMoveTrolley", 3, 5, 7},
    {"Mining Speed Boost", "FarmBootyCharacter", 3, 5, 7},
    {"Walking Speed Boost", "FarmSpeedMoveCharacter", 3.5f, 5.5f, 7.5f},
    {"Movement Speed Boost", "ElevatorSpeedMoveElevator", 2, 4, 6},
    {"Load Expansion", "ElevatorCargoElevator", 3, 5, 7},
    {"Loading Speed Boost", "ElevatorLoadingSpeedElevator", 3, 5, 7},
};
// Null for a value outside the table; callers then answer with an empty text or a factor of 1.
const EffectRow* RowOf(TypeContainerManagerEffect kind) {
    auto i = static_cast<int32_t>(kind);
    if (i < 0 || i >= static_cast<int32_t>(std::size(kEffects))) return nullptr;
    return &kEffects[i];
}
}  // namespace

const char* EffectDisplayName(TypeContainerManagerEffect kind) {
    const EffectRow* row = RowOf(kind);
    return row ? row->displayName : "";
}

const char* EffectKindName(TypeContainerManagerEffect kind) {
    const EffectRow* row = RowOf(kind);
    return row ? row->member : "";
}

float EffectFactor(TypeContainerManagerEffect kind, TypeContainerManager grade) {
    const EffectRow* row = RowOf(kind);
    if (!row) return 1;
    switch (grade) {
        case TypeContainerManager::Junior: return row->junior;
        case TypeContainerManager::Senior: return row->senior;
        default: return row->executive;
    }
}

TypeContainerManagerEffect MovementKindOf(TypeManager pool) {
    switch (pool) {
        case TypeManager::FarmManager: return TypeContainerManagerEffect::FarmSpeedMoveCharacter;
        case TypeManager::ElevatorManager: return TypeContainerManagerEffect::ElevatorSpeedMoveElevator;
        case TypeManager::StorageManager: break;
    }
    return TypeContainerManagerEffect::StorageSpeedMoveTrolley;
}

// Each quarter of the range picks one entry, lower bound included: 0.25 is quarter 1, and 0.75 up
// to and including 1 is quarter 3, so the index never passes the end.
TypeContainerManagerEffect RollEffectKind(TypeManager pool, float v) {
    using K = TypeContainerManagerEffect;
    int quarter = v < 0.25f ? 0 : v < 0.5f ? 1 : v < 0.75f ? 2 : 3;
    static constexpr K kStorage[] = {K::StorageTrolleysCargo, K::StorageSpeedLoading, K::StorageSpeedMoveTrolley,
                                     K::AllPriceUpgrade};
    // The farm has AllPriceUpgrade in two quarters, so a v of 0.5 or more gives it, twice the
    // share it has in the other pools.
    static constexpr K kFarm[] = {K::FarmBootyCharacter, K::FarmSpeedMoveCharacter, K::AllPriceUpgrade,
                                  K::AllPriceUpgrade};
    static constexpr K kElevator[] = {K::ElevatorSpeedMoveElevator, K::ElevatorCargoElevator,
                                      K::ElevatorLoadingSpeedElevator, K::AllPriceUpgrade};
    switch (pool) {
        case TypeManager::FarmManager: return kFarm[quarter];
        case TypeManager::ElevatorManager: return kElevator[quarter];
        case TypeManager::StorageManager: break;
    }
    return kStorage[quarter];
}

const char* GradeName(TypeContainerManager grade) {
    switch (grade) {
        case TypeContainerManager::Junior: return "Junior";
        case TypeContainerManager::Senior: return "Senior";
        case TypeContainerManager::Executive: return "Executive";
        case TypeContainerManager::Super: return "Super";
    }
    return "Junior";
}

const char* PoolName(TypeManager pool) {
    switch (pool) {
        case TypeManager::FarmManager: return "Farm";
        case TypeManager::ElevatorManager: return "Elevator";
        case TypeManager::StorageManager: break;
    }
    return "Storage";
}

// Tests the values 0..3 against GradeName, so the spelling lives in one place. The match is exact,
// case included, and `grade` is left untouched on failure.
bool GradeFromName(const std::string& name, TypeContainerManager& grade) {
    for (int i = 0; i <= 3; ++i)
        if (name == GradeName(static_cast<TypeContainerManager>(i))) {
            grade = static_cast<TypeContainerManager>(i);
            return true;
        }
    return false;
}

// Matches the member column because display names are not unique: "Load Expansion" stands in two
// rows.
bool EffectKindFromName(const std::string& name, TypeContainerManagerEffect& kind) {
    for (int i = 0; i < kEffectKindCount; ++i)
        if (name == kEffects[i].member) {
            kind = static_cast<TypeContainerManagerEffect>(i);
            return true;
        }
    return false;
}

float SafeFactor(float factor) { return std::isfinite(factor) && factor > 0 ? factor : 1.f; }

std::string FactorText(TypeContainerManagerEffect kind, float factor) {
    char text[48];
    // %g gives the shortest form for the table's values: 40, 3, 3.5.
    std::snprintf(text, sizeof text, kind == TypeContainerManagerEffect::AllPriceUpgrade ? "%g%%" : "%gx",
                  static_cast<double>(factor));
    return text;
}

namespace {
// Hours are dropped by the modulo: 3725 seconds gives 2 and 5, "02m 05s". A negative count reads
// as zero. `format` must take exactly two ints.
std::string MinutesSeconds(int64_t seconds, const char* format) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
    return text;
}
}  // namespace

std::string DurationText(int64_t seconds) { return MinutesSeconds(seconds, "%02dm %02ds"); }
// Minutes are not padded here: 65 seconds reads "1m 05s", where DurationText gives "01m 05s".
std::string SeatCountdownText(int64_t seconds) { return MinutesSeconds(seconds, "%01dm %02ds"); }

int64_t WholeSecondsSince(const DateTime& start, const DateTime& now) {
    int64_t ticks = 0;
    // The builtin reports an overflow instead of running into undefined signed arithmetic.
    if (__builtin_sub_overflow(now.ticks, start.ticks, &ticks)) {
        // Only a hostile stamp gets here: far in the past counts as very long ago.
        return now.ticks > start.ticks ? std::numeric_limits<int64_t>::max() / DateTime::kTicksPerSecond : 0;
    }
    // A part of a second is dropped, so one tick short of two seconds counts as 1.
    return ticks > 0 ? ticks / DateTime::kTicksPerSecond : 0;
}

}  // namespace slime
