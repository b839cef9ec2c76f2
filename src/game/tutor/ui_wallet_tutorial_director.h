#pragma once
// The wallet's parts that a new player meets only later in the tutorial.

#include <vector>

#include "game/tutor/abstract_tutor.h"
#include "game/tutor/activate_objects_to_step_tutor.h"

namespace slime {

class UIWalletTutorialDirector : public AbstractTutor {
public:
    std::vector<ActivateObjectsToStepTutor> _activateObjects;
    void ControlledObjects(std::vector<GameObject*>& out) const override { CollectStepObjects(_activateObjects, out); }

protected:
    void ChangeStepTutor() override;
};

}  // namespace slime
