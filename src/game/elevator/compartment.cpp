/*
 * Keeps a floor's farm number and mirrors it on the label, if set.
 */
#include "game/elevator/compartment.h"

#include <string>

namespace slime {

void Compartment::SetIndexFarm(int index) {
    _indexFarm = index;
    if (auto* label = _textIndexFarm.Get()) label->text = std::to_string(index);
}

}  // namespace slime
