#pragma once
// The workers of one farm. CalculateCharacter brings their number up to the
// farm record's countFarmCharacter: one creation routine adds the missing
// workers one at a time, the first at once and each further one 2.5 seconds
// after the previous, re-reading the record's count before each, so the farm
// never holds more workers than its record asks for. Workers are never
// removed.
//
// The controller is also the workers' way to the rest of the farm: the
// manager seat's permission, the stock, the tutorial.

#include <vector>

#include "engine/component.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace slime {

class Farm;
class FarmAnimationSlimeToPaddock;
class FarmCharacter;
class FarmManager;
class FarmSelectType;
class GameObject;
struct FarmSaveData;

class FarmCharacterController : public Component {
public:
    static constexpr float kTimeCreateCharacter = 2.5f;

    // Set when the farm's template is built.
    Template _farmCharacter;  // the worker
    FarmSelectType* _farmSelectType = nullptr;
    FarmAnimationSlimeToPaddock* _farmAnimationSlimeToPaddock = nullptr;  // on this farm; may be empty
    // The two points are children of this object, like the workers: a walk moves local positions.
    GameObject* _pointFarm = nullptr;       // the strike point at the portal
    GameObject* _pointElevation = nullptr;  // the drop point at the paddock, where workers appear
    // Idle workers stand side by side from the drop point towards the portal,
    // so that each can be told apart and tapped.
    Vec3 _standStep{0.25f, 0, 0};
    int _standSlots = 5;

    template <class V>
    void EditorFields(V& v) {
        v("_standStep", _standStep);
        v("_standSlots", _standSlots, kAtLeastOne);
    }
    Ref<FarmManager> _farmManager;  // the farm's manager seat

    void SetFarmNew(Farm& farm) { _farm = &farm; }
    // The farm's record in the live tree, or null once it has gone.
    const FarmSaveData* GetFarmSaveData() const;
    void CalculateCharacter(int countCharacter);

    bool IsMoveCharacterToFarmManager() const;
    void AnimationManager();
    void UpdateCountFarmToCharacter();
    void CharacterCompleteMoveToPaddockTutor();
    void ClickToCharacterTutor();

    // Lets every worker of this farm work as if a manager were assigned (benchmarks, tools).
    void SetManagerPermissionForced(bool forced) { _managerPermissionForced = forced; }
    const std::vector<FarmCharacter*>& GetFarmCharacters() const { return _farmCharacters; }

private:
    Routine ICalculateCharacter();
    int RecordCountCharacter() const;
    bool IsManagerAssigned() const;

    std::vector<FarmCharacter*> _farmCharacters;  // children of this object: they die with it
    Farm* _farm = nullptr;                        // on this object's farm, which owns this controller's object
    RoutineId _creation;
    bool _managerPermissionForced = false;
};

}  // namespace slime
