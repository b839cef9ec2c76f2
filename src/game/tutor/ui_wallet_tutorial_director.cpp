/*
 * When the step changes, applies its object list for that step.
 */
#include "game/tutor/ui_wallet_tutorial_director.h"

namespace slime {

void UIWalletTutorialDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    ApplyStepObjects(_activateObjects, _currentStepTutor);
}

}  // namespace slime
