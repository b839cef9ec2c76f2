/*
 * Runs a transporter's endless trips as one coroutine, while the save record, the manager effects
 * and taps feed it through member fields that it reads as it goes. CalculateStorageSetting,
 * SetPointsMove and SetStorageController fill those fields and belong before StartMove, which
 * launches RunTrips. MoveCharacter then waits for permission, walks to the house, sums up a load,
 * takes it from the house through the controller, walks back and hands it over. OnDisable clears
 * the started flag, so a later StartMove or tap can launch the trips again.
 */
#include "game/storage/storage_character.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/camera/detect_ui_element.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/manager/manager_director.h"
#include "game/storage/storage_character_rainbow.h"
#include "game/storage/storage_controller.h"

namespace slime {

namespace {
float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float kLoadingSeconds = 2;
// The loading sum's step: the frame of the 60 frames a second the game asks for.
constexpr float kLoadingStep = 1.f / 60;
// Frame times summed up drift by far less than this (seconds) from whole steps.
constexpr double kLoadingStepSlack = 1e-6;
// Unloading runs on plain frame time, so no manager effect shortens it.
constexpr float kUnloadingSeconds = 0.5f;
}  // namespace

const char* StorageCharacter::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Waiting: return "waiting";
        case Phase::ToHouse: return "to house";
        case Phase::Loading: return "loading";
        case Phase::ToStorage: return "to storage";
        case Phase::Unloading: return "unloading";
    }
    return "waiting";
}

// The walking time is the default speed over the present one: 6 over 4 gives 1.5 seconds. The
// walking loops read _timeMove each frame, so a new speed takes hold in the middle of a walk. A
// time of 0 skips those loops, and with them the division by it.
void StorageCharacter::CalculateStorageSetting(const Storage& storageSaveData) {
    float time = storageSaveData.defaultSpedMoveTrolley / storageSaveData.speedMoveTrolley;
    // A record with a zero or broken speed must not leave a transporter walking forever.
    _timeMove = std::isfinite(time) && time > 0 ? time : 0;
    _trolleyCargo = storageSaveData.trolleyCargo;
    _speedLoading = storageSaveData.speedLoading;
}

void StorageCharacter::SetPointsMove(const std::vector<Ref<GameObject>>& points) { _pointsMove = points; }

void StorageCharacter::SetStorageController(StorageController& storageController) {
    _storageController = storageController.Handle<StorageController>();
}

void StorageCharacter::StartMove() {
    // Turn adds to the present angle, so this prepares for the turn that opens a trip. With the
    // default half turns the picture goes from 0 to 180 here and back to 0 when MoveCharacter
    // turns it towards the house.
    Turn(_rotationToStorage);
    StartTripsOnce();
}

void StorageCharacter::StartTripsOnce() {
    // A second routine would drive the same position and cargo, so a started transporter is left
    // alone.
    if (_tripsStarted || !gameObject().activeInHierarchy()) return;
    _trips = StartRoutine(RunTrips());
    // If no routine was started the flag stays down, and the next tap tries again.
    _tripsStarted = static_cast<bool>(_trips);
}

// The speed factors scale the trip's timers step by step, so a change acts on the trip already
// under way. A walking factor of 1 or less gives way to the Plus factor. The cargo factor is held
// to 1,000,000 before the cast, to fit an int32_t, and to at least 1 after it: 2.7 counts as 2,
// and 0.5 as 1.
void StorageCharacter::ChangeManagerEffect() {
    _speedMoveBoost = ManagerFactor(TypeContainerManagerEffect::StorageSpeedMoveTrolley);
    _loadingSpeedCharacter = ManagerFactor(TypeContainerManagerEffect::StorageSpeedLoading);
    if (_speedMoveBoost <= 1) _speedMoveBoost = ManagerFactorPlus(TypeContainerManagerEffect::StorageSpeedMoveTrolley);
    // "Load Expansion" raises the cargo cap while it runs, by the whole part of its factor.
    _cargoFactor = std::max(1, static_cast<int32_t>(std::min(ManagerFactor(TypeContainerManagerEffect::StorageTrolleysCargo), 1e6f)));
}

void StorageCharacter::OnStart() {
    if (ManagerDirector* director = ManagerDirector::Instance.Get())
        _managerEffects = director->onChangeManagerEffect.Connect([this] { ChangeManagerEffect(); });
    // The event reports later changes; effects already running are picked up here.
    ChangeManagerEffect();
}

float StorageCharacter::ManagerFactor(TypeContainerManagerEffect kind) const {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    return director ? director->GetFactorEffectManager(kind) : 1.f;
}

float StorageCharacter::ManagerFactorPlus(TypeContainerManagerEffect kind) const {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    return director ? director->GetFactorEffectManagerPlus(kind) : 1.f;
}

BigInteger StorageCharacter::CargoCap() const {
    return _cargoFactor == 1 ? _trolleyCargo : _trolleyCargo * BigInteger(_cargoFactor);
}

void StorageCharacter::UpdateText() {
    if (auto* label = _textCount.Get()) label->text = MathVuruzIzad::ReturnProcessedNumber(_countCargoToElevator);
}

void StorageCharacter::OnPointerDown() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    if (!_tripsStarted) {
        Turn(_rotationToStorage);
        StartTripsOnce();
    }
    // Set after the trips are started, because MoveCharacter clears it as a trip begins and an
    // earlier tap could be lost. For the same reason a tap in the middle of a trip does not queue
    // another one.
    _isManualControl = true;
    if (auto* controller = _storageController.Get()) controller->ClickToMoveTutor();
}

void StorageCharacter::OnDisable() {
    // The trip routine has just been cancelled with the object.
    _tripsStarted = false;
    _phase = Phase::Waiting;
}

bool StorageCharacter::HasPermission() const {
    auto* controller = _storageController.Get();
    return (controller && controller->IsMoveCharacterToStorageManager()) || _isManualControl;
}

void StorageCharacter::Turn(Vec3 euler) {
    GameObject* visual = _transformVisual.Get();
    if (!visual) return;
    Vec3 e = visual->localEuler + euler;
    // fmod keeps the sign of its input, so 360 is added before the second pass: -90 becomes 270,
    // and 540 becomes 180.
    auto wrap = [](float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); };
    visual->localEuler = {wrap(e.x), wrap(e.y), wrap(e.z)};
    // The sprite layer knows no turn about y; a half turn shows as a mirrored picture.
    if (auto* sprite = visual->GetComponent<SpriteRenderer>())
        sprite->flipX = std::cos(visual->localEuler.y * 3.14159265f / 180.f) < 0;
}

void StorageCharacter::SetMoving(bool moving) {
    static const AnimatorParameter kMove = "Move";
    if (auto* animator = _animatorWorker.Get()) animator->SetBool(kMove, moving);
}

void StorageCharacter::SetHeap(float scaleY, float positionY) {
    if (auto* heap = _transformRaidown.Get()) {
        heap->localScale.y = scaleY;
        heap->localPosition.y = positionY;
    }
}

void StorageCharacter::SetProgress(float progress) {
    if (auto* fill = _fillingIndicator.Get()) fill->localScale = {progress, 1, 1};
}

// The result is in the parent's space, because it is written to localPosition. A missing point
// gives the present x, so the transporter stays where it is during that walk.
float StorageCharacter::TargetLocalX(int indexMove) const {
    if (indexMove >= static_cast<int>(_pointsMove.size())) return gameObject().localPosition.x;
    const GameObject* point = _pointsMove[indexMove].Get();
    if (!point) return gameObject().localPosition.x;
    const GameObject* parent = gameObject().parent();
    auto local = [parent](const GameObject& p) {
        return parent ? parent->InverseTransformPoint(p.Position()).x : p.Position().x;
    };
    // The walk follows the point's world x whatever the parent's place.
    float x = local(*point);
    // The inset moves each target towards the other one: points at 0 and 5 with an inset of 0.5
    // give 0.5 and 4.5.
    if (_inset != 0 && _pointsMove.size() == 2)
        if (const GameObject* other = _pointsMove[1 - std::min(indexMove, 1)].Get())
            x += local(*other) < x ? -_inset : _inset;
    return x;
}

void StorageCharacter::StopLoadingLook() {
    // The exit guard in MoveCharacter can also run when the object is destroyed, and then there is
    // no look left to restore.
    if (gameObject().IsDestroyed()) return;
    if (auto* progress = _bgProgress.Get()) progress->SetActive(false);
    if (auto* stream = _storageCharacterRainbow.Get()) stream->StopAnimation();
}

Routine StorageCharacter::RunTrips() {
    // This loop cannot spin within one frame, even with a manager and a walking time of 0: the
    // unloading in MoveCharacter waits for at least one frame.
    for (;;) co_await MoveCharacter();
}

Routine StorageCharacter::MoveCharacter() {
    GameObject& self = gameObject();
    // A reference, so each pass of the loops below sees the current frame's time; a copy would
    // keep the value from the start of the trip.
    const float& frameTime = engine().clock().deltaTime;
    // However the trip ends, cancelled mid-loading too, the bar and the stream are not left on.
    auto stopLoadingLook = OnExit([this] { StopLoadingLook(); });

    _phase = Phase::Waiting;
    _isManualControl = false;
    Turn(_rotationToElevator);
    while (!HasPermission()) co_await WaitSeconds(_timeCheckManager);

    _phase = Phase::ToHouse;
    SetMoving(true);
    _indexMove = 0;
    float timer = 0;
    // The walk starts from wherever the transporter stands, so one stopped halfway and started
    // again does not jump.
    Vec3 startPosition = self.localPosition;
    while (timer < _timeMove) {
        // The boost speeds up the timer rather than changing the length: a 3 second walk at a
        // boost of 2 takes 1.5 seconds.
        timer += frameTime * _speedMoveBoost;
        // The last step usually passes _timeMove; the clamp makes it end exactly on the target.
        self.localPosition.x = Lerp(startPosition.x, TargetLocalX(_indexMove), Clamp01(timer / _timeMove));
        co_await NextFrame();
    }

    GameObject* heap = _transformRaidown.Get();
    float localScaleY = heap ? heap->localScale.y : _fillingMinYScale;
    float localPositionY = heap ? heap->localPosition.y : _fillingMinYPosition;
    SetMoving(false);
    StorageController* controller = _storageController.Get();
    if (controller) controller->AnimationElevatorController(true);
    // A copy taken on arrival. Other transporters may empty the house while this one loads, which
    // is why the amount is checked again on leaving.
    BigInteger countToCharacterToHouseElevator = controller ? controller->GetAllCountCargoToFarmElevator() : BigInteger();

    // Less cargo than one _speedLoading, say 30 against 50, divides to 0 and is taken at once,
    // with no loading phase.
    if ((countToCharacterToHouseElevator / _speedLoading).Sign() == 0) {
        _countCargoToElevator = countToCharacterToHouseElevator;
    } else {
        _phase = Phase::Loading;
        if (auto* progress = _bgProgress.Get()) progress->SetActive(true);
        SetProgress(0);
        if (auto* stream = _storageCharacterRainbow.Get()) stream->StartAnimation();
        BigInteger loadingToSecond;
        timer = 0;
        heap = _transformRaidown.Get();
        localScaleY = heap ? heap->localScale.y : _fillingMinYScale;
        localPositionY = heap ? heap->localPosition.y : _fillingMinYPosition;
        // The sum grows by the loading rate once for every step of 1/60 s of
        // game time, whatever the frame rate: a frame of 1/30 s takes two
        // steps, and at 120 frames a second every other frame takes one. The
        // loading ends after the step that passes its length, as it would at
        // 60 frames a second with a step each frame.
        double elapsed = 0;
        int64_t steps = 0;
        // At a loading factor of 1 this takes about 120 steps. Each adds _speedLoading times the
        // percent reached, which averages about 50, so after the division by 100 the load is about
        // 60 times _speedLoading before the caps.
        while (timer <= kLoadingSeconds) {
            elapsed += frameTime;
            // The length is tested here too, so a single frame of 5 seconds adds no steps beyond
            // the end of the loading. Comparing with whole multiples of the step keeps the
            // remainder of a frame for the next one.
            while (timer <= kLoadingSeconds && elapsed >= double(steps + 1) * kLoadingStep - kLoadingStepSlack) {
                ++steps;
                timer += kLoadingStep * _loadingSpeedCharacter;
                loadingToSecond += _speedLoading * BigInteger::FromFloat(timer / kLoadingSeconds * 100);
            }
            // What shows runs on smoothly between the steps.
            float shown = timer + float(elapsed - double(steps) * kLoadingStep) * _loadingSpeedCharacter;
            // This can end slightly above 1, hence the clamps below.
            float t = shown / kLoadingSeconds;
            SetProgress(Clamp01(t));
            if (auto* stream = _storageCharacterRainbow.Get()) {
                // Each half of the loading is stretched to a full 0 to 1: t = 0.25 gives 0.5 of
                // the first half, and t = 0.75 gives 0.5 of the second.
                if (2 * t < 1)
                    stream->SetNormalizeNormalAnimation(2 * t);
                else if (2 * t > 1)
                    stream->SetNormalizeMinAnimation(2 * t - 1);
            }
            // Fetched anew on each pass, since the heap may have gone while the routine was
            // suspended.
            if ((heap = _transformRaidown.Get())) {
                if (localScaleY != _fillingMaxYScale) heap->localScale.y = Lerp(localScaleY, _fillingMaxYScale, Clamp01(t));
                if (localPositionY != _fillingMaxYPosition)
                    heap->localPosition.y = Lerp(localPositionY, _fillingMaxYPosition, Clamp01(t));
            }
            co_await NextFrame();
        }
        // Read after the loading, so the cargo factor in force at its end decides the cap.
        BigInteger cargoCap = CargoCap();
        // The sum is in hundredths, so the cap is scaled up to match: with a cap of 50, a sum of
        // 5,100 gives 50 and one of 4,900 gives 49.
        if (loadingToSecond > cargoCap * 100)
            _countCargoToElevator = cargoCap;
        else
            _countCargoToElevator = loadingToSecond / 100;
        if (_countCargoToElevator > countToCharacterToHouseElevator) _countCargoToElevator = countToCharacterToHouseElevator;
        if (auto* stream = _storageCharacterRainbow.Get()) stream->StopAnimation();
    }

    if (auto* progress = _bgProgress.Get()) progress->SetActive(false);
    SetMoving(true);
    controller = _storageController.Get();
    if (controller) {
        controller->AnimationElevatorController(false);
        // Others may have left the house since this one arrived: take no more
        // than is still there, and never a negative amount.
        const BigInteger& stillThere = controller->GetAllCountCargoToFarmElevator();
        if (_countCargoToElevator > stillThere) _countCargoToElevator = stillThere;
        if (_countCargoToElevator.Sign() < 0) _countCargoToElevator = 0;
    } else {
        _countCargoToElevator = 0;
    }
    UpdateText();
    // No co_await stands between the bound above and this call, so no other trip can take cargo
    // from the house in between. A wait added here would break that.
    if (controller) controller->UpdateAllCountCargoToFarmElevator(_countCargoToElevator);

    _phase = Phase::ToStorage;
    timer = 0;
    startPosition = self.localPosition;
    _indexMove = 1;
    Turn(_rotationToStorage);
    while (timer < _timeMove) {
        timer += frameTime * _speedMoveBoost;
        self.localPosition.x = Lerp(startPosition.x, TargetLocalX(_indexMove), Clamp01(timer / _timeMove));
        co_await NextFrame();
    }

    _phase = Phase::Unloading;
    SetMoving(false);
    if ((controller = _storageController.Get())) controller->AnimationManager();
    heap = _transformRaidown.Get();
    // The heap sinks from its present look, not from the full one, because a load taken at once
    // never raised it.
    localScaleY = heap ? heap->localScale.y : _fillingMinYScale;
    localPositionY = heap ? heap->localPosition.y : _fillingMinYPosition;
    float time = 0;
    while (time < kUnloadingSeconds) {
        time += frameTime;
        float k = Clamp01(time / kUnloadingSeconds);
        SetHeap(Lerp(localScaleY, _fillingMinYScale, k), Lerp(localPositionY, _fillingMinYPosition, k));
        co_await NextFrame();
    }

    if ((controller = _storageController.Get())) {
        // The cargo is cleared only after this call, which receives the member itself; clearing it
        // first would deliver 0.
        controller->UpdateAllCount(_countCargoToElevator);
        controller->CompleteMoveCharacterToStorage();
    }
    _countCargoToElevator = 0;
    UpdateText();
}

}  // namespace slime
