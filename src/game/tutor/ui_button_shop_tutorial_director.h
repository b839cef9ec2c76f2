#pragma once
// The shop button stays out of the way until the tutorial is through.

#include "game/tutor/step_objects_tutor.h"

namespace slime {

class UIButtonShopTutorialDirector final : public StepObjectsTutor {};

}  // namespace slime
