#pragma once
// Offline income is offered only once the tutorial has passed this component's step.

#include "game/tutor/abstract_tutor.h"

namespace slime {

class UIPassiveFarmTutorDirector : public AbstractTutor {
public:
    bool IsCompleteTutor() const { return _stepCompleteCurrentTutorDirector < _currentStepTutor; }
};

}  // namespace slime
