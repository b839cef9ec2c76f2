#pragma once
// The barrier places itself only once the tutorial has passed this step, so a
// new game's first spot is not crossed by a wall it cannot pay for.

#include <cstdint>

#include "game/tutor/abstract_tutor.h"

namespace slime {

class GroundBarrierTutorDirector : public AbstractTutor {
public:
    int32_t _stepTutorStrtUpdatePosition = 0;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_stepTutorStrtUpdatePosition", _stepTutorStrtUpdatePosition);
    }

    bool IsStartUpdatePosition() const { return _stepTutorStrtUpdatePosition < _currentStepTutor; }
};

}  // namespace slime
