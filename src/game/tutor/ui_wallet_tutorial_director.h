#pragma once
// The wallet's parts that a new player meets only later in the tutorial.

#include "game/tutor/step_objects_tutor.h"

namespace slime {

class UIWalletTutorialDirector final : public StepObjectsTutor {};

}  // namespace slime
