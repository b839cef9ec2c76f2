#pragma once
// The elevator car.
//
// Its cycle routine IMoveElevator covers one leg: ride down to the next stop
// (one per farm, top to bottom) and load there; after the last stop, or as soon
// as the car is full, the same run rides back up to the house and unloads the
// cargo into the house count. Every run ends by starting the next, which first
// waits for permission: an elevator manager, or a tap (one tap, one leg; the
// ride up follows the last leg without another tap).
//
// The leg time comes from the elevator record and is re-read after every
// commit, so a speed upgrade acts at once, even on a leg under way. The ride up
// lasts one second per stop at factor 1, wherever the car turned back. The
// cargo lives in memory only.

#include <optional>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/core/numbers/big_integer.h"
#include "game/farm/upgrade_speed.h"
#include "game/save/save_records.h"

namespace slime {

class ElevatorTutorDirector;

class ElevatorController;

class Elevator : public Component {
public:
    enum class Phase { Waiting, RidingDown, Loading, RidingUp, Unloading };

    // Scene values.
    Ref<GameObject> _startPositionElevator;  // the parking stop at the house
    Ref<TextLabel> _textCountElevatorCargo;
    float _timeCheckManager = 0.45f;
    Ref<Animator> _animatorElevatorOperator;
    Ref<GameObject> _filling;  // the cargo pile on the car
    float _fillingMaxYPosition = -0.2f, _fillingMinYPosition = -0.4f;
    float _fillingMaxYScale = 1, _fillingMinYScale = 0;
    float _timeUnload = 2;
    Ref<GameObject> _bgProgress;
    Ref<GameObject> _fillingIndicator;  // x scale = loading progress

    // The values read from the car's data (engine/editor_fields.h).
    template <class V>
    void EditorFields(V& v) {
        v("_timeCheckManager", _timeCheckManager);
        v("_fillingMaxYPosition", _fillingMaxYPosition);
        v("_fillingMinYPosition", _fillingMinYPosition);
        v("_fillingMaxYScale", _fillingMaxYScale);
        v("_fillingMinYScale", _fillingMinYScale);
        v("_timeUnload", _timeUnload);
    }

    void SetElevatorController(ElevatorController& elevatorController);
    void SetFarmSaveData(const ElevatorSaveDate& elevatorSaveDate);
    // The stops, one per farm in farm order; the first call starts the cycle.
    void SetPoints(const std::vector<Ref<GameObject>>& points);
    // The same as SetPoints with the held stops followed by these.
    void AddPoints(std::span<const Ref<GameObject>> points);
    void ChangeManagerEffect();
    void UpdateText();
    // A pop-up over the car for what it just took on.
    void ShowTaken(const BigInteger& amount);

    const BigInteger& cargo() const { return _countFarmElevator; }
    int indexMove() const { return _indexMove; }
    int stopCount() const { return static_cast<int>(_points.size()); }
    float timeMove() const { return _timeMove; }
    Phase phase() const { return _phase; }
    static const char* PhaseName(Phase phase);

protected:
    void OnStart() override;
    // Hidden, the car loses its routine: it starts again at the next tap.
    void OnDisable() override { _cycleStarted = false; }
    void OnPointerDown() override;

private:
    Routine RunCycles();
    Routine IMoveElevator();
    void StartCycleOnce();
    bool HasPermission() const;
    Vec3 LocalPositionOf(const GameObject& point) const;
    void SetPile(float scaleY, float positionY);
    void SetProgress(float progress);
    void HideProgress();

    // The running manager effects; every factor is 1 while none runs.
    float ManagerFactor(TypeContainerManagerEffect kind) const;
    float ManagerFactorPlus(TypeContainerManagerEffect kind) const;
    // The car's load, times a running "Load Expansion" (a whole number).
    BigInteger Load() const;
    // The elevator's tutorial step, on the elevator's object, hears of taps and deliveries.
    void TutorClickToMoveElevator();
    void TutorCompleteGoldToHouseElevator();
    ElevatorTutorDirector* Tutor() const;

    Ref<ElevatorController> _elevatorController;
    ElevatorSaveDate _elevatorSaveDate;  // a copy, refreshed after every commit
    std::vector<Ref<GameObject>> _points;
    int _indexMove = 0;
    BigInteger _countFarmElevator;
    float _timeMove = 0;
    bool _isManualControl = false;
    float _moveSpeedElevator = 1;
    float _loadingSpeedBoost = 1;
    std::optional<UpgradeSpeedSwitches> _upgradeSpeeds;
    float _loadingSpeedUpgrade = 1;
    int32_t _cargoFactor = 1;
    Subscription _managerEffects;
    float _lastFillingLoading = 0;
    RoutineId _cycle;
    bool _cycleStarted = false;
    Phase _phase = Phase::Waiting;
};

}  // namespace slime
