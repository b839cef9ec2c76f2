/*
 * Turns a tap into a gold purchase, and reports it to the tutorial only if a farm was really
 * added. Subclasses replace OnTap and keep the check for screen controls in front of it.
 */
#include "game/ground/creator_farm_button.h"

#include "engine/engine.h"
#include "game/camera/detect_ui_element.h"
#include "game/ground/creator_farm.h"
#include "game/tutor/creator_farm_tutorial_director.h"

namespace slime {

void CreatorFarmButton::SetCreatorFarm(CreatorFarm& creatorFarm) { _creatorFarm = creatorFarm.Handle<CreatorFarm>(); }

void CreatorFarmButton::OnPointerUpAsButton() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    OnTap();
}

void CreatorFarmButton::OnTap() {
    CreatorFarm* spot = creatorFarm();
    if (!spot) return;
    // BuyFarmGold returns no result, so a larger farm count is the sign that it was not refused.
    size_t farms = spot->CountFarms();
    spot->BuyFarmGold();
    if (spot->CountFarms() > farms) NotifyTutorFarmBought();
}

void CreatorFarmButton::NotifyTutorFarmBought() {
    CreatorFarm* spot = creatorFarm();
    if (auto* tutor = spot ? spot->gameObject().GetComponent<CreatorFarmTutorialDirector>() : nullptr) tutor->ClickBuyFarm();
}

}  // namespace slime
