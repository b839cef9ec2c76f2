#pragma once
// The countdowns of the manager effects and of the cool-downs after them.
//
// Every registration adds two countdowns for its manager: one for the effect,
// which counts at once, and one for the cool-down, which waits untouched while
// the manager works and counts once it cools down. Two endless loops on the
// game clock, made at the first registration, take one second off each once a
// second; a countdown that goes below zero ends its period through the
// director. Walking a list from its last entry to its first keeps every
// remaining entry visited once while ended ones are taken out.
//
// Countdowns live in memory only and name their manager by key; an entry
// whose record has gone is dropped at the next step.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/manager/manager_types.h"

namespace slime {

class ManagerDirector;

class TimerManagerActivate {
public:
    TimerManagerActivate(ManagerKey manager, int32_t currentTimeWork, int32_t currentTimeRepeat)
        : _manager(manager), _currentTimeWork(currentTimeWork), _currentTimeRepeat(currentTimeRepeat) {}
    // A fresh pair of countdowns for a record: the effect's seconds left after
    // what has passed since its start (within 0..timeEffect, so a clock set
    // back gives no extra time), and the whole cool-down.
    static TimerManagerActivate FromRecord(ManagerKey key, const Manager& manager, const DateTime& now);

    ManagerKey GetSaveDirectorManager() const { return _manager; }
    void UpdateCurrentTime() { --_currentTimeWork; }
    void UpdateCurrentTimeRepeat() { --_currentTimeRepeat; }
    int32_t GetCurrentTime() const { return _currentTimeWork; }
    int32_t GetCurrentTimeRepeat() const { return _currentTimeRepeat; }

private:
    ManagerKey _manager;
    int32_t _currentTimeWork;
    int32_t _currentTimeRepeat;
};

class ManagerTimeController : public Component {
public:
    Ref<ManagerDirector> _managerDirector;

    // Only the director calls these two.
    void SetActivateEffectTimer(ManagerKey key, const Manager& manager);
    void RemoveActivateEffectTimer(ManagerKey key);
    // A cool-down that was under way when the game was closed: counted from
    // the start of its working period, without an effect countdown.
    void TrackCoolDown(ManagerKey key, const Manager& manager);
    // Drops the countdowns of records that have gone; true when any went.
    bool DropGone();

    // Seconds left, 0 without a countdown; fractions of the record's duration,
    // 0 without a countdown or with a duration of 0 or less.
    int32_t GetCurrentTimeWorkManager(ManagerKey key) const;
    float GetNormalizeTimeWorkManager(ManagerKey key) const;
    int32_t GetCurrentTimeWorkManagerRepeat(ManagerKey key) const;
    float GetNormalizeTimeWorkManagerRepeat(ManagerKey key) const;
    bool HasCoolDownCountdown(ManagerKey key) const;
    bool HasEffectCountdown(ManagerKey key) const;
    bool LoopsRunning() const { return static_cast<bool>(_tweenTimeWork); }
    size_t CountdownCount() const { return _timerManagerActivates.size() + _timerManagerActivatesRepeat.size(); }

private:
    void EnsureLoops();
    Routine EffectLoop();
    Routine RepeatLoop();
    void EffectStep();
    void RepeatStep();
    const TimerManagerActivate* FirstOf(const std::vector<TimerManagerActivate>& list, ManagerKey key) const;

    RoutineId _tweenTimeWork;
    RoutineId _tweenTimeRepeat;
    std::vector<TimerManagerActivate> _timerManagerActivates;        // effects
    std::vector<TimerManagerActivate> _timerManagerActivatesRepeat;  // cool-downs
};

}  // namespace slime
