#pragma once
// A farm's steps: the worker's first delivery (its arrow over the worker),
// then the level sign that opens the upgrade panel (its own arrow). The
// farm's later controls are object lists.

#include <cstdint>
#include <vector>

#include "game/tutor/abstract_tutor.h"
#include "game/tutor/activate_objects_to_step_tutor.h"

namespace slime {

class FarmTutorialDirector : public AbstractTutor {
public:
    std::vector<ActivateObjectsToStepTutor> _activateObjects;
    void ControlledObjects(std::vector<GameObject*>& out) const override { CollectStepObjects(_activateObjects, out); }
    int32_t _stepTutorEnableArrow = 2;
    int32_t _stepTutorEnableArrowUpgrade = 3;
    Ref<TutorialArrow> _tutorialArrowUpgrade;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_stepTutorEnableArrow", _stepTutorEnableArrow);
        v("_stepTutorEnableArrowUpgrade", _stepTutorEnableArrowUpgrade);
    }

    void CharacterCompleteMoveToPaddockTutor();
    void ClickToCharacterTutor();
    void ClickToLevel();

protected:
    void ChangeStepTutor() override;

private:
    bool AtWorkerStep() const;
};

}  // namespace slime
