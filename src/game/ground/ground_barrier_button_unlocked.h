#pragma once
// The barrier's unlock button: a tap pays the unlock price (when the player
// holds it). Barrier taps do not ask the tap guard.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class GroundBarrier;

class GroundBarrierButtonUnlocked : public Component {
public:
    void SetGroundBarrier(GroundBarrier& barrier);

protected:
    void OnPointerUpAsButton() override;

private:
    Ref<GroundBarrier> _groundBarrier;
};

}  // namespace slime
