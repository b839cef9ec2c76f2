/*
 * Wants the arrow shown above _stepTutorToActivateArrow, up to the completing step; past that,
 * clicks change nothing.
 */
#include "game/tutor/ui_upgrade_tutorial_director.h"

namespace slime {

void UIUpgradeTutorialDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    if (_currentStepTutor <= _stepCompleteCurrentTutorDirector)
        ShowArrow(_tutorialArrow, _currentStepTutor > _stepTutorToActivateArrow);
}

void UIUpgradeTutorialDirector::ClickToUpgrade() {
    if (_currentStepTutor > _stepCompleteCurrentTutorDirector) return;
    // Advancing may run ChangeStepTutor and show the arrow again, so it is hidden last.
    NextStep();
    ShowArrow(_tutorialArrow, false);
}

}  // namespace slime
