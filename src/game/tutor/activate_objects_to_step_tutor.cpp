/*
 * Gathers the step objects that still exist, or switches them on and off by comparing steps.
 */
#include "game/tutor/activate_objects_to_step_tutor.h"

namespace slime {

void CollectStepObjects(const std::vector<ActivateObjectsToStepTutor>& list, std::vector<GameObject*>& out) {
    for (const ActivateObjectsToStepTutor& entry : list)
        for (const Ref<GameObject>& object : entry.GetGameObjects())
            if (GameObject* o = object.Get()) out.push_back(o);
}

void ApplyStepObjects(const std::vector<ActivateObjectsToStepTutor>& list, int32_t step, TypeStepObjects rule) {
    for (const ActivateObjectsToStepTutor& entry : list) {
        // Both comparisons are strict, so an entry at step 3 is hidden at step 3 under either
        // rule: ShowAfterStep shows it from 4, ShowUntilStep up to 2.
        bool visible = rule == TypeStepObjects::ShowAfterStep ? entry.GetStepTutor() < step : step < entry.GetStepTutor();
        for (const Ref<GameObject>& object : entry.GetGameObjects())
            if (GameObject* o = object.Get()) o->SetActive(visible);
    }
}

}  // namespace slime
