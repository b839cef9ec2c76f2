/*
 * Sets a farm's two arrows by step and lets the worker's delivery and the level sign move the
 * tutorial on.
 */
#include "game/tutor/farm_tutorial_director.h"

namespace slime {

void FarmTutorialDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    ApplyStepObjects(_activateObjects, _currentStepTutor);
    if (_currentStepTutor > _stepCompleteCurrentTutorDirector) return;
    // With the defaults 2 and 3, the worker's arrow shows at steps 0 and 1 and the upgrade arrow
    // from step 4, so neither shows at 2 or 3.
    ShowArrow(_tutorialArrow, _currentStepTutor < _stepTutorEnableArrow);
    ShowArrow(_tutorialArrowUpgrade, _currentStepTutor > _stepTutorEnableArrowUpgrade);
}

bool FarmTutorialDirector::AtWorkerStep() const {
    return _currentStepTutor <= _stepCompleteCurrentTutorDirector && _currentStepTutor < _stepTutorEnableArrow;
}

void FarmTutorialDirector::CharacterCompleteMoveToPaddockTutor() {
    if (AtWorkerStep()) NextStep();
}

void FarmTutorialDirector::ClickToCharacterTutor() {
    if (AtWorkerStep()) ShowArrow(_tutorialArrow, false);
}

void FarmTutorialDirector::ClickToLevel() {
    if (_currentStepTutor > _stepCompleteCurrentTutorDirector) return;
    ShowArrow(_tutorialArrowUpgrade, false);
    NextStep();
}

}  // namespace slime
