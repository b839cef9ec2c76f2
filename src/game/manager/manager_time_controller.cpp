/*
 * Counts down the working periods and cool-downs of managers, once a second, in two lists keyed by
 * ManagerKey. Starting an effect puts an entry in both lists; EffectStep counts the first, and
 * RepeatStep counts the second only while the manager is cooling down. When a remainder falls
 * below zero, the step announces it through the director's onChangeTimer and then asks the
 * director to end the period. RemoveActivateEffectTimer moves the record on from working to
 * cooling down, or from cooling down to ready. The two loops start with the first countdown.
 */
#include "game/manager/manager_time_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/manager/manager_director.h"

namespace slime {

namespace {
// Keeps the result between 0 and the duration. With 90 seconds, 30 elapsed leave 60 and 200 leave
// 0; an elapsed time of -10, from a clock set back, leaves 90 and not 100. A negative duration
// counts as 0. The subtraction is in 64 bits, and the result fits 32 because it can't exceed the
// duration.
int32_t SecondsLeft(int32_t duration, int64_t elapsed) {
    int64_t top = std::max<int64_t>(duration, 0);
    return static_cast<int32_t>(std::clamp<int64_t>(top - elapsed, 0, top));
}
}  // namespace

// The elapsed time is taken off the working period only; the cool-down enters whole, as it hasn't
// begun. With 60 and 300 seconds and a start 20 seconds ago, the entry holds 40 and 300.
TimerManagerActivate TimerManagerActivate::FromRecord(ManagerKey key, const Manager& manager, const DateTime& now) {
    int64_t elapsed = WholeSecondsSince(manager.dateTimeStartActivateEffect, now);
    return {key, SecondsLeft(manager.timeEffect, elapsed), std::max<int32_t>(manager.timeUpdateEffect, 0)};
}

// Starts or restarts both countdowns of a record. Listeners are told at once, so they can show the
// new time without waiting for the first step.
void ManagerTimeController::SetActivateEffectTimer(ManagerKey key, const Manager& manager) {
    auto same = [key](const TimerManagerActivate& t) { return t.GetSaveDirectorManager() == key; };
    // One pair of countdowns per record, whatever came before.
    std::erase_if(_timerManagerActivates, same);
    std::erase_if(_timerManagerActivatesRepeat, same);
    // 1.
    TimerManagerActivate timer = TimerManagerActivate::FromRecord(key, manager, engine().dateTime().Now());
    _timerManagerActivates.push_back(timer);
    // Each list gets its own copy, so the loops count independently: the first uses the working
    // time, the second the cool-down time.
    _timerManagerActivatesRepeat.push_back(timer);
    // 2.
    if (auto* director = _managerDirector.Get()) director->onChangeTimer.Invoke();
    // 3.
    EnsureLoops();
}

// Adds a countdown for a manager that is already cooling down, in the second list only. A record
// that has an entry there is left alone, so calling this again doesn't restart it.
void ManagerTimeController::TrackCoolDown(ManagerKey key, const Manager& manager) {
    if (FirstOf(_timerManagerActivatesRepeat, key)) return;
    int64_t elapsed = WholeSecondsSince(manager.dateTimeStartActivateEffect, engine().dateTime().Now());
    _timerManagerActivatesRepeat.emplace_back(key, 0, SecondsLeft(manager.timeUpdateEffect, elapsed));
    if (auto* director = _managerDirector.Get()) director->onChangeTimer.Invoke();
    EnsureLoops();
}

// Ends whichever period the record is in. The cool-down is looked at first on purpose: the second
// step marks the manager as cooling down, and in the other order one call could start a cool-down
// and end it at once. When the record is gone, both entries are simply removed.
void ManagerTimeController::RemoveActivateEffectTimer(ManagerKey key) {
    ManagerDirector* director = _managerDirector.Get();
    Manager* manager = director ? director->Resolve(key) : nullptr;
    auto same = [key](const TimerManagerActivate& t) { return t.GetSaveDirectorManager() == key; };
    // 1. A cooling-down manager's cool-down is over.
    auto repeat = std::find_if(_timerManagerActivatesRepeat.begin(), _timerManagerActivatesRepeat.end(), same);
    if (repeat != _timerManagerActivatesRepeat.end() && (!manager || IsCoolingDown(*manager))) {
        if (manager) SetReady(*manager);
        _timerManagerActivatesRepeat.erase(repeat);
    }
    // 2. A working period is over; the cool-down countdown starts counting.
    auto work = std::find_if(_timerManagerActivates.begin(), _timerManagerActivates.end(), same);
    if (work != _timerManagerActivates.end()) {
        if (manager) {
            manager->isWorking = false;
            manager->isRepeatWorking = true;
        }
        _timerManagerActivates.erase(work);
    }
}

bool ManagerTimeController::DropGone() {
    ManagerDirector* director = _managerDirector.Get();
    if (!director) return false;
    auto gone = [director](const TimerManagerActivate& t) { return !director->Resolve(t.GetSaveDirectorManager()); };
    // The counts are added rather than joined with ||, which would skip the second list whenever
    // the first had something to drop.
    return std::erase_if(_timerManagerActivates, gone) + std::erase_if(_timerManagerActivatesRepeat, gone) > 0;
}

void ManagerTimeController::EnsureLoops() {
    // Made once, on the game clock; they run for the rest of the scene.
    if (!_tweenTimeWork) _tweenTimeWork = StartRoutine(EffectLoop());
    if (!_tweenTimeRepeat) _tweenTimeRepeat = StartRoutine(RepeatLoop());
}

Routine ManagerTimeController::EffectLoop() {
    for (;;) {
        // Waiting comes first, so a new loop takes its first step after a full second.
        co_await WaitSeconds(1);
        EffectStep();
    }
}

Routine ManagerTimeController::RepeatLoop() {
    for (;;) {
        co_await WaitSeconds(1);
        RepeatStep();
    }
}

void ManagerTimeController::EffectStep() {
    ManagerDirector* director = _managerDirector.Get();
    if (!director) return;
    // The director drops its own stale records first, so that the entries pointing to them are
    // found by the next call.
    director->DropGone();
    DropGone();
    // 1.-2. From the last entry to the first; an ended entry leaves the list.
    for (size_t i = _timerManagerActivates.size(); i-- > 0;) {
        if (i >= _timerManagerActivates.size()) continue;  // a handler took entries out
        TimerManagerActivate& timer = _timerManagerActivates[i];
        timer.UpdateCurrentTime();
        // A remainder of 0 keeps the entry until the next step; only a negative one ends the
        // period.
        if (timer.GetCurrentTime() < 0) {
            // Copied before the event, because a handler may change the list and leave the
            // reference to the entry dangling.
            ManagerKey key = timer.GetSaveDirectorManager();
            // The seat's icon sees the negative remainder and resets itself first.
            director->onChangeTimer.Invoke();
            director->SetManagerDisableEffect(key);
        }
    }
    // 3.
    director->onChangeTimer.Invoke();
}

// Like EffectStep, but an entry counts only while its manager is cooling down. One made together
// with the effect therefore keeps its full time until the work is over.
void ManagerTimeController::RepeatStep() {
    ManagerDirector* director = _managerDirector.Get();
    if (!director) return;
    DropGone();
    for (size_t i = _timerManagerActivatesRepeat.size(); i-- > 0;) {
        if (i >= _timerManagerActivatesRepeat.size()) continue;
        TimerManagerActivate& timer = _timerManagerActivatesRepeat[i];
        ManagerKey key = timer.GetSaveDirectorManager();
        const Manager* manager = director->Resolve(key);
        // A cool-down countdown waits while its manager works.
        if (!manager || !IsCoolingDown(*manager)) continue;
        timer.UpdateCurrentTimeRepeat();
        if (timer.GetCurrentTimeRepeat() < 0) {
            director->onChangeTimer.Invoke();
            director->SetManagerDisableEffect(key);
        }
    }
    // Sent on every step, even when nothing counted or ended, so listeners can refresh once a
    // second.
    director->onChangeTimer.Invoke();
}

// The pointer leads into the list, so use it at once: adding or erasing entries can make it
// invalid.
const TimerManagerActivate* ManagerTimeController::FirstOf(const std::vector<TimerManagerActivate>& list,
                                                           ManagerKey key) const {
    for (const TimerManagerActivate& t : list)
        if (t.GetSaveDirectorManager() == key) return &t;
    return nullptr;
}

bool ManagerTimeController::HasCoolDownCountdown(ManagerKey key) const {
    return FirstOf(_timerManagerActivatesRepeat, key) != nullptr;
}
bool ManagerTimeController::HasEffectCountdown(ManagerKey key) const {
    return FirstOf(_timerManagerActivates, key) != nullptr;
}

// Gives 0 both for a record without a countdown and for one at its last second; HasEffectCountdown
// tells them apart.
int32_t ManagerTimeController::GetCurrentTimeWorkManager(ManagerKey key) const {
    const TimerManagerActivate* t = FirstOf(_timerManagerActivates, key);
    return t ? t->GetCurrentTime() : 0;
}

// The share of the working period still left, falling from 1: 45 of 60 seconds give 0.75. It isn't
// clamped, so while an ended entry is being announced it is below 0. A missing record, countdown
// or duration gives 0, which also avoids dividing by zero.
float ManagerTimeController::GetNormalizeTimeWorkManager(ManagerKey key) const {
    const TimerManagerActivate* t = FirstOf(_timerManagerActivates, key);
    ManagerDirector* director = _managerDirector.Get();
    const Manager* m = director ? director->Resolve(key) : nullptr;
    if (!t || !m || m->timeEffect <= 0) return 0;
    return static_cast<float>(t->GetCurrentTime()) / static_cast<float>(m->timeEffect);
}

int32_t ManagerTimeController::GetCurrentTimeWorkManagerRepeat(ManagerKey key) const {
    const TimerManagerActivate* t = FirstOf(_timerManagerActivatesRepeat, key);
    return t ? t->GetCurrentTimeRepeat() : 0;
}

// The same share for the cool-down. While the manager still works the countdown is held, so this
// stays at 1.
float ManagerTimeController::GetNormalizeTimeWorkManagerRepeat(ManagerKey key) const {
    const TimerManagerActivate* t = FirstOf(_timerManagerActivatesRepeat, key);
    ManagerDirector* director = _managerDirector.Get();
    const Manager* m = director ? director->Resolve(key) : nullptr;
    if (!t || !m || m->timeUpdateEffect <= 0) return 0;
    return static_cast<float>(t->GetCurrentTimeRepeat()) / static_cast<float>(m->timeUpdateEffect);
}

}  // namespace slime
