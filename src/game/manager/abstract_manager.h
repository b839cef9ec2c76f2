#pragma once
// A manager seat in the world: one per farm, one for the elevator, one for the
// storage. It shows the manager assigned to its area (the first assigned one
// of its pool, in list order) or an empty placeholder, with the boost icon
// above and the boost animation beside it; a tap opens the manager panel for
// the area. It follows every commit of the save tree.
//
// At the start it applies the restart rule to its manager: a working period
// that is still within its time resumes with the seconds it has left; one
// that ended while the game was closed leaves the manager ready; a cool-down
// still under way is counted down from the seat (from the start of the
// working period), so that it ends even if the panel is never opened.
//
// The seat names its manager by key; the area's workers ask it (farms) or
// their controller (elevator, storage) whether a manager is assigned.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "game/manager/manager_types.h"

namespace slime {

class ManagerBoostEffect;
class ManagerIconIndicator;
class ManagerVisualController;
class SaveDirector;
class UIManager;

class AbstractManager : public Component {
public:
    Ref<ManagerIconIndicator> _managerIconIndicator;
    Ref<ManagerBoostEffect> _managerBoostEffect;
    Ref<ManagerVisualController> _managerVisualController;
    static inline const AnimatorParameter WorkerCameUp = "WorkerCameUp";

    virtual TypeManager Pool() const = 0;
    // The figure's reaction when a worker of the area arrives.
    void AnimationManager();
    std::optional<ManagerKey> CurrentManager() const { return _currentManagerSaveData; }
    // Whether a manager is assigned to this seat now.
    bool HasAssignedManager() const;

protected:
    void OnStart() override;
    void OnPointerUpAsButton() override;

    // Whether a manager of the pool belongs to this seat (a farm seat: its farm).
    virtual bool Belongs(const Manager&) const { return true; }
    virtual void OpenPanel() = 0;
    virtual const char* AreaName() const = 0;
    SaveData* Save() const;

    void ChangeSaveData();
    void ChangeSaveDataStart();
    void CalculateManager(std::optional<ManagerKey> key);
    void ActivateBoost(TypeContainerManager grade);
    void DeactivateBoost();
    virtual std::optional<ManagerKey> FindAssigned() const;
    virtual void ReportState(nlohmann::json& state) const;

    Inject<SaveDirector> _saveDirector{this};
    Inject<UIManager> _uiManager{this};
    std::optional<ManagerKey> _currentManagerSaveData;
    Ref<Animator> _animator;
    bool _started = false;

private:
    Subscription _activateBoost;
    Subscription _deactivateBoost;
    Subscription _saveChanged;
};

}  // namespace slime
