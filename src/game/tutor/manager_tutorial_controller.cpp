#include "game/tutor/manager_tutorial_controller.h"

#include "game/tutor/tutor_director.h"
#include "game/tutor/tutorial_arrow.h"

namespace slime {

void ManagerTutorialController::OnStart() {
    AbstractTutor::OnStart();
    // The seat's arrows stand from the start; the seat and its icon show them
    // when they appear, and the taps they ask for take them down.
    // A mine that counts as past the tutorial never shows them.
    if (TutorDirector* director = _tutorDirector.Get(); director && !director->IsCompleteTutor()) {
        ShowArrow(_tutorialArrowMain, true);
        ShowArrow(_tutorialArrowEffect, true);
    }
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
    // Once: the seat stays tappable through the later steps, which a second tap must not skip.
    if (const TutorialArrow* arrow = _tutorialArrowMain.Get(); arrow && !arrow->IsShown()) return;
    ShowArrow(_tutorialArrowMain, false);
    NextStep();
}

void ManagerTutorialController::ClickToBoost() {
    if (_currentStepTutor > _stepCompleteCurrentTutorDirector) return;
    ShowArrow(_tutorialArrowEffect, false);
    NextStep();
}

}  // namespace slime
