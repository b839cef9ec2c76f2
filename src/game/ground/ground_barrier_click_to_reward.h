#pragma once
// The barrier timer's reward target: each tap takes half an hour off the wait.
// It shows no advertisement and does not ask the tap guard.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class GroundBarrierTimer;

class GroundBarrierClickToReward : public Component {
public:
    void SetGroundBarrierTimer(GroundBarrierTimer& timer);

protected:
    void OnPointerUpAsButton() override;

private:
    Ref<GroundBarrierTimer> _groundBarrierTimer;
};

}  // namespace slime
