/*
 * Drives the elevator car as one endless routine whose working state lies in members, so a commit,
 * a manager effect or a tap can change a ride under way. RunCycles awaits IMoveElevator again and
 * again, and _indexMove carries the next stop from one run to the following one. Cargo goes from a
 * farm's stock into _countFarmElevator and, after the ride up, to the controller. SetPoints and
 * AddPoints can start the routine, so the controller and the record belong in place before them:
 * without a controller no stock is seen, and without a record the leg time is 0.
 */
#include "game/elevator/elevator.h"

#include "game/tutor/elevator_tutor_director.h"
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/elevator/elevator_controller.h"
#include "game/elevator/elevator_take.h"
#include "game/manager/manager_director.h"
#include "game/ui/income_feedback.h"

namespace slime {

namespace {
float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

const char* Elevator::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Waiting: return "waiting";
        case Phase::RidingDown: return "down";
        case Phase::Loading: return "loading";
        case Phase::RidingUp: return "up";
        case Phase::Unloading: return "unloading";
    }
    return "waiting";
}

void Elevator::SetElevatorController(ElevatorController& elevatorController) {
    _elevatorController = elevatorController.Handle<ElevatorController>();
}

void Elevator::SetFarmSaveData(const ElevatorSaveDate& elevatorSaveDate) {
    _elevatorSaveDate = elevatorSaveDate;
    // The upgraded loading speed shortens each loading (upgrade_speed.h).
    if (!_upgradeSpeeds) _upgradeSpeeds = UpgradeSpeedSwitches::Load(engine());
    _loadingSpeedUpgrade = ElevatorLoadingSpeedRatio(*_upgradeSpeeds, elevatorSaveDate.unloadingSpeedElevator);
    // A default of 4 at speed 2 gives a leg of 2 seconds.
    float time = elevatorSaveDate.defaultSpedMoveElevator / elevatorSaveDate.speedMoveElevator;
    // A record with a zero or broken speed must not stall the car forever.
    _timeMove = std::isfinite(time) && time > 0 ? time : 0;
}

void Elevator::SetPoints(const std::vector<Ref<GameObject>>& points) {
    _points = points;
    StartCycleOnce();
}

void Elevator::AddPoints(std::span<const Ref<GameObject>> points) {
    _points.insert(_points.end(), points.begin(), points.end());
    StartCycleOnce();
}

// Keeps at most one cycle running. The flag is set only if StartRoutine gave a live id, so a start
// that failed, or a call while the car is hidden, leaves the next call free to try again.
void Elevator::StartCycleOnce() {
    if (_cycleStarted || !gameObject().activeInHierarchy()) return;
    _cycle = StartRoutine(RunCycles());
    _cycleStarted = static_cast<bool>(_cycle);
}

// Reads the running effects afresh. The second kind of speed factor counts only when the first
// gives no gain. The cargo factor is cut to a whole number of at least 1, so 2.7 becomes 2, and
// its cap of a million keeps the cast within int32_t.
void Elevator::ChangeManagerEffect() {
    _moveSpeedElevator = ManagerFactor(TypeContainerManagerEffect::ElevatorSpeedMoveElevator);
    _loadingSpeedBoost = ManagerFactor(TypeContainerManagerEffect::ElevatorLoadingSpeedElevator);
    if (_moveSpeedElevator <= 1)
        _moveSpeedElevator = ManagerFactorPlus(TypeContainerManagerEffect::ElevatorSpeedMoveElevator);
    // "Load Expansion" widens the car while it runs, by the whole part of its factor.
    _cargoFactor = std::max(1, static_cast<int32_t>(std::min(ManagerFactor(TypeContainerManagerEffect::ElevatorCargoElevator), 1e6f)));
}

// Without a director the factor is 1, which leaves the times and loads it multiplies as they are.
float Elevator::ManagerFactor(TypeContainerManagerEffect kind) const {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    return director ? director->GetFactorEffectManager(kind) : 1.f;
}

float Elevator::ManagerFactorPlus(TypeContainerManagerEffect kind) const {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    return director ? director->GetFactorEffectManagerPlus(kind) : 1.f;
}

BigInteger Elevator::Load() const {
    return _cargoFactor == 1 ? _elevatorSaveDate.load : _elevatorSaveDate.load * BigInteger(_cargoFactor);
}

void Elevator::ShowTaken(const BigInteger& amount) {
    if (IncomeFeedback* feedback = IncomeFeedback::Of(engine()))
        feedback->ShowIncome(gameObject().Position().xy() + Vec2{0.75f, 0.3f}, amount, IncomeFeedback::Kind::Cargo);
}

void Elevator::UpdateText() {
    if (auto* label = _textCountElevatorCargo.Get()) label->text = MathVuruzIzad::ReturnProcessedNumber(_countFarmElevator);
}

void Elevator::OnStart() {
    SetPile(_fillingMinYScale, _fillingMinYPosition);
    if (ManagerDirector* director = ManagerDirector::Instance.Get())
        _managerEffects = director->onChangeManagerEffect.Connect([this] { ChangeManagerEffect(); });
    // The event tells only of later changes, so effects that are already running are picked up
    // here.
    ChangeManagerEffect();
}

// Looked up on the parent at each call; without a parent or a tutorial there, the two notices
// below do nothing.
ElevatorTutorDirector* Elevator::Tutor() const {
    GameObject* holder = gameObject().parent();
    return holder ? holder->GetComponent<ElevatorTutorDirector>() : nullptr;
}

void Elevator::TutorClickToMoveElevator() {
    if (ElevatorTutorDirector* tutor = Tutor()) tutor->ClickToMoveElevator();
}

void Elevator::TutorCompleteGoldToHouseElevator() {
    if (ElevatorTutorDirector* tutor = Tutor()) tutor->CompleteGoldToHouseElevator();
}

void Elevator::OnPointerDown() {
    TutorClickToMoveElevator();
    // IMoveElevator clears _isManualControl as it begins, so the flag is set after this call; the
    // other way round, a cycle that runs at once would wipe out the tap.
    StartCycleOnce();
    _isManualControl = true;
}

// Polled while the car waits, every _timeCheckManager seconds, so a manager who arrives later is
// noticed without a call.
bool Elevator::HasPermission() const {
    auto* controller = _elevatorController.Get();
    return (controller && controller->IsMoveCharacterToElevatorManager()) || _isManualControl;
}

// The car is moved through localPosition, so a stop's world position is first brought into the
// space of the car's parent.
Vec3 Elevator::LocalPositionOf(const GameObject& point) const {
    const GameObject* parent = gameObject().parent();
    return parent ? parent->InverseTransformPoint(point.Position()) : point.Position();
}

void Elevator::SetPile(float scaleY, float positionY) {
    if (auto* pile = _filling.Get()) {
        pile->localScale.y = scaleY;
        pile->localPosition.y = positionY;
    }
}

void Elevator::HideProgress() {
    // This also runs when the cycle is torn down together with the car, when its parts must not be
    // touched.
    if (gameObject().IsDestroyed()) return;
    if (auto* progress = _bgProgress.Get()) progress->SetActive(false);
}

void Elevator::SetProgress(float progress) {
    if (auto* fill = _fillingIndicator.Get()) fill->localScale = {progress, 1, 1};
}

Routine Elevator::RunCycles() {
    for (;;) co_await IMoveElevator();
}

Routine Elevator::IMoveElevator() {
    GameObject& car = gameObject();
    // Held by reference, so that each pass after a wait reads the time of the current frame.
    const float& frameTime = engine().clock().deltaTime;
    // However the cycle ends, cancelled mid-loading too, the loading bar is not left on.
    auto hideBar = OnExit([this] { HideProgress(); });

    _phase = Phase::Waiting;
    // A tap made during the previous leg is dropped here, which keeps one tap to one leg.
    _isManualControl = false;
    // Without a stop there is nowhere to go; a tap before the first farm is kept for later.
    while (_points.empty() || !HasPermission()) co_await WaitSeconds(_timeCheckManager);

    _phase = Phase::RidingDown;
    float timer = 0;
    Vec3 startLocalPosition = car.localPosition;
    // The timer runs faster with a manager's factor: a leg of 3 seconds at factor 2 takes 1.5. A
    // leg time of 0 skips the ride, and the car loads from where it stands.
    while (timer < _timeMove) {
        timer += frameTime * _moveSpeedElevator;
        // The stop is fetched anew on each pass, since AddPoints may move the vector's storage
        // during a wait.
        if (auto* stop = _points[_indexMove].Get())
            car.localPosition =
                startLocalPosition + (LocalPositionOf(*stop) - startLocalPosition) * Clamp01(timer / _timeMove);
        co_await NextFrame();
    }

    ElevatorController* controller = _elevatorController.Get();
    // No controller means an empty stock, so inside the branch below controller is set until the
    // first wait.
    BigInteger stock = controller ? controller->GetCountFarmElevatorToFarm(_indexMove) : BigInteger();
    static const AnimatorParameter kLoading = "Loading";
    if (auto* animator = _animatorElevatorOperator.Get()) animator->SetTrigger(kLoading);
    if (stock.Sign() > 0) {
        ElevatorTake take = DecideElevatorTake(Load(), _countFarmElevator, stock,
                                               _elevatorSaveDate.speedFillingElevator,
                                               _elevatorSaveDate.defaultTimeUnlockedFarmToElevator);
        if (take.immediate) {
            if (take.amount.Sign() > 0) {
                _countFarmElevator += take.amount;
                UpdateText();
                ShowTaken(take.amount);
                controller->CalculateDifferenceElevatorToFarm(_indexMove, take.amount);
            }
        } else {
            _phase = Phase::Loading;
            if (auto* progress = _bgProgress.Get()) progress->SetActive(true);
            SetProgress(0);
            // The cargo counts from the start of the loading, while its label changes only at the
            // end.
            _countFarmElevator += take.amount;
            ShowTaken(take.amount);
            GameObject* pile = _filling.Get();
            float localScaleY = pile ? pile->localScale.y : _fillingMinYScale;
            float localPositionY = pile ? pile->localPosition.y : _fillingMinYPosition;
            timer = 0;
            while (timer < take.timeFilling) {
                // Both factors are read on each pass, so a change speeds up a loading already
                // begun.
                timer += frameTime * _loadingSpeedBoost * _loadingSpeedUpgrade;
                SetProgress(Clamp01(timer / take.timeFilling));
                // With shareOfFree 0.5, s stops at 0.5 halfway through the time: on an empty car
                // the pile ends midway between its lowest and highest state while the bar runs on
                // to full.
                float s = std::clamp(timer / take.timeFilling, 0.f, take.shareOfFree);
                if (s > _lastFillingLoading) {
                    float k = Clamp01(s);
                    SetPile(Lerp(localScaleY, _fillingMaxYScale, k), Lerp(localPositionY, _fillingMaxYPosition, k));
                }
                co_await NextFrame();
            }
            _lastFillingLoading = take.shareOfFree;
            UpdateText();
            // The farm's stock falls only now, after the loading.
            if ((controller = _elevatorController.Get()))
                controller->CalculateDifferenceElevatorToFarm(_indexMove, take.amount);
        }
    }

    if (auto* progress = _bgProgress.Get()) progress->SetActive(false);
    _indexMove += 1;
    // Counted only now, so a farm added during this leg still gets its stop: with index 3 and a
    // fourth stop just added, 3 <= 3 ends the run and the next one rides there.
    int stops = stopCount();
    // A full car skips the remaining stops by jumping past the last index.
    if (_countFarmElevator >= Load()) _indexMove = stops;
    if (_indexMove <= stops - 1) co_return;

    _phase = Phase::RidingUp;
    // The length of the ride up in seconds at factor 1: five stops at factor 2 take 2.5. It is at
    // least 1, so the division below is sound and each round trip waits for some frames.
    int indexMove = _timeMove * static_cast<float>(_indexMove) == 0 ? 1 : _indexMove;
    // Reset before the ride, so a cycle cancelled on the way up begins again at the first stop.
    _indexMove = 0;
    timer = 0;
    startLocalPosition = car.localPosition;
    while (timer < static_cast<float>(indexMove)) {
        timer += frameTime * _moveSpeedElevator;
        if (auto* park = _startPositionElevator.Get())
            car.localPosition = startLocalPosition + (LocalPositionOf(*park) - startLocalPosition) *
                                                         Clamp01(timer / static_cast<float>(indexMove));
        co_await NextFrame();
    }

    if ((controller = _elevatorController.Get())) controller->AnimatorManager();
    _phase = Phase::Unloading;
    timer = 0;
    GameObject* pile = _filling.Get();
    float localScaleY = pile ? pile->localScale.y : _fillingMinYScale;
    float localPositionY = pile ? pile->localPosition.y : _fillingMinYPosition;
    while (timer < _timeUnload) {
        // Unloading runs on plain frame time; the manager factors do not shorten it.
        timer += frameTime;
        float k = Clamp01(timer / _timeUnload);
        SetPile(Lerp(localScaleY, _fillingMinYScale, k), Lerp(localPositionY, _fillingMinYPosition, k));
        co_await NextFrame();
    }

    // The cargo is handed over only after the whole unloading, and before the count is cleared.
    if ((controller = _elevatorController.Get())) controller->UpdateAllCargoElevatorToFarm(_countFarmElevator);
    _countFarmElevator = 0;
    // The pile is empty again, so the next cycle's loadings draw it from the bottom.
    _lastFillingLoading = 0;
    UpdateText();
    TutorCompleteGoldToHouseElevator();
}

}  // namespace slime
