#pragma once
// The manager panel's step: an arrow on the hire button until
// _stepActivateArrow; a hire moves the tutorial on while it runs.

#include <cstdint>

#include "game/tutor/abstract_tutor.h"

namespace slime {

class UIManagerTutorialDirector : public AbstractTutor {
public:
    int32_t _stepActivateArrow = 8;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_stepActivateArrow", _stepActivateArrow);
    }

    void ClickToUpgrade();

protected:
    void ChangeStepTutor() override;
};

}  // namespace slime
