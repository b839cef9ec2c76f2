#pragma once
// One floor of the elevator shaft: the car's stop at a farm, showing the
// farm's number (counted from 1). CompartmentLast is the bottom end piece
// below the last stop; it shows no number.

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/handle.h"

namespace slime {

class Compartment : public Component {
public:
    Ref<TextLabel> _textIndexFarm;

    void SetIndexFarm(int index);
    int indexFarm() const { return _indexFarm; }

private:
    int _indexFarm = 0;
};

class CompartmentLast : public Compartment {};

}  // namespace slime
