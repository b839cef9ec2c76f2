/*
 * Hands its object list and current step to ApplyStepObjects on a step change.
 */
#include "game/tutor/ui_button_boost_tutorial_director.h"

namespace slime {

void UIButtonBoostTutorialDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    ApplyStepObjects(_activateObjects, _currentStepTutor);
}

}  // namespace slime
