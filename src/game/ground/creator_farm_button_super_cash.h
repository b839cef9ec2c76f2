#pragma once
// The super-cash button of a buying spot.

#include "game/ground/creator_farm_button.h"

namespace slime {

class CreatorFarmButtonSuperCash : public CreatorFarmButton {
protected:
    void OnTap() override;
};

}  // namespace slime
