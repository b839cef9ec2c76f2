/*
 * Keeps a seat's icon, figure and boost animation in step with the manager assigned in the save.
 * At the start and on each save change the seat looks its manager up again and passes the key on,
 * while the icon's signals come back to switch the boost animation. The manager is held as a key,
 * not a pointer, and is looked up afresh on each use, so no pointer into the save is kept between
 * calls.
 */
#include "game/manager/abstract_manager.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/camera/detect_ui_element.h"
#include "game/manager/manager_boost_effect.h"
#include "game/manager/manager_director.h"
#include "game/manager/manager_icon_indicator.h"
#include "game/manager/manager_visual_controller.h"
#include "game/save/save_director.h"

namespace slime {

SaveData* AbstractManager::Save() const { return _saveDirector ? &_saveDirector->GetSaveDate() : nullptr; }

// The icon's signals are connected first, so that one raised during the restart rule would reach
// the boost. The lookup comes before that rule because it activates the icon and gives it its key
// before StartActivateEffect may be called on it.
void AbstractManager::OnStart() {
    // 1.
    if (auto* icon = _managerIconIndicator.Get()) {
        _activateBoost = icon->onClickActivateBoost.Connect([this](TypeContainerManager grade) { ActivateBoost(grade); });
        _deactivateBoost = icon->onDeactivateBoost.Connect([this] { DeactivateBoost(); });
    }
    // 2.
    _started = true;
    _saveChanged = _saveDirector->onChangeUpdateSaveData.Connect([this] { ChangeSaveData(); });
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
    // 3.-5.
    ChangeSaveData();
    ChangeSaveDataStart();
}

// The key's index is a place in the pool's list, so it may name another manager once the list
// changes and has to be checked again before it is relied on.
std::optional<ManagerKey> AbstractManager::FindAssigned() const {
    SaveData* data = Save();
    if (!data) return std::nullopt;
    const auto& pool = PoolManagers(*data, Pool());
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].isSelectManager && Belongs(pool[i])) return ManagerKey{Pool(), static_cast<int32_t>(i)};
    return std::nullopt;
}

bool AbstractManager::HasAssignedManager() const {
    if (!_started) return false;
    // The seat's own answer holds from commit to commit; check it still stands.
    if (_currentManagerSaveData) {
        SaveData* data = Save();
        const Manager* m = data ? FindManager(*data, *_currentManagerSaveData) : nullptr;
        if (m && m->isSelectManager && Belongs(*m)) return true;
    }
    // The held key no longer stands, or there was none. Searching the pool lets a manager assigned
    // since the last commit count already.
    return FindAssigned().has_value();
}

void AbstractManager::ChangeSaveData() {
    // 1.-3.
    CalculateManager(FindAssigned());
}

void AbstractManager::CalculateManager(std::optional<ManagerKey> key) {
    _currentManagerSaveData = key;
    SaveData* data = Save();
    const Manager* m = key && data ? FindManager(*data, *key) : nullptr;
    auto* icon = _managerIconIndicator.Get();
    auto* figure = _managerVisualController.Get();
    // Reached without a key and with a key that finds nobody. Either way the seat is emptied in
    // full, and clearing the animator makes AnimationManager do nothing until a manager is back.
    if (!m) {
        _currentManagerSaveData.reset();
        if (icon) icon->DeactivateObject();
        if (figure) figure->DisableManager();
        if (auto* boost = _managerBoostEffect.Get()) boost->DeactivateEffect();
        _animator = {};
        return;
    }
    if (icon) {
        icon->ActivateObject();
        icon->CalculateIconIndicator(*key);
    }
    if (figure) {
        figure->EnableCalculateManager(*key, *m);
        Animator* animator = figure->GetAnimatorCurrentManager();
        // Most commits find the figure it had: the handle is made again only for a new one.
        if (_animator.Get() != animator) _animator = animator ? animator->Handle<Animator>() : Ref<Animator>{};
    }
}

void AbstractManager::ChangeSaveDataStart() {
    std::optional<ManagerKey> key = FindAssigned();
    if (!key) key = _currentManagerSaveData;
    SaveData* data = Save();
    Manager* m = key && data ? FindManager(*data, *key) : nullptr;
    if (!m) return;
    ManagerDirector* director = ManagerDirector::Instance.Get();
    auto* icon = _managerIconIndicator.Get();
    DateTime now = engine().dateTime().Now();
    // Strictly greater, in seconds with fractions; a clock set back counts as no time.
    double elapsed = now.SecondsSince(m->dateTimeStartActivateEffect);
    if (!(elapsed > 0)) elapsed = 0;
    if (m->isWorking) {
        // With a timeEffect of 600, exactly 600 seconds elapsed still resumes the effect, while
        // 600.5 makes the manager ready.
        if (elapsed > m->timeEffect) {
            // 1. The period ended while the game was closed; the cool-down is not served.
            SetReady(*m);
            if (icon) icon->ShowIdle();
            if (auto* boost = _managerBoostEffect.Get()) boost->DeactivateEffect();
        } else {
            m->isWorking = true;
            m->isRepeatWorking = false;
            m->isNotRepeatNotWorking = false;
            if (icon) icon->StartActivateEffect();
        }
    } else if (m->isRepeatWorking) {
        // 2.
        if (elapsed > m->timeUpdateEffect) {
            SetReady(*m);
            if (icon) icon->ShowIdle();
        } else {
            m->isWorking = false;
            m->isRepeatWorking = true;
            m->isNotRepeatNotWorking = false;
            // Still cooling down, counted from the start of the working period: with a
            // timeUpdateEffect of 1800 and a start 1500 seconds ago, 300 seconds remain.
            if (director) director->TrackCoolDown(*key);
        }
    }
}

void AbstractManager::AnimationManager() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(WorkerCameUp);
}

void AbstractManager::ActivateBoost(TypeContainerManager grade) {
    if (auto* boost = _managerBoostEffect.Get()) boost->ActivateEffect(grade);
}

void AbstractManager::DeactivateBoost() {
    if (auto* boost = _managerBoostEffect.Get()) boost->DeactivateEffect();
}

void AbstractManager::OnPointerUpAsButton() {
    // A press on interface drawn over the seat must not open the panel as well.
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    OpenPanel();
}

void AbstractManager::ReportState(nlohmann::json& state) const {
    // The simulator asks for the state at every look, 200 seats each time:
    // the seat is filled in its place rather than built from lists and copied.
    nlohmann::json& seats = state["seats"];
    // Farm seats are appended to one list, while another seat has a single entry under its area's
    // name; emptying the entry next keeps nothing from an earlier report.
    nlohmann::json& seat =
        Pool() == TypeManager::FarmManager ? seats["farms"].emplace_back() : seats[AreaName()];
    seat = nlohmann::json::object();
    SaveData* data = Save();
    const Manager* m = _currentManagerSaveData && data ? FindManager(*data, *_currentManagerSaveData) : nullptr;
    if (m) {
        auto* icon = _managerIconIndicator.Get();
        seat["manager"] = m->nameManager.value_or("");
        seat["grade"] = GradeName(m->typeContainerManager);
        seat["kind"] = EffectKindName(m->typeContainerManagerEffect);
        // "icon" and "countdown" come from the icon in the scene, "state" from the save. A seat
        // without an icon reports "idle" and an empty countdown.
        seat["icon"] = icon && icon->IsActivate() ? "running" : "idle";
        seat["countdown"] = icon ? icon->CountdownText() : std::string();
        seat["state"] = StateName(StateOf(*m));
    } else {
        seat["manager"] = nullptr;
    }
    auto* boost = _managerBoostEffect.Get();
    seat["boost"] = boost && boost->IsShown();
}

}  // namespace slime
