#pragma once
// What a manager is, shared by the effects, the seats and the panel.
//
// A manager lives in one of three pools of the save tree (storage, farm,
// elevator). Everything that remembers a manager across frames names it by
// its pool and its position in that pool's list (ManagerKey) and looks the
// record up again at each use: a hire appends to the list and may move it in
// memory, and the reset key replaces the whole tree. A key whose record has
// gone resolves to null and is dropped by whoever holds it.
//
// The effect table: every manager carries a main effect of one kind, with a
// factor that depends on its grade (a percentage for AllPriceUpgrade, a
// multiplier for the others), and a plus effect, the movement kind of its pool
// at 2.5. Super is a grade the game knows but never hands out.

#include <cstdint>
#include <string>
#include <vector>

#include "game/manager/type_manager.h"
#include "game/save/save_records.h"

namespace slime {

struct ManagerKey {
    TypeManager pool = TypeManager::StorageManager;
    int32_t index = -1;
    friend bool operator==(const ManagerKey&, const ManagerKey&) = default;
};

// The pool's list of managers in a save tree.
std::vector<Manager>& PoolManagers(SaveData& data, TypeManager pool);
const std::vector<Manager>& PoolManagers(const SaveData& data, TypeManager pool);
// The record a key names, or null when it is not (or no longer) there.
Manager* FindManager(SaveData& data, ManagerKey key);
const Manager* FindManager(const SaveData& data, ManagerKey key);

// The three state flags, read with their fixed priority.
enum class ManagerState { Working, CoolingDown, Ready, None };
ManagerState StateOf(const Manager& manager);
inline bool IsWorking(const Manager& m) { return StateOf(m) == ManagerState::Working; }
inline bool IsCoolingDown(const Manager& m) { return StateOf(m) == ManagerState::CoolingDown; }
inline bool IsReady(const Manager& m) { return StateOf(m) == ManagerState::Ready; }
void SetReady(Manager& manager);
const char* StateName(ManagerState state);

// The effect table.
inline constexpr float kPlusFactor = 2.5f;
const char* EffectDisplayName(TypeContainerManagerEffect kind);
// The factor of a kind at a grade; Super has no column and gets the Executive one.
float EffectFactor(TypeContainerManagerEffect kind, TypeContainerManager grade);
// The movement kind of a pool, which is every manager's plus effect there.
TypeContainerManagerEffect MovementKindOf(TypeManager pool);
// The kind a hire draws from a uniform number v in [0, 1], by pool.
TypeContainerManagerEffect RollEffectKind(TypeManager pool, float v);
const char* GradeName(TypeContainerManager grade);
const char* EffectKindName(TypeContainerManagerEffect kind);
const char* PoolName(TypeManager pool);  // "Storage", "Farm", "Elevator"
// The member names as data files spell them; false for a name that is none.
bool GradeFromName(const std::string& name, TypeContainerManager& grade);
bool EffectKindFromName(const std::string& name, TypeContainerManagerEffect& kind);
inline constexpr int kEffectKindCount = 9;

// A stored factor that is not a finite number above 0 counts as 1.
float SafeFactor(float factor);
// "{0}%" for AllPriceUpgrade, "{0}x" for the others, in the shortest form (40, 3, 3.5).
std::string FactorText(TypeContainerManagerEffect kind, float factor);

// Durations: "{0:D2}m {1:D2}s" (cards, indicators) and "{0:D1}m {1:D2}s" (seat
// icons); the minutes part runs 0..59, so an hour reads as 0 minutes.
std::string DurationText(int64_t seconds);
std::string SeatCountdownText(int64_t seconds);

// Whole seconds from `start` to `now`, truncated toward zero; 0 when the clock
// was set back before `start`; never overflows.
int64_t WholeSecondsSince(const DateTime& start, const DateTime& now);

}  // namespace slime
