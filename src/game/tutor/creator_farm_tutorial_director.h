#pragma once
// The buying spot's step: until _stepTutorialEnable the spot offers its farm
// for gold only, at the tutorial's price, under an arrow; buying it with gold
// at step 0 starts the tutorial.

#include <cstdint>

#include "game/tutor/abstract_tutor.h"

namespace slime {

class CreatorFarm;

class CreatorFarmTutorialDirector : public AbstractTutor {
public:
    int32_t _stepTutorialEnable = 1;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_stepTutorialEnable", _stepTutorialEnable);
    }
    Ref<CreatorFarm> _creatorFarm;

    bool IsTutorialOffer() const { return _currentStepTutor < _stepTutorialEnable; }
    void ClickBuyFarm();

protected:
    void ChangeStepTutor() override;
};

}  // namespace slime
