#pragma once
// The workers of one farm. CalculateCharacter brings their number up to the
// farm record's countFarmCharacter: one creation routine adds the missing
// workers one at a time, the first at once and each further one 2.5 seconds
// after the previous, re-reading the record's count before each, so the farm
// never holds more workers than its record asks for. Workers are never
// removed.
//
// The controller is also the workers' way to the rest of the farm: the
// manager seat's permission, the stock, the tutorial, and the manager
// effects' factors (one reading per farm when the effects change, passed on
// to the workers only when this farm's factors are not those they hold).

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/farm/farm_character.h"

namespace slime {

class Farm;
class FarmAnimationSlimeToPaddock;
class FarmManager;
class FarmTutorialDirector;
class FarmSelectType;
class GameObject;
struct FarmSaveData;

class FarmCharacterController : public Component {
public:
    static constexpr float kTimeCreateCharacter = 2.5f;

    // Set when the farm's template is built.
    Template _farmCharacter;  // the worker
    Ref<FarmSelectType> _farmSelectType;
    Ref<FarmAnimationSlimeToPaddock> _farmAnimationSlimeToPaddock;  // on this farm; may be empty
    // The two points are children of this object, like the workers: a walk moves local positions.
    Ref<GameObject> _pointFarm;       // the strike point at the portal
    Ref<GameObject> _pointElevation;  // the drop point at the paddock, where workers appear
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

    void SetFarmNew(Farm& farm);
    // The farm's record in the live tree, or null once it has gone.
    const FarmSaveData* GetFarmSaveData() const;
    void CalculateCharacter(int countCharacter);

    bool IsMoveCharacterToFarmManager() const;
    void AnimationManager();
    void UpdateCountFarmToCharacter();
    void CharacterCompleteMoveToPaddockTutor();
    void ClickToCharacterTutor();
    // A worker has read the manager factors itself (at its start, or when
    // asked to): the next change of the effects is passed on to every
    // started worker whatever the factors are then. The first call starts
    // the controller listening.
    void ListenManagerEffects();

    // Lets every worker of this farm work as if a manager were assigned (benchmarks, tools).
    void SetManagerPermissionForced(bool forced) { _managerPermissionForced = forced; }
    // Children of this object, in order of making: they die with it.
    const std::vector<Ref<FarmCharacter>>& GetFarmCharacters() const { return _farmCharacters; }

private:
    Routine ICalculateCharacter();
    int RecordCountCharacter() const;
    bool IsManagerAssigned() const;
    FarmTutorialDirector* Tutor();
    // The workers' factors are this farm's: when another farm's manager
    // changes they stay as they are, and the workers are not disturbed.
    void ChangeManagerEffect();

    std::vector<Ref<FarmCharacter>> _farmCharacters;
    Ref<Farm> _farm;  // on this object
    Ref<FarmTutorialDirector> _tutor;  // on this object, found at its first use
    static constexpr size_t kNotSearched = SIZE_MAX;
    size_t _componentsWithoutTutor = kNotSearched;  // this object's components at a search that found none
    RoutineId _creation;
    int _indexFarmOfWorkers = 0;  // the farm index the workers were given
    Subscription _managerEffects;
    // The factors every started worker holds, while `_factorsShared`.
    FarmCharacter::ManagerFactors _factors;
    bool _factorsShared = false;
    bool _managerPermissionForced = false;
};

}  // namespace slime
