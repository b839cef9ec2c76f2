/*
 * Switches the elevator and its arrow by step, and turns a delivery before the completing step
 * into progress.
 */
#include "game/tutor/elevator_tutor_director.h"

namespace slime {

void ElevatorTutorDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    ApplyStepObjects(_activateObjects, _currentStepTutor);
    // From the completing step on, car and arrow keep their last state, while the object lists
    // above still follow the step.
    if (_currentStepTutor >= _stepCompleteCurrentTutorDirector) return;
    bool visible = _currentStepTutor > _indexActivateElevator;
    if (GameObject* elevator = _elevator.Get()) elevator->SetActive(visible);
    ShowArrow(_tutorialArrow, visible);
}

void ElevatorTutorDirector::CompleteGoldToHouseElevator() {
    if (_currentStepTutor < _stepCompleteCurrentTutorDirector) NextStep();
}

void ElevatorTutorDirector::ClickToMoveElevator() { ShowArrow(_tutorialArrow, false); }

}  // namespace slime
