#pragma once
// The little slimes that fly while a worker works, on the worker's own tree.
//
// While the worker strikes at the portal, AttackToPortal sends a handful of
// slimes (a count drawn from [_countSlimeMin, _countSlimeMax)) from points on
// the portal side into the worker's bag: the first one interval after the
// start, then one per interval, the interval being the strike time over the
// count. Each flies for 1.5 s, shrinking to nothing, and is then destroyed.
// While the worker drops its haul, AttackToPaddock does the reverse with a
// smaller count ([min / 2, max / 4)): slimes grow out of the bag and fly to
// the portal-side points in a quarter of the drop time.
//
// The points are children of the worker and turn with it: when it faces
// back toward the paddock, the portal side lies on the paddock side.
//
// A worker far off the view sends none: a strike or drop that begins far
// sends nothing at all, and one that began near sends only while near.
//
// Purely visual: nothing here touches an amount. A flying slime lives until
// its own tween ends, even after the worker's phase is over; slimes are
// children of the worker, so they never outlive it.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/sprite_name.h"

namespace slime {

class GameObject;

class FarmCharacterAttackSlime : public Component {
public:
    // Set when the worker's template is built; the points are on the worker's own tree.
    Template _farmSlimeToCharacter;                // one flying slime, with a FarmSlimeToCharacter
    std::vector<Ref<GameObject>> _positionStartSlime;  // around the portal side
    Ref<GameObject> _positionEndSlime;                 // at the bag
    int _countSlimeMax = 10;                       // exclusive
    int _countSlimeMin = 4;

    template <class V>
    void EditorFields(V& v) {
        v("_countSlimeMax", _countSlimeMax);
        v("_countSlimeMin", _countSlimeMin);
    }

    void AttackToPortal(float timeAttackCharacter, const std::string& spriteSlime);
    void AttackToPaddock(float timeAttackCharacter, const std::string& spriteSlime);

    // The slimes flying now (spawned by this component and not yet destroyed).
    size_t CountSlimesInFlight() const;
    // How many slimes the latest strike or drop drew (up to that many leave).
    int CountSlimeDrawn() const { return _countSlimeDrawn; }

private:
    Routine IAttackToPortal(float timeAttackCharacter, std::string spriteSlime);
    Routine IAttackToPaddock(float timeAttackCharacter, std::string spriteSlime);
    struct SpawnClock;
    struct QuietFrames;
    bool InView() const;
    void SendToBag(SpriteName spriteSlime);
    void SendFromBag(SpriteName spriteSlime, float timeMoveSlime);
    GameObject& CloneSlime(Vec3 worldPosition, SpriteName spriteSlime);
    const GameObject* RandomStartPoint();
    // A point of this worker's own (a child's local position) as it stands
    // now, turned with the worker.
    Vec3 Facing(Vec3 local) const;

    std::vector<Ref<GameObject>> _inFlight;  // spawned here; gone ones linger until a sweep
    int _countSlimeDrawn = 0;
};

}  // namespace slime
