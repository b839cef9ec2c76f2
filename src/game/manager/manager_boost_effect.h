#pragma once
// The boost animation beside a seat: shown while the seat's manager's effect
// runs, with the animator trigger of the manager's grade (a grade without an
// entry shows nothing).

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/handle.h"
#include "game/save/save_records.h"

namespace slime {

struct EffectToTypeManager {
    TypeContainerManager _typeContainerManager = TypeContainerManager::Junior;
    std::string _nameTriggerEventToAnimator;
    Color _color = Color::White();  // the glow's tint for this grade
};

class ManagerBoostEffect : public Component {
public:
    Ref<Animator> _animatorEffect;
    Ref<GameObject> _objectAnimation;
    // The same grades for every seat: shared, not copied into each.
    std::shared_ptr<const std::vector<EffectToTypeManager>> _effectToTypeManagers;
    Ref<SpriteRenderer> _glow;  // tinted per grade

    void ActivateEffect(TypeContainerManager grade);
    void DeactivateEffect();
    bool IsShown() const;
};

}  // namespace slime
