#pragma once
// The colour of a price in the world: white when the player holds it, else a
// red that reads on the dark signs and the bright buttons alike.

#include "engine/math.h"

namespace slime {

inline Color PriceColour(bool affordable) { return affordable ? Color::White() : Color::Rgb(255, 80, 70); }

}  // namespace slime
