#pragma once
// Until _stepTutorInstanceCreatorFarm the ground offers the tutorial's farm
// on a tile of its own, whatever the barrier.

#include <cstdint>

#include "game/tutor/abstract_tutor.h"

namespace slime {

class BackGroundController;

class GroundTutorialController : public AbstractTutor {
public:
    int32_t _stepTutorInstanceCreatorFarm = 1;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_stepTutorInstanceCreatorFarm", _stepTutorInstanceCreatorFarm);
    }
    Ref<BackGroundController> _backGroundController;

protected:
    void ChangeStepTutor() override;
};

}  // namespace slime
