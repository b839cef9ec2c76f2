#pragma once
// The upgrade panel's step: an arrow on the buy button once the panel has
// been opened in the tutorial; the first purchase moves on.

#include <cstdint>

#include "game/tutor/abstract_tutor.h"

namespace slime {

class UIUpgradeTutorialDirector : public AbstractTutor {
public:
    int32_t _stepTutorToActivateArrow = 4;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_stepTutorToActivateArrow", _stepTutorToActivateArrow);
    }

    void ClickToUpgrade();

protected:
    void ChangeStepTutor() override;
};

}  // namespace slime
