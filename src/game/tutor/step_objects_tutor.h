#pragma once
// A tutorial step component that does nothing but show its objects once the
// tutorial has passed their steps: the base of the screen buttons' and the
// wallet's step components.

#include <vector>

#include "game/tutor/abstract_tutor.h"
#include "game/tutor/activate_objects_to_step_tutor.h"

namespace slime {

class StepObjectsTutor : public AbstractTutor {
public:
    std::vector<ActivateObjectsToStepTutor> _activateObjects;
    void ControlledObjects(std::vector<GameObject*>& out) const override { CollectStepObjects(_activateObjects, out); }

protected:
    void ChangeStepTutor() override {
        AbstractTutor::ChangeStepTutor();
        ApplyStepObjects(_activateObjects, _currentStepTutor);
    }
};

}  // namespace slime
