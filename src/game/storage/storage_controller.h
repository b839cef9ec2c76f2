#pragma once
// The owner of the storage transporters, and the one place where production
// becomes gold.
//
// At the start and after every commit a creation routine brings the number of
// transporters up to the record's `countTrolleys` (one every 0.2 s) and then
// hands every transporter the record's current settings. Creation routines
// queue: each waits for the one started before it, so two never run at once
// and no transporter beyond the count is made. A delivered cargo, times the
// coin boost, is added to the gold and committed, also when it is 0.

#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/editor_fields.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class AbstractManager;
class ElevatorController;
class SaveDirector;
class StorageCharacter;
class UIndicatorBoostCoinToSecond;

class StorageController : public Component {
public:
    Ref<AbstractManager> _managerSeat;  // the area's manager seat, set with the scene
    // Scene values.
    Template _storageCharacter;  // the transporter
    Ref<GameObject> _pointStorage;
    Ref<GameObject> _pointElevator;
    // Transporters stand side by side in lanes this far apart in y, so that each
    // can be told apart by a tap; after `_laneCount` lanes a new round begins.
    float _laneStep = 0.22f;
    int _laneCount = 4;
    // How far an odd lane's cargo count stands from an even lane's.
    float _cargoLaneShift = 0.75f;
    // Once every lane holds one, the next round of transporters stands this much
    // further in from both ends; after `_roundCount` rounds the places repeat.
    float _roundStep = 1.5f;
    int _roundCount = 2;

    template <class V>
    void EditorFields(V& v) {
        v("_laneStep", _laneStep);
        v("_laneCount", _laneCount, kAtLeastOne);
        v("_cargoLaneShift", _cargoLaneShift);
        v("_roundStep", _roundStep);
        v("_roundCount", _roundCount, kAtLeastOne);
    }

    // Credits a delivered cargo as gold and commits.
    void UpdateAllCount(const BigInteger& bigInteger);
    // True while a storage manager is assigned; read afresh from the save at every call.
    bool IsMoveCharacterToStorageManager() const;
    void AnimationManager();
    void AnimationElevatorController(bool isAnimation);
    const BigInteger& GetAllCountCargoToFarmElevator() const;
    void UpdateAllCountCargoToFarmElevator(const BigInteger& countLeft);
    void ClickToMoveTutor();
    void CompleteMoveCharacterToStorage();

    // The transporters in creation order.
    const std::vector<Ref<StorageCharacter>>& storageCharacters() const { return _storageCharacters; }

protected:
    void OnCreate() override;

private:
    void UpdateSaveDate();
    Routine DelayCreateCharacter(RoutineId previous);
    void CalculateCharacter();
    void ReportState(nlohmann::json& state) const;

    // The storage manager seat reacts to a transporter's arrival; the
    // storage's tutorial step, on this object, hears of transporters.
    float CoinBoostFactor() const;
    void StorageManagerArrived();
    void TutorCheckCharacterStorage();
    void TutorClickToCharacterStorageMove();
    void TutorCompleteMoveCharacterToStorage();

    Inject<SaveDirector> _saveDirector{this};
    Inject<ElevatorController> _elevatorController{this};
    Inject<UIndicatorBoostCoinToSecond> _uIndicatorBoostCoinToSecond{this};
    // Transporters are children of this object and are never removed.
    std::vector<Ref<StorageCharacter>> _storageCharacters;
    RoutineId _latestCreation;
};

}  // namespace slime
