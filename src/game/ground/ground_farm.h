#pragma once
// Marks a ground tile that the ground controller added for a farm or a buying
// spot; the fixed tiles of the column do not carry it.

#include "engine/component.h"

namespace slime {

class GroundFarm : public Component {};

}  // namespace slime
