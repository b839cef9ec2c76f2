#pragma once
// The coin-boost and bonus buttons stay out of the way until the tutorial is through.

#include "game/tutor/step_objects_tutor.h"

namespace slime {

class UIButtonBoostTutorialDirector final : public StepObjectsTutor {};

}  // namespace slime
