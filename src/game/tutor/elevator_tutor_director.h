#pragma once
// The elevator's step: the car appears, under an arrow, after
// _indexActivateElevator, and its first delivery to the house moves on.

#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "game/tutor/abstract_tutor.h"
#include "game/tutor/activate_objects_to_step_tutor.h"

namespace slime {

class ElevatorTutorDirector : public AbstractTutor {
public:
    int32_t _indexActivateElevator = 1;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_indexActivateElevator", _indexActivateElevator);
    }
    Ref<GameObject> _elevator;
    std::vector<ActivateObjectsToStepTutor> _activateObjects;
    void ControlledObjects(std::vector<GameObject*>& out) const override {
        CollectStepObjects(_activateObjects, out);
        if (GameObject* car = _elevator.Get()) out.push_back(car);
    }

    void CompleteGoldToHouseElevator();
    void ClickToMoveElevator();

protected:
    void ChangeStepTutor() override;
};

}  // namespace slime
