#pragma once
// A storage transporter: walks from the storage to the elevator house, loads
// for two seconds (over the loading factor), walks back and unloads, and the
// storage turns its cargo into gold. One trip per run of MoveCharacter; every
// run ends by starting the next, which first waits for permission: a storage
// manager, or a tap (one tap, one trip).
//
// Several transporters may stand at the house at once. Each bounds its cargo
// by what the house still holds at the moment it leaves, so the house count and
// every delivery stay at 0 or above. The cargo lives in memory only.

#include <vector>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/core/numbers/big_integer.h"
#include "game/save/save_records.h"

namespace slime {

class StorageController;
class StorageCharacterRainbow;

class StorageCharacter : public Component {
public:
    enum class Phase { Waiting, ToHouse, Loading, ToStorage, Unloading };

    // Scene values.
    Ref<TextLabel> _textCount;
    Ref<GameObject> _transformVisual;
    Vec3 _rotationToElevator{0, 180, 0}, _rotationToStorage{0, 180, 0};
    float _timeCheckManager = 0.45f;
    Ref<Animator> _animatorWorker;
    Ref<GameObject> _transformRaidown;  // the heap on the trolley
    float _fillingMaxYPosition = 0.2f, _fillingMinYPosition = 0.05f;
    float _fillingMaxYScale = 1, _fillingMinYScale = 0;
    Ref<StorageCharacterRainbow> _storageCharacterRainbow;
    Ref<GameObject> _bgProgress;
    Ref<GameObject> _fillingIndicator;  // x scale = loading progress

    // The values read from the transporter's data (engine/editor_fields.h).
    template <class V>
    void EditorFields(V& v) {
        v("_rotationToElevator", _rotationToElevator);
        v("_rotationToStorage", _rotationToStorage);
        v("_timeCheckManager", _timeCheckManager);
        v("_fillingMaxYPosition", _fillingMaxYPosition);
        v("_fillingMinYPosition", _fillingMinYPosition);
        v("_fillingMaxYScale", _fillingMaxYScale);
        v("_fillingMinYScale", _fillingMinYScale);
    }

    void CalculateStorageSetting(const Storage& storageSaveData);
    // Element 0: the point at the elevator house; element 1: the point at the storage.
    void SetPointsMove(const std::vector<Ref<GameObject>>& points);
    void SetStorageController(StorageController& storageController);
    // Stands this far in from both points (towards the other one), so a later
    // round of lanes has places of its own.
    void SetInset(float inset) { _inset = inset; }
    void StartMove();
    void ChangeManagerEffect();
    void UpdateText();

    const BigInteger& cargo() const { return _countCargoToElevator; }
    Phase phase() const { return _phase; }
    float timeMove() const { return _timeMove; }
    static const char* PhaseName(Phase phase);

protected:
    void OnStart() override;
    void OnPointerDown() override;
    void OnDisable() override;

private:
    Routine RunTrips();
    Routine MoveCharacter();
    void StartTripsOnce();
    bool HasPermission() const;
    void Turn(Vec3 euler);
    void SetMoving(bool moving);
    void SetHeap(float scaleY, float positionY);
    void SetProgress(float progress);
    void StopLoadingLook();
    float TargetLocalX(int indexMove) const;

    // The running manager effects; every factor is 1 while none runs.
    float ManagerFactor(TypeContainerManagerEffect kind) const;
    float ManagerFactorPlus(TypeContainerManagerEffect kind) const;
    // The cargo cap, times a running "Load Expansion" (a whole number).
    BigInteger CargoCap() const;

    Ref<StorageController> _storageController;
    std::vector<Ref<GameObject>> _pointsMove;
    int _indexMove = 0;
    float _inset = 0;
    float _timeMove = 0;
    BigInteger _trolleyCargo;
    BigInteger _speedLoading;
    BigInteger _countCargoToElevator;
    bool _isManualControl = false;
    float _speedMoveBoost = 1;
    float _loadingSpeedCharacter = 1;
    int32_t _cargoFactor = 1;
    Subscription _managerEffects;
    RoutineId _trips;
    bool _tripsStarted = false;  // cleared when the transporter is hidden, which ends its trip
    Phase _phase = Phase::Waiting;
};

}  // namespace slime
