/*
 * Puts the buying spot into its tutorial state and turns the purchase into a step.
 */
#include "game/tutor/creator_farm_tutorial_director.h"

#include "game/ground/creator_farm.h"

namespace slime {

void CreatorFarmTutorialDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    if (!IsTutorialOffer()) return;
    if (CreatorFarm* spot = _creatorFarm.Get()) spot->TutorialStep();
    ShowArrow(_tutorialArrow, true);
}

void CreatorFarmTutorialDirector::ClickBuyFarm() {
    // Past step 0 a purchase must not move the tutorial on.
    if (_currentStepTutor != 0) return;
    ShowArrow(_tutorialArrow, false);
    NextStep();
}

}  // namespace slime
