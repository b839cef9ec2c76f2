/*
 * Passes a tap to the timer, which adds to the saved progress; the text and bar follow on its next
 * tick.
 */
#include "game/ground/ground_barrier_click_to_reward.h"

#include "game/ground/ground_barrier_timer.h"

namespace slime {

void GroundBarrierClickToReward::SetGroundBarrierTimer(GroundBarrierTimer& timer) {
    _groundBarrierTimer = timer.Handle<GroundBarrierTimer>();
}

void GroundBarrierClickToReward::OnPointerUpAsButton() {
    if (GroundBarrierTimer* timer = _groundBarrierTimer.Get()) timer->MinusTime();
}

}  // namespace slime
