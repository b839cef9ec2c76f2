#pragma once
// A farm worker. Its routine (MoveCharacter) makes one trip after another
// for as long as the worker lives; each trip is:
//   wait for permission: a manager assigned to the farm, or one tap, which
//     buys exactly one trip (a tap during a trip is dropped when the next
//     trip begins);
//   walk to the portal, strike there (a progress bar fills), walk back to the
//   paddock, drop the haul (the bar fills again); only the end of the drop
//   raises the farm's stock, by the record's workerCapacity.
// Walks last _timeMoveToPoint divided by the walking factor; the strike
// _timeAttackCharacterPortal divided by the mining factor; the drop
// _timeAttackCharacterPaddock. Both factors are 1 until a manager effect
// changes them; the farm's upgraded walking and mining speeds shorten the
// walks and the strike further (upgrade_speed.h), read at the start of each
// trip. Each phase runs frame by frame and takes whole frames, at least one.
// A phase's routine is resumed only when its speed may have changed and in
// its last frame; the frames between are worked out from the same per-frame
// sums when the engine settles the scene (a tap, the drawing, the state).

#include <array>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/editor_fields.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/farm/upgrade_speed.h"
#include "game/save/save_records.h"

namespace slime {

class FarmAnimationSlimeToPaddock;
class FarmCharacterAttackSlime;
class FarmCharacterController;
class FarmCharacterParticleController;
class FarmSelectType;
class GameObject;

class FarmCharacter : public Component {
public:
    static inline const AnimatorParameter StartAttack = "StartAttack";
    static inline const AnimatorParameter StartRun = "StartRun";

    // Set when the worker's template is built; all on the worker's own tree.
    Ref<Animator> _animator;
    Ref<SpriteRenderer> _spriteRenderer;  // the figure, mirrored to face where it walks
    float _timeMoveToPoint = 0.9f;        // above 0
    float _rotationYLeft = 0;
    float _rotationYRight = 180;
    float _timeCheckManager = 0.45f;
    float _timeAttackCharacterPortal = 4;
    float _timeAttackCharacterPaddock = 1;
    Ref<FarmCharacterParticleController> _farmCharacterParticleController;
    Ref<FarmCharacterAttackSlime> _farmCharacterAttackSlime;  // the flying slimes
    Ref<GameObject> _bgProgress;
    Ref<GameObject> _fillingIndicator;  // its x scale is the progress
    float _progressWidth = 0.6f;        // of the fill at full scale, for growing it from the left

    // The values read from the worker's data (engine/editor_fields.h).
    template <class V>
    void EditorFields(V& v) {
        v("_timeMoveToPoint", _timeMoveToPoint, kSeconds);
        v("_rotationYLeft", _rotationYLeft);
        v("_rotationYRight", _rotationYRight);
        v("_timeCheckManager", _timeCheckManager, kSecondsOrZero);
        v("_timeAttackCharacterPortal", _timeAttackCharacterPortal, kSecondsOrZero);
        v("_timeAttackCharacterPaddock", _timeAttackCharacterPaddock, kSecondsOrZero);
    }

    // Set by the worker controller at creation.
    void SetIndexFarm(int indexFarm) { _indexFarm = indexFarm; }
    void SetFarmSelectType(Ref<FarmSelectType> farmSelectType) { _farmSelectType = farmSelectType; }
    void SetFarmCharacterController(FarmCharacterController& controller);
    void SetFarmAnimationSlimeToPaddock(Ref<FarmAnimationSlimeToPaddock> paddock) { _farmAnimationSlimeToPaddock = paddock; }
    // `standOffset` moves this worker's drop point aside, so that idle workers stand apart.
    void SetPoints(GameObject& pointFarm, GameObject& pointElevation, Vec3 standOffset = {});

    void StartMove();
    // The running manager effects' factors for a farm's workers: walking
    // (the main factor, else the plus one) and mining; 1 while none runs.
    struct ManagerFactors {
        float move = 1, mining = 1;
        bool SameAs(const ManagerFactors& o) const;
    };
    static ManagerFactors ReadManagerFactors(int indexFarm);
    // Re-reads the manager factors (and tells the worker controller, whose
    // next pass then reaches this worker whatever the factors are).
    void ChangeManagerEffect();
    // What the worker controller passes on when the manager effects change,
    // from the worker's start on.
    void HearManagerFactors(const ManagerFactors& factors) {
        if (_hearsManagerEffects) SetManagerFactors(factors);
    }

    int GetIndexFarm() const { return _indexFarm; }
    bool IsManualControl() const { return _isManualControl; }
    // Standing at the paddock until a manager or a tap lets it go.
    bool IsWaiting() const { return _isWaiting; }
    float GetMoveSpeedCharacter() const { return _moveSpeedCharacter; }
    float GetMiningSpeedBoostCharacter() const { return _miningSpeedBoostCharacter; }

protected:
    void OnStart() override;
    void OnPointerDown() override;

private:
    Routine MoveCharacter();
    void BeginWalk(Vec3 target);
    void BeginFill(float duration);
    void EndPhase() { _phase.kind = Phase::Kind::None; }
    // A walk or a bar filling up, summed frame by frame: `timer` holds the
    // steps up to `frame`; one more step of `step` follows in each frame the
    // worker's routine has its turn in, until `timer` reaches `length`.
    // `endFrame` and `endTimer`: where the steps sum to the length (or to
    // the most frames looked ahead), as the latest step found. One cache
    // line, what a wake reads first.
    struct alignas(64) Phase {
        enum class Kind { None, Walk, Fill } kind = Kind::None;
        float timer = 0, step = 0, length = 0;
        uint64_t frame = 0;
        uint64_t endFrame = 0;
        float endTimer = 0;
        Vec3 start, target;
    };
    static_assert(sizeof(Phase) == 64);
    struct PhaseEnd;
    // From `from`, `adds` more steps of `step` take the sum to `to`, the
    // first sum not below `length` (or the sum after the most steps looked at).
    struct LookAhead {
        float from = 0, step = 0, length = 0, to = 0;
        uint16_t adds = 0;
        bool known = false;
    };
    struct PhaseStep;
    PhaseStep StepPhase(float step);
    // The sums are worked out once for each start, step and length: every
    // trip walks and fills with the same few again.
    const LookAhead& LookAheadFrom(float from, float step, float length);
    // The steps of the frames up to `frame`, then the walker or the bar placed.
    void CatchUpPhase(uint64_t frame);
    void Settle();
    void ShowProgress();
    void HideProgress();
    void SetProgress(float progress);
    void TurnTo(float yaw);
    void SetAnimation(AnimatorParameter name, bool value);
    void StopWorkLook();
    Vec3 PointPosition(const Ref<GameObject>& point) const;
    // The engine's frame time, read through each frame of a phase.
    const float& FrameTime() const;
    // A walk's step in this frame; a change of it ends the walk's wait.
    float WalkStep() const;
    const std::string& SlimeSprite() const;

    void AttackToPortal(float timeAttack, const std::string& spriteSlime);
    void AttackToPaddock(float timeAttack, const std::string& spriteSlime);
    void ShowPaddockSlimes();
    void ReadUpgradeSpeeds();
    void SetManagerFactors(const ManagerFactors& factors);

    // The controller, the points and the art table of this worker's farm.
    Ref<FarmCharacterController> _farmCharacterController;
    Ref<GameObject> _pointFarm;
    Ref<GameObject> _pointElevation;
    Ref<FarmSelectType> _farmSelectType;
    Ref<FarmAnimationSlimeToPaddock> _farmAnimationSlimeToPaddock;  // may be empty
    Vec3 _standOffset;
    bool _isManualControl = false;
    bool _isWaiting = false;
    float _moveSpeedCharacter = 1;
    float _miningSpeedBoostCharacter = 1;
    // How much the farm's upgraded walking and mining speeds shorten the walks and the strike.
    std::optional<UpgradeSpeedSwitches> _upgradeSpeeds;
    float _walkingSpeedUpgrade = 1;
    float _miningSpeedUpgrade = 1;
    int _indexFarm = 0;
    RoutineId _work;
    Phase _phase;
    // The latest ones, the oldest replaced first: a trip's walks, its strike
    // and its drop, in the cache line after the phase's.
    std::array<LookAhead, 3> _lookAheads;
    uint8_t _nextLookAhead = 0;
    bool _hearsManagerEffects = false;
    Subscription _settle;
};

}  // namespace slime
