#pragma once
// The registry of running manager effects, and the production chain's one
// source of manager factors.
//
// A manager's effect starts when it is registered (a seat's boost icon, the
// panel's activate buttons, or a period resumed after a restart) and ends when
// its countdown runs out (ManagerTimeController). While it runs the manager is
// in the active list, in registration order, and the factor queries answer
// from it: the first matching manager counts, factors of several never
// multiply, and with no match the factor is 1. The chain re-reads its factors
// whenever onChangeManagerEffect fires.
//
// The director names managers by key and owns only the list; the records stay
// in the save tree. A static Instance reaches the scene's director.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "game/manager/manager_types.h"

namespace slime {

class ManagerTimeController;
class SaveDirector;

class ManagerDirector : public Component {
public:
    static Ref<ManagerDirector> Instance;  // the scene's, while it lives

    Event<> onChangeManagerEffect;  // after the active list changed
    Event<> onChangeTimer;          // on every countdown step and registration
    Ref<ManagerTimeController> _managerTimeController;

    // Starts the working period of a ready manager now, or resumes a working
    // one with its saved start time. The caller sets isWorking afterwards.
    // A manager that is already running, or cooling down, is refused.
    void SetManagerActivateEffect(ManagerKey key);
    // Counts down the cool-down of a manager that was cooling down when the
    // game was closed; it stays out of the active list.
    void TrackCoolDown(ManagerKey key);
    void UpdateTimer() { onChangeTimer.Invoke(); }
    // The end of a working period or of a cool-down; only the countdowns call it.
    void SetManagerDisableEffect(ManagerKey key);

    int32_t GetCurrentTimerManagerWork(ManagerKey key) const;
    float GetNormalizeTimerManagerWork(ManagerKey key) const;
    int32_t GetCurrentTimerManagerRepeat(ManagerKey key) const;
    float GetNormalizeTimerManagerRepeat(ManagerKey key) const;

    float GetFactorEffectManager(TypeContainerManagerEffect kind) const;
    float GetFactorEffectManagerFarm(TypeContainerManagerEffect kind, int indexFarm) const;
    float GetFactorEffectManagerPlus(TypeContainerManagerEffect kind) const;
    float GetFactorEffectManagerFarmPlus(TypeContainerManagerEffect kind, int indexFarm) const;
    // The running AllPriceUpgrade managers, in registration order.
    std::vector<ManagerKey> GetListManagerActivateEffectToFactorPrice() const;

    // The consumers' combination: the main movement factor, else (when it is
    // not above 1) the plus factor of the same kind.
    float MovementFactor(TypeContainerManagerEffect kind) const;
    float MovementFactorFarm(TypeContainerManagerEffect kind, int indexFarm) const;

    // The first assigned farm manager of a farm, in pool order; the seats ask
    // at every commit, so one walk of the pool per commit answers them all.
    std::optional<ManagerKey> FirstAssignedFarmManager(int32_t indexFarm) const;

    bool IsActive(ManagerKey key) const;
    const std::vector<ManagerKey>& ActiveList() const { return _listManagerToActivateEffect; }
    Manager* Resolve(ManagerKey key) const;
    // Removes keys whose records have gone; fires onChangeManagerEffect when any did.
    void DropGone();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    float Lookup(TypeContainerManagerEffect kind, int indexFarm, bool anyFarm, bool plus) const;
    void ReportState(nlohmann::json& state) const;

    Inject<SaveDirector> _saveDirector{this};
    std::vector<ManagerKey> _listManagerToActivateEffect;
    // The factor queries run for every worker whenever the effects change, so
    // they answer from a table built by one walk of the active list; any change
    // of the list or commit of the save tree throws it away.
    mutable std::unordered_map<uint64_t, float> _factors;
    mutable bool _factorsValid = false;
    // The seats ask after every commit: (farm index, pool index) of the
    // assigned farm managers, by farm index and then pool index, rebuilt in
    // place (no allocation once it has grown).
    mutable std::vector<std::pair<int32_t, int32_t>> _assignedFarm;
    mutable bool _assignedValid = false;
};

}  // namespace slime
