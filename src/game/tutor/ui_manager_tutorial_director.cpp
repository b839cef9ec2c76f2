/*
 * Wants the arrow shown while the step is below _stepActivateArrow; ClickToUpgrade hides it, then
 * asks for the next step.
 */
#include "game/tutor/ui_manager_tutorial_director.h"

namespace slime {

void UIManagerTutorialDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    ShowArrow(_tutorialArrow, _currentStepTutor < _stepActivateArrow);
}

void UIManagerTutorialDirector::ClickToUpgrade() {
    ShowArrow(_tutorialArrow, false);
    NextStep();
}

}  // namespace slime
