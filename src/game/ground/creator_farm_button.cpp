#include "game/ground/creator_farm_button.h"

#include "engine/engine.h"
#include "game/camera/detect_ui_element.h"
#include "game/ground/creator_farm.h"

namespace slime {

void CreatorFarmButton::SetCreatorFarm(CreatorFarm& creatorFarm) { _creatorFarm = creatorFarm.Handle<CreatorFarm>(); }

void CreatorFarmButton::OnPointerUpAsButton() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    OnTap();
}

void CreatorFarmButton::OnTap() {
    CreatorFarm* spot = creatorFarm();
    if (!spot) return;
    spot->BuyFarmGold();
    NotifyTutorFarmBought();
}

void CreatorFarmButton::NotifyTutorFarmBought() {
    // The spot's tutorial step hears of the purchase here once the tutorial is in the game.
}

}  // namespace slime
