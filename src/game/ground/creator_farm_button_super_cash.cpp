/*
 * Replaces only the purchase; the inherited check for screen controls still runs first.
 */
#include "game/ground/creator_farm_button_super_cash.h"

#include "game/ground/creator_farm.h"

namespace slime {

void CreatorFarmButtonSuperCash::OnTap() {
    if (CreatorFarm* spot = creatorFarm()) spot->BuyFarmSuperCash();
}

}  // namespace slime
