#include "game/farm/farm_character.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/camera/detect_ui_element.h"
#include "game/farm/farm_animation_slime_to_paddock.h"
#include "game/farm/farm_character_attack_slime.h"
#include "game/farm/farm_character_controller.h"
#include "game/farm/farm_character_particle_controller.h"
#include "game/farm/farm_select_type.h"
#include "game/save/save_records.h"
#include "game/manager/manager_director.h"
#include "game/sound/game_sounds.h"

namespace slime {

namespace {
// The same float to the bit: a remembered sum is reused only for the very inputs it was made from.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

void FarmCharacter::SetFarmCharacterController(FarmCharacterController& controller) {
    _farmCharacterController = controller.Handle<FarmCharacterController>();
}

void FarmCharacter::SetPoints(GameObject& pointFarm, GameObject& pointElevation, Vec3 standOffset) {
    _pointFarm = pointFarm.Handle();
    _pointElevation = pointElevation.Handle();
    _standOffset = standOffset;
}

void FarmCharacter::StartMove() {
    if (!IsRoutineRunning(_work)) _work = StartRoutine(MoveCharacter());
}

// A phase cut short with its routine stops where its frames took it.
struct FarmCharacter::PhaseEnd {
    FarmCharacter& character;
    ~PhaseEnd() {
        if (character._phase.kind == Phase::Kind::None) return;
        character.Settle();
        character._phase.kind = Phase::Kind::None;
    }
};

// Takes one step in this frame and waits for the frame the phase ends in at
// this step; on waking, catches up on the frames it was not resumed in.
struct FarmCharacter::PhaseStep {
    FarmCharacter& character;
    WaitFrames wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { wait.await_suspend(h); }
    void await_resume() { character.CatchUpPhase(wait.scheduler->frame() - 1); }
};

Routine FarmCharacter::MoveCharacter() {
    // One trip after another in this one routine: a trip is not a routine of
    // its own, whose frame every trip would make afresh.
    for (;;) {
        // However the trip ends, cancelled mid-strike too (the worker disabled,
        // its shaft hidden), no bar, particles or strike pose are left on; a
        // phase cut short first stops where its frames took it.
        auto atRest = OnExit([this] { StopWorkLook(); });
        PhaseEnd phaseCut{*this};
        const float& frameTime = FrameTime();

        // 1. A tap that came during the last trip is dropped here.
        _isManualControl = false;
        SetAnimation(StartRun, false);

        // 2. Permission: a manager, or a tap. The controller is on this worker's
        // parent, so it cannot go while this routine runs: looked up once for the
        // wait, not at every poll.
        _isWaiting = true;
        const FarmCharacterController* permission = _farmCharacterController.Get();
        while (!(permission && permission->IsMoveCharacterToFarmManager()) && !_isManualControl)
            co_await WaitSeconds(_timeCheckManager);
        _isWaiting = false;

        // 3. Off to the portal, at the speeds the farm's record has now.
        ReadUpgradeSpeeds();
        SetAnimation(StartRun, true);
        TurnTo(_rotationYLeft);

        // 4.
        BeginWalk(PointPosition(_pointFarm));
        while (_phase.timer < _timeMoveToPoint)
            co_await StepPhase(WalkStep());
        EndPhase();

        // 5. Strike.
        SetAnimation(StartAttack, true);
        if (auto* particles = _farmCharacterParticleController.Get()) particles->AttackCharacter();
        float timeStrike = _timeAttackCharacterPortal / (_miningSpeedBoostCharacter * _miningSpeedUpgrade);
        AttackToPortal(timeStrike, SlimeSprite());
        if (engine().IsNearView(gameObject().Position().xy(), 0.5f)) GameSounds::Play(engine(), TypeSound::Strike);
        ShowProgress();

        // 6.
        BeginFill(timeStrike);
        while (_phase.timer < timeStrike) co_await StepPhase(frameTime);
        EndPhase();

        // 7. Back to the paddock.
        HideProgress();
        if (auto* particles = _farmCharacterParticleController.Get()) particles->StopAttackCharacter();
        SetAnimation(StartAttack, false);
        TurnTo(_rotationYRight);

        // 8.
        BeginWalk(PointPosition(_pointElevation) + _standOffset);
        while (_phase.timer < _timeMoveToPoint)
            co_await StepPhase(WalkStep());
        EndPhase();

        // 9. Drop the haul.
        if (auto* controller = _farmCharacterController.Get()) controller->AnimationManager();
        SetAnimation(StartAttack, true);
        AttackToPaddock(_timeAttackCharacterPaddock, SlimeSprite());
        ShowProgress();

        // 10.
        const float timeDrop = _timeAttackCharacterPaddock;
        BeginFill(timeDrop);
        while (_phase.timer < timeDrop) co_await StepPhase(frameTime);
        EndPhase();

        // 11. The stock rises only now.
        HideProgress();
        ShowPaddockSlimes();
        if (auto* controller = _farmCharacterController.Get()) {
            controller->UpdateCountFarmToCharacter();
            controller->CharacterCompleteMoveToPaddockTutor();
        }
        SetAnimation(StartAttack, false);
        atRest.Dismiss();  // ended at rest: nothing to take down
    }
}

void FarmCharacter::StopWorkLook() {
    if (gameObject().IsDestroyed()) return;  // going with its farm: nothing to tidy
    HideProgress();
    if (auto* particles = _farmCharacterParticleController.Get()) particles->StopAttackCharacter();
    SetAnimation(StartAttack, false);
}

void FarmCharacter::SetAnimation(AnimatorParameter name, bool value) {
    if (Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

// Where a point of the farm stands now, in the space the worker walks in; a
// point that has gone leaves the worker where it is.
Vec3 FarmCharacter::PointPosition(const Ref<GameObject>& point) const {
    const GameObject* object = point.Get();
    return object ? object->localPosition : gameObject().localPosition;
}

// The phases run inside the trip's own routine: a walk or a bar is not a
// routine of its own, whose frame every phase would make and every wake
// would read besides the trip's.
void FarmCharacter::BeginWalk(Vec3 target) {
    _phase = {.kind = Phase::Kind::Walk, .length = _timeMoveToPoint, .start = gameObject().localPosition, .target = target};
}

void FarmCharacter::BeginFill(float duration) {
    SetProgress(0);
    // The bar fills on the frame clock whatever the factors: the duration already holds them.
    _phase = {.kind = Phase::Kind::Fill, .length = duration, .start = {}, .target = {}};
}

FarmCharacter::PhaseStep FarmCharacter::StepPhase(float step) {
    _phase.frame = engine().scheduler().frame();
    _phase.step = step;
    _phase.timer += step;
    CatchUpPhase(_phase.frame);
    // The frame whose turn finds the sum at the length.
    const LookAhead& ahead = LookAheadFrom(_phase.timer, step, _phase.length);
    _phase.endFrame = _phase.frame + ahead.adds;
    _phase.endTimer = ahead.to;
    return PhaseStep{*this, WaitFrames(1 + ahead.adds)};
}

const FarmCharacter::LookAhead& FarmCharacter::LookAheadFrom(float from, float step, float length) {
    for (const LookAhead& known : _lookAheads)
        if (known.known && SameBits(known.from, from) && SameBits(known.step, step) && SameBits(known.length, length))
            return known;
    LookAhead& ahead = _lookAheads[_nextLookAhead];
    _nextLookAhead = uint8_t((_nextLookAhead + 1) % _lookAheads.size());
    ahead = {.from = from, .step = step, .length = length, .to = from, .adds = 0, .known = true};
    // A step too small to get there soon is looked at again after a while.
    constexpr uint64_t kMostAdds = (1 << 14) - 1;
    for (; ahead.to < length && ahead.adds < kMostAdds; ++ahead.adds) ahead.to += step;
    return ahead;
}

void FarmCharacter::CatchUpPhase(uint64_t frame) {
    if (_phase.kind == Phase::Kind::None) return;
    // The frames up to the end the step looked ahead to sum to what it found there.
    if (frame >= _phase.endFrame && _phase.frame < _phase.endFrame) {
        _phase.frame = _phase.endFrame;
        _phase.timer = _phase.endTimer;
    }
    for (; _phase.frame < frame && _phase.timer < _phase.length; ++_phase.frame) _phase.timer += _phase.step;
    float progress = std::clamp(_phase.timer / _phase.length, 0.f, 1.f);
    if (_phase.kind == Phase::Kind::Walk)
        gameObject().localPosition = Vec3::Lerp(_phase.start, _phase.target, progress);
    else
        SetProgress(progress);
}

void FarmCharacter::Settle() {
    if (_phase.kind != Phase::Kind::None) CatchUpPhase(engine().scheduler().LastFrameTurn(_work));
}

void FarmCharacter::ShowProgress() {
    // The bar keeps reading left to right: a turn mirrors the figure's sprite only, not its children.
    if (GameObject* back = _bgProgress.Get()) back->SetActive(true);
    SetProgress(0);
}

void FarmCharacter::HideProgress() {
    if (GameObject* back = _bgProgress.Get()) back->SetActive(false);
}

// Runs when a fill phase catches up (at its wakes and when the frame is
// settled), not every frame.
void FarmCharacter::SetProgress(float progress) {
    GameObject* fill = _fillingIndicator.Get();
    if (!fill) return;
    fill->localScale = {progress, 1, 1};
    // The fill is drawn about its centre; shifting it keeps its left edge in place.
    fill->localPosition.x = (progress - 1) * _progressWidth * 0.5f;
}

void FarmCharacter::TurnTo(float yaw) {
    gameObject().localEuler = {0, yaw, 0};
    if (SpriteRenderer* figure = _spriteRenderer.Get()) figure->flipX = std::abs(std::remainder(yaw, 360.f)) > 90.f;
}

const float& FarmCharacter::FrameTime() const { return engine().clock().deltaTime; }

float FarmCharacter::WalkStep() const { return FrameTime() * _moveSpeedCharacter * _walkingSpeedUpgrade; }

const std::string& FarmCharacter::SlimeSprite() const {
    static const std::string none;
    const FarmSelectType* selectType = _farmSelectType.Get();
    return selectType ? selectType->GetSpriteSlime() : none;
}

void FarmCharacter::OnPointerDown() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    _isManualControl = true;
    if (auto* controller = _farmCharacterController.Get()) controller->ClickToCharacterTutor();
}

void FarmCharacter::OnStart() {
    // The worker controller passes the manager effects' changes on from now.
    _hearsManagerEffects = true;
    ChangeManagerEffect();
    _settle = engine().onSettle.Connect([this] { Settle(); });
}

void FarmCharacter::ReadUpgradeSpeeds() {
    if (!_upgradeSpeeds) _upgradeSpeeds = UpgradeSpeedSwitches::Load(engine());
    const FarmCharacterController* controller = _farmCharacterController.Get();
    const FarmSaveData* record = controller ? controller->GetFarmSaveData() : nullptr;
    _walkingSpeedUpgrade = record ? WalkingSpeedRatio(*_upgradeSpeeds, record->speedMoveCharacter) : 1;
    _miningSpeedUpgrade = record ? MiningSpeedRatio(*_upgradeSpeeds, record->miningSpeed) : 1;
}

FarmCharacter::ManagerFactors FarmCharacter::ReadManagerFactors(int indexFarm) {
    ManagerFactors factors;
    ManagerDirector* director = ManagerDirector::Instance.Get();
    if (!director) return factors;
    factors.move = director->GetFactorEffectManagerFarm(TypeContainerManagerEffect::FarmSpeedMoveCharacter, indexFarm);
    factors.mining = director->GetFactorEffectManagerFarm(TypeContainerManagerEffect::FarmBootyCharacter, indexFarm);
    if (factors.move <= 1)
        factors.move = director->GetFactorEffectManagerFarmPlus(TypeContainerManagerEffect::FarmSpeedMoveCharacter, indexFarm);
    return factors;
}

void FarmCharacter::ChangeManagerEffect() {
    SetManagerFactors(ReadManagerFactors(_indexFarm));
    if (auto* controller = _farmCharacterController.Get()) controller->ListenManagerEffects();
}

bool FarmCharacter::ManagerFactors::SameAs(const ManagerFactors& o) const {
    return SameBits(move, o.move) && SameBits(mining, o.mining);
}

void FarmCharacter::SetManagerFactors(const ManagerFactors& factors) {
    _moveSpeedCharacter = factors.move;
    _miningSpeedBoostCharacter = factors.mining;
    // A walk under way takes its next step at the new speed; one whose step
    // stays as it was waits on.
    if (_phase.kind == Phase::Kind::Walk && _phase.step != WalkStep())
        engine().scheduler().EndFrameWait(_work);
}

// The slimes that fly from the portal into the bag, and from the bag into the paddock.
void FarmCharacter::AttackToPortal(float timeAttack, const std::string& spriteSlime) {
    if (auto* attack = _farmCharacterAttackSlime.Get()) attack->AttackToPortal(timeAttack, spriteSlime);
}
void FarmCharacter::AttackToPaddock(float timeAttack, const std::string& spriteSlime) {
    if (auto* attack = _farmCharacterAttackSlime.Get()) attack->AttackToPaddock(timeAttack, spriteSlime);
}

// The paddock's slimes fade in after a delivery.
void FarmCharacter::ShowPaddockSlimes() {
    if (auto* paddock = _farmAnimationSlimeToPaddock.Get()) paddock->EnableAnimation();
}

}  // namespace slime
