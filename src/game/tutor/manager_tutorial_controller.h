#pragma once
// A manager seat's steps: opening the manager panel from the seat, then the
// first tap on the hired manager's boost icon. Its copy of the step is the
// saved step even when the tutorial counted as complete at start.

#include <vector>

#include "game/tutor/abstract_tutor.h"
#include "game/tutor/activate_objects_to_step_tutor.h"

namespace slime {

class ManagerTutorialController : public AbstractTutor {
public:
    Ref<TutorialArrow> _tutorialArrowMain;
    Ref<TutorialArrow> _tutorialArrowEffect;
    std::vector<ActivateObjectsToStepTutor> _activateObjects;
    void ControlledObjects(std::vector<GameObject*>& out) const override { CollectStepObjects(_activateObjects, out); }

    void ClickToManager();
    void ClickToBoost();

protected:
    void OnStart() override;
    void ChangeStepTutor() override;
};

}  // namespace slime
