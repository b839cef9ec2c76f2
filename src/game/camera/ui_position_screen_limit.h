#pragma once
// Two markers on the control layer, at the left and the right edge of the
// screen, for whatever needs to know where the screen ends in the world.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class GameObject;

class UIPositionScreenLimit : public Component {
public:
    void SetPoints(GameObject& left, GameObject& right);
    GameObject* GetUIPointLeft() const { return _pointLeft.Get(); }
    GameObject* GetUIPointRight() const { return _pointRight.Get(); }

private:
    Ref<GameObject> _pointLeft;
    Ref<GameObject> _pointRight;
};

}  // namespace slime
