/*
 * Passes a tap to the barrier, which decides itself whether it can be paid for; without a barrier
 * the tap does nothing.
 */
#include "game/ground/ground_barrier_button_unlocked.h"

#include "game/ground/ground_barrier.h"

namespace slime {

void GroundBarrierButtonUnlocked::SetGroundBarrier(GroundBarrier& barrier) {
    _groundBarrier = barrier.Handle<GroundBarrier>();
}

void GroundBarrierButtonUnlocked::OnPointerUpAsButton() {
    if (GroundBarrier* barrier = _groundBarrier.Get()) barrier->BuyUnlocked();
}

}  // namespace slime
