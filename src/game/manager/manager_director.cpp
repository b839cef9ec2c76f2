/*
 * Keeps the list of running managers and answers factor queries from it. SetManagerActivateEffect
 * hands a manager to the time controller, appends its key and raises onChangeManagerEffect;
 * SetManagerDisableEffect takes both back. Adding or removing a key clears _factorsValid, and the
 * next query rebuilds the factor table by walking the list. A second table, guarded by
 * _assignedValid, finds the assigned manager of a farm. A commit of the save tree clears both
 * flags, since both tables hold values copied out of the records.
 */
#include "game/manager/manager_director.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/manager/manager_time_controller.h"
#include "game/save/save_director.h"

namespace slime {

Ref<ManagerDirector> ManagerDirector::Instance;

void ManagerDirector::OnCreate() {
    Instance = Handle<ManagerDirector>();
    _listManagerToActivateEffect.clear();
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
}

void ManagerDirector::OnStart() {
    // A commit may move a manager to another farm, or replace the whole tree.
    // Subscribed before any seat starts, so the seats' questions after a commit see it.
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] {
        _factorsValid = false;
        _assignedValid = false;
    });
}

// A key is a pool and a position in it, so it keeps naming the same record while a pool only grows
// at its end, as it does in HireManager. The result is null without a save director or when the
// key finds no record.
Manager* ManagerDirector::Resolve(ManagerKey key) const {
    return _saveDirector ? FindManager(_saveDirector->GetSaveDate(), key) : nullptr;
}

std::optional<ManagerKey> ManagerDirector::FirstAssignedFarmManager(int32_t indexFarm) const {
    if (!_saveDirector) return std::nullopt;
    const auto& pool = _saveDirector->GetSaveDate().managerFarm.managers;
    // A change between commits (the panel's, before it commits) also shows in the pool's size or flags.
    auto stale = [&](int32_t at) {
        return at < 0 || static_cast<size_t>(at) >= pool.size() || !pool[static_cast<size_t>(at)].isSelectManager ||
               pool[static_cast<size_t>(at)].indexFarm != indexFarm;
    };
    // The first assigned manager of the farm in pool order: the lowest pool
    // index among its entries.
    auto find = [&]() -> const std::pair<int32_t, int32_t>* {
        // INT32_MIN sorts ahead of the pool indexes, so the search lands on the farm's lowest
        // entry. With (0,2), (1,0) and (1,3) in the table, farm 1 stops at (1,0) and gives pool
        // index 0, while farm 2 reaches the end and gives null.
        auto at = std::lower_bound(_assignedFarm.begin(), _assignedFarm.end(), std::pair{indexFarm, INT32_MIN});
        return at != _assignedFarm.end() && at->first == indexFarm ? &*at : nullptr;
    };
    // A found entry is checked against the live pool before it is used: if that record was
    // unassigned, moved to another farm or is past the end, the table is rebuilt below. A farm
    // with no entry is answered from the table as it stands.
    if (_assignedValid) {
        const auto* found = find();
        if (!found || !stale(found->second)) {
            if (!found) return std::nullopt;
            return ManagerKey{TypeManager::FarmManager, found->second};
        }
    }
    _assignedFarm.clear();
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].isSelectManager) _assignedFarm.emplace_back(pool[i].indexFarm, static_cast<int32_t>(i));
    // Mostly in order already: managers are hired farm after farm.
    if (!std::is_sorted(_assignedFarm.begin(), _assignedFarm.end())) std::sort(_assignedFarm.begin(), _assignedFarm.end());
    _assignedValid = true;
    const auto* found = find();
    if (!found) return std::nullopt;
    return ManagerKey{TypeManager::FarmManager, found->second};
}

bool ManagerDirector::IsActive(ManagerKey key) const {
    return std::find(_listManagerToActivateEffect.begin(), _listManagerToActivateEffect.end(), key) !=
           _listManagerToActivateEffect.end();
}

// The start time is stamped before the timer receives the record. isWorking is read here before
// the caller sets it, which is how a resumed period is told from a new one. Nothing is returned on
// a refusal; IsActive tells the caller the outcome.
void ManagerDirector::SetManagerActivateEffect(ManagerKey key) {
    Manager* manager = Resolve(key);
    // 1.
    if (!manager || IsActive(key)) return;
    // One countdown per record: a cooling-down manager waits out its cool-down.
    if (IsCoolingDown(*manager)) return;
    // 2. A resumed period keeps its start and continues with what it has left.
    if (!manager->isWorking) manager->dateTimeStartActivateEffect = engine().dateTime().Now();
    // 3.
    if (auto* timer = _managerTimeController.Get()) timer->SetActivateEffectTimer(key, *manager);
    // 4.-5.
    _listManagerToActivateEffect.push_back(key);
    // Marked stale before the event goes out, because listeners re-read their factors inside it
    // and would otherwise get a table without this manager.
    _factorsValid = false;
    onChangeManagerEffect.Invoke();
}

// Adds no key and fires no event: a cooling-down manager contributes no factor, so the factor
// table stays valid. A record that is not cooling down is ignored.
void ManagerDirector::TrackCoolDown(ManagerKey key) {
    Manager* manager = Resolve(key);
    if (!manager || !IsCoolingDown(*manager)) return;
    if (auto* timer = _managerTimeController.Get()) timer->TrackCoolDown(key, *manager);
}

// Serves both kinds of ending, so the key may be absent from the list, as it is after
// TrackCoolDown; the erase then removes nothing and the event still fires. The record's own flags
// are not changed here.
void ManagerDirector::SetManagerDisableEffect(ManagerKey key) {
    // 1.
    if (auto* timer = _managerTimeController.Get()) timer->RemoveActivateEffectTimer(key);
    // 2.
    std::erase(_listManagerToActivateEffect, key);
    _factorsValid = false;
    // 3.
    onChangeManagerEffect.Invoke();
}

// Erases from the active list only and leaves the countdowns alone. When nothing was removed no
// event fires, which spares the listeners a needless re-read.
void ManagerDirector::DropGone() {
    size_t removed = std::erase_if(_listManagerToActivateEffect, [this](ManagerKey key) { return !Resolve(key); });
    if (removed == 0) return;
    _factorsValid = false;
    onChangeManagerEffect.Invoke();
}

// This and the three queries below pass on the time controller's answer, or 0 when there is no
// controller.
int32_t ManagerDirector::GetCurrentTimerManagerWork(ManagerKey key) const {
    auto* timer = _managerTimeController.Get();
    return timer ? timer->GetCurrentTimeWorkManager(key) : 0;
}
float ManagerDirector::GetNormalizeTimerManagerWork(ManagerKey key) const {
    auto* timer = _managerTimeController.Get();
    return timer ? timer->GetNormalizeTimeWorkManager(key) : 0;
}
int32_t ManagerDirector::GetCurrentTimerManagerRepeat(ManagerKey key) const {
    auto* timer = _managerTimeController.Get();
    return timer ? timer->GetCurrentTimeWorkManagerRepeat(key) : 0;
}
float ManagerDirector::GetNormalizeTimerManagerRepeat(ManagerKey key) const {
    auto* timer = _managerTimeController.Get();
    return timer ? timer->GetNormalizeTimeWorkManagerRepeat(key) : 0;
}

namespace {
// One key per query: the kind, the farm (or any farm), main or plus.
uint64_t FactorKey(TypeContainerManagerEffect kind, int indexFarm, bool anyFarm, bool plus) {
    // The farm fills bits 0 to 31, the kind bits 32 to 39, then come one bit for any farm and one
    // for plus. Kind value 2 on farm 3, main, gives 2 * 2^32 + 3 = 8589934595. The cast to
    // uint32_t keeps a negative farm index from spilling into the kind's bits.
    return (static_cast<uint64_t>(plus) << 41) | (static_cast<uint64_t>(anyFarm) << 40) |
           (static_cast<uint64_t>(static_cast<uint8_t>(kind)) << 32) |
           static_cast<uint32_t>(anyFarm ? 0 : indexFarm);
}
}  // namespace

// Each running manager files its factors under up to four keys: main and plus, each for any farm
// and for its own farm. Say two managers of one kind run, first farm 1 with factor 2, then farm 4
// with factor 3. The any-farm query gives 2, farm 4 gives 3 and farm 7 gives 1.
float ManagerDirector::Lookup(TypeContainerManagerEffect kind, int indexFarm, bool anyFarm, bool plus) const {
    if (!_factorsValid) {
        _factors.clear();
        // The earliest registered manager of a match counts: emplace keeps the first.
        for (ManagerKey key : _listManagerToActivateEffect) {
            const Manager* m = Resolve(key);
            if (!m) continue;
            // The plus factor is filed under its own kind, which can differ from the main one; the
            // plus bit keeps it apart from main factors of that same kind.
            float main = SafeFactor(m->countFactorEffect), extra = SafeFactor(m->countFactorEffectPlus);
            _factors.try_emplace(FactorKey(m->typeContainerManagerEffect, 0, true, false), main);
            _factors.try_emplace(FactorKey(m->typeContainerManagerEffect, m->indexFarm, false, false), main);
            _factors.try_emplace(FactorKey(m->typeContainerManagerEffectPlus, 0, true, true), extra);
            _factors.try_emplace(FactorKey(m->typeContainerManagerEffectPlus, m->indexFarm, false, true), extra);
        }
        _factorsValid = true;
    }
    auto found = _factors.find(FactorKey(kind, indexFarm, anyFarm, plus));
    // A factor of 1 leaves a product unchanged, so a caller can multiply without asking whether a
    // manager matched.
    return found == _factors.end() ? 1.f : found->second;
}

float ManagerDirector::GetFactorEffectManager(TypeContainerManagerEffect kind) const {
    return Lookup(kind, 0, true, false);
}
// Matches on kind and farm index alone; the manager's pool plays no part.
float ManagerDirector::GetFactorEffectManagerFarm(TypeContainerManagerEffect kind, int indexFarm) const {
    return Lookup(kind, indexFarm, false, false);
}
float ManagerDirector::GetFactorEffectManagerPlus(TypeContainerManagerEffect kind) const {
    return Lookup(kind, 0, true, true);
}
float ManagerDirector::GetFactorEffectManagerFarmPlus(TypeContainerManagerEffect kind, int indexFarm) const {
    return Lookup(kind, indexFarm, false, true);
}

float ManagerDirector::MovementFactor(TypeContainerManagerEffect kind) const {
    float main = GetFactorEffectManager(kind);
    return main > 1 ? main : GetFactorEffectManagerPlus(kind);
}
float ManagerDirector::MovementFactorFarm(TypeContainerManagerEffect kind, int indexFarm) const {
    float main = GetFactorEffectManagerFarm(kind, indexFarm);
    return main > 1 ? main : GetFactorEffectManagerFarmPlus(kind, indexFarm);
}

// Compares the main kind only, so a plus kind of AllPriceUpgrade does not put a manager on this
// list.
std::vector<ManagerKey> ManagerDirector::GetListManagerActivateEffectToFactorPrice() const {
    std::vector<ManagerKey> list;
    for (ManagerKey key : _listManagerToActivateEffect)
        if (const Manager* m = Resolve(key); m && m->typeContainerManagerEffect == TypeContainerManagerEffect::AllPriceUpgrade)
            list.push_back(key);
    return list;
}

void ManagerDirector::ReportState(nlohmann::json& state) const {
    if (!_saveDirector) return;
    const SaveData& data = _saveDirector->GetSaveDate();
    nlohmann::json pools = nlohmann::json::object();
    auto pool = [&](TypeManager type, const BigInteger& price) {
        nlohmann::json list = nlohmann::json::array();
        const auto& managers = PoolManagers(data, type);
        for (size_t i = 0; i < managers.size(); ++i) {
            const Manager& m = managers[i];
            ManagerKey key{type, static_cast<int32_t>(i)};
            ManagerState s = StateOf(m);
            // The state decides which countdown is asked; a manager that is neither working nor
            // cooling down reports 0.
            int32_t left = s == ManagerState::Working       ? GetCurrentTimerManagerWork(key)
                           : s == ManagerState::CoolingDown ? GetCurrentTimerManagerRepeat(key)
                                                            : 0;
            // Filled in place: the pools are reported at every look of the simulator.
            nlohmann::json& entry = list.emplace_back(nlohmann::json::object());
            entry["name"] = m.nameManager.value_or("");
            entry["kind"] = EffectKindName(m.typeContainerManagerEffect);
            entry["factor"] = m.countFactorEffect;
            entry["grade"] = GradeName(m.typeContainerManager);
            entry["assigned"] = m.isSelectManager;
            entry["farm"] = m.indexFarm;
            entry["state"] = StateName(s);
            entry["secondsLeft"] = left;
            // Comes from the active list, whereas "state" is worked out from the record, so the
            // report shows both views side by side.
            entry["active"] = IsActive(key);
            entry["timeEffect"] = m.timeEffect;
        }
        // The price goes out as text, since a BigInteger need not fit a JSON number.
        pools[type == TypeManager::FarmManager ? "farm" : type == TypeManager::ElevatorManager ? "elevator" : "storage"] = {{"price", price.ToString()}, {"managers", std::move(list)}};
    };
    pool(TypeManager::StorageManager, data.managerStorage.priceManager);
    pool(TypeManager::FarmManager, data.managerFarm.priceManager);
    pool(TypeManager::ElevatorManager, data.managerElevator.priceManager);
    state["managers"] = std::move(pools);
}

}  // namespace slime
