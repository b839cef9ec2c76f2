/*
 * On a step change, applies its object list for the current step.
 */
#include "game/tutor/ui_button_shop_tutorial_director.h"

namespace slime {

void UIButtonShopTutorialDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    ApplyStepObjects(_activateObjects, _currentStepTutor);
}

}  // namespace slime
