/*
 * Counts the barrier's wait in the save record, so that progress outlives the object. Showing the
 * object starts the routine, which calls Tick each second until it reports the end; reward taps
 * only add to the same progress between ticks.
 */
#include "game/ground/ground_barrier_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "game/ground/back_ground_controller.h"
#include "game/save/save_director.h"

namespace slime {

void GroundBarrierTimer::SetParts(TextLabel& textTime, GameObject& filling) {
    _textTime = textTime.Handle<TextLabel>();
    _filling = filling.Handle();
}

std::string GroundBarrierTimer::FormatTime(double seconds) {
    // Negative and non-finite spans become 0 before the cast. 7199.5 gives 01h 59m 59s.
    long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
    return text;
}

// The sum may pass the full wait; the next tick then ends it.
void GroundBarrierTimer::MinusTime() { _saveDirector->GetSaveDate().barrier.progressTimeBarrier += kRewardSeconds; }

void GroundBarrierTimer::OnEnable() {
    if (GameObject* filling = _filling.Get()) filling->localScale.x = 0;
    float wait = _saveDirector->GetSaveDate().barrier.timeBarrier;
    if (TextLabel* text = _textTime.Get()) text->text = FormatTime(wait);
    _timer = StartRoutine(TickTimer());
}

Routine GroundBarrierTimer::TickTimer() {
    float wait = _saveDirector->GetSaveDate().barrier.timeBarrier;
    while (true) {
        co_await WaitSeconds(1);
        if (Tick(wait)) co_return;
    }
}

bool GroundBarrierTimer::Tick(float waitSeconds) {
    Barrier& barrier = _saveDirector->GetSaveDate().barrier;
    float before = barrier.progressTimeBarrier;
    barrier.progressTimeBarrier = before + 1;
    _saveDirector->ChangeUpdateSaveData();
    if (barrier.timeBarrier > barrier.progressTimeBarrier) {
        // With a wait of 7200 and 1810 already passed, this shows 5390 seconds, 01h 29m 50s.
        if (TextLabel* text = _textTime.Get()) text->text = FormatTime(double(waitSeconds) - double(before));
        if (GameObject* filling = _filling.Get()) filling->localScale.x = waitSeconds > 0 ? before / waitSeconds : 1;
        return false;
    }
    // The record must be final before the two calls below: the ground withholds the spot until
    // isComplete is set, and a commit with isUnlocked still set would have the barrier show this
    // timer again.
    barrier.isUnlocked = false;
    barrier.isInitBarrier = false;
    barrier.isComplete = true;
    barrier.progressTimeBarrier = 0;
    _backGroundController->CalculateCreatorNewFarm();
    _saveDirector->ChangeUpdateSaveData();
    gameObject().SetActive(false);
    return true;
}

}  // namespace slime
