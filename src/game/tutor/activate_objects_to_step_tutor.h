#pragma once
// Scene objects tied to a tutorial step: by the usual rule they are shown once
// the tutorial has passed the step; the opposite rule shows them until it
// reaches it.

#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/handle.h"

namespace slime {

class ActivateObjectsToStepTutor {
public:
    int32_t _stepTutor = 0;
    std::vector<Ref<GameObject>> _gameObjects;

    int32_t GetStepTutor() const { return _stepTutor; }
    const std::vector<Ref<GameObject>>& GetGameObjects() const { return _gameObjects; }
};

enum class TypeStepObjects { ShowAfterStep, ShowUntilStep };

void CollectStepObjects(const std::vector<ActivateObjectsToStepTutor>& list, std::vector<GameObject*>& out);

void ApplyStepObjects(const std::vector<ActivateObjectsToStepTutor>& list, int32_t step,
                      TypeStepObjects rule = TypeStepObjects::ShowAfterStep);

}  // namespace slime
