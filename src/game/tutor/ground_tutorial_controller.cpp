/*
 * Asks the ground for the tutorial's farm spot at each step change that still lies before
 * _stepTutorInstanceCreatorFarm.
 */
#include "game/tutor/ground_tutorial_controller.h"

#include "game/ground/back_ground_controller.h"

namespace slime {

void GroundTutorialController::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    if (_currentStepTutor >= _stepTutorInstanceCreatorFarm) return;
    if (BackGroundController* ground = _backGroundController.Get()) ground->InstanceTutorCreatorFarm();
}

}  // namespace slime
