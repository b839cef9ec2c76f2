/*
 * Shows or hides a seat's boost animation, choosing the trigger and the glow's colour by grade.
 */
#include "game/manager/manager_boost_effect.h"

#include "engine/game_object.h"

namespace slime {

void ManagerBoostEffect::ActivateEffect(TypeContainerManager grade) {
    if (!_effectToTypeManagers) return;
    for (const EffectToTypeManager& entry : *_effectToTypeManagers) {
        // The first entry for the grade is used and later ones are ignored; without one the object
        // is left as it was.
        if (entry._typeContainerManager != grade) continue;
        if (auto* animator = _animatorEffect.Get()) animator->SetTrigger(entry._nameTriggerEventToAnimator);
        if (auto* glow = _glow.Get()) glow->color = entry._color;
        if (auto* object = _objectAnimation.Get()) object->SetActive(true);
        return;
    }
}

void ManagerBoostEffect::DeactivateEffect() {
    if (auto* object = _objectAnimation.Get()) object->SetActive(false);
}

bool ManagerBoostEffect::IsShown() const {
    auto* object = _objectAnimation.Get();
    return object && object->activeSelf();
}

}  // namespace slime
