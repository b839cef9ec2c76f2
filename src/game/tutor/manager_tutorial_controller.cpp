#include "game/tutor/manager_tutorial_controller.h"

#include "game/tutor/tutor_director.h"

namespace slime {

void ManagerTutorialController::OnStart() {
    AbstractTutor::OnStart();
    ChangeStepTutor();
}

void ManagerTutorialController::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    if (_currentStepTutor >= _stepCompleteCurrentTutorDirector) {
        ShowArrow(_tutorialArrowMain, false);
        ShowArrow(_tutorialArrowEffect, false);
    }
    ApplyStepObjects(_activateObjects, _currentStepTutor, TypeStepObjects::ShowUntilStep);
}

void ManagerTutorialController::ClickToManager() {
    if (_currentStepTutor > _stepCompleteCurrentTutorDirector) return;
    ShowArrow(_tutorialArrowMain, false);
    NextStep();
}

void ManagerTutorialController::ClickToBoost() {
    if (_currentStepTutor > _stepCompleteCurrentTutorDirector) return;
    ShowArrow(_tutorialArrowEffect, false);
    NextStep();
}

}  // namespace slime
