/*
 * Creates the storage's transporters to match the save, and links them to the elevator house, the
 * gold and the tutorial. Creation and each save update start a routine that adds the transporters
 * still lacking and then gives all of them the current record. The transporters call back during
 * their trips: they ask about permission and the house count, report what they take, and deliver
 * through UpdateAllCount, which pays the gold.
 */
#include "game/storage/storage_controller.h"

#include "game/tutor/storage_tutor_director.h"
#include <cmath>
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "game/ads/u_indicator_boost_coin_to_second.h"
#include "game/elevator/elevator_controller.h"
#include "game/manager/abstract_manager.h"
#include "game/save/save_director.h"
#include "game/storage/storage_character.h"
#include "game/ui/income_feedback.h"
#include "game/sound/game_sounds.h"

namespace slime {

void StorageController::StorageManagerArrived() {
    if (AbstractManager* seat = _managerSeat.Get()) seat->AnimationManager();
}

float StorageController::CoinBoostFactor() const { return _uIndicatorBoostCoinToSecond->GetFactorCoinToSecond(); }

namespace {
constexpr float kCreateDelay = 0.2f;
}  // namespace

void StorageController::OnCreate() {
    _storageCharacters.clear();
    UpdateSaveDate();
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] { UpdateSaveDate(); });
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
}

// Each creation routine waits for the one before it. Two running side by side could both find 2
// transporters where 3 are wanted and make 4.
void StorageController::UpdateSaveDate() {
    RoutineId previous = _latestCreation;
    _latestCreation = StartRoutine(DelayCreateCharacter(previous));
}

Routine StorageController::DelayCreateCharacter(RoutineId previous) {
    if (IsRoutineRunning(previous))
        co_await WaitRoutine(previous);
    else
        co_await NextFrame();
    // A reference into the live save, so the loop sees a count raised while it waits. It only
    // adds: a lower count removes no transporter.
    const Storage& storage = _saveDirector->GetSaveDate().storage;
    while (static_cast<int>(_storageCharacters.size()) < storage.countTrolleys) {
        co_await WaitSeconds(kCreateDelay);
        CalculateCharacter();
    }
    // Runs even when none was added, which is how new speeds and cargo caps reach transporters
    // already walking.
    for (const Ref<StorageCharacter>& each : _storageCharacters)
        if (StorageCharacter* character = each.Get()) character->CalculateStorageSetting(storage);
}

// The index picks a lane first and then a round. With 3 lanes and 2 rounds, index 4 gets lane 1
// and round 1, while index 6 is back at the place of index 0.
void StorageController::CalculateCharacter() {
    GameObject* point = _pointStorage.Get();
    Vec3 at = point ? point->Position() : gameObject().Position();
    int index = static_cast<int>(_storageCharacters.size());
    int lanes = std::max(1, _laneCount);
    at.y += _laneStep * static_cast<float>(index % lanes);
    float inset = _roundStep * static_cast<float>((index / lanes) % std::max(1, _roundCount));
    at.x -= inset;  // made at the storage's point, in from it
    GameObject& object = engine().Instantiate(_storageCharacter, &gameObject(), at);
    object.SetName("Transporter " + std::to_string(index + 1));
    // Neighbouring lanes carry their counts on opposite sides, so the counts of
    // transporters side by side never cover each other.
    if (GameObject* cargo = object.Find("Cargo"); cargo && index % 2 == 1) cargo->localPosition.x += _cargoLaneShift;
    auto* character = object.GetComponent<StorageCharacter>();
    // The prefab may come without the component; one is added then, with its default values.
    if (!character) character = &object.AddComponent<StorageCharacter>();
    character->SetPointsMove({_pointElevator, _pointStorage});
    character->SetInset(inset);
    character->CalculateStorageSetting(_saveDirector->GetSaveDate().storage);
    character->SetStorageController(*this);
    // The trip uses the points, the times and the controller, so it starts after all of them are
    // set.
    character->StartMove();
    _storageCharacters.push_back(character->Handle<StorageCharacter>());
    // Called after the list has grown, so the tutorial finds the new transporter in it.
    TutorCheckCharacterStorage();
}

// A cargo of 40 at a boost of 2.9 pays 80 gold. A boost that is not finite, or is too large for
// the cast to int32_t, counts as 1.
void StorageController::UpdateAllCount(const BigInteger& bigInteger) {
    float boost = CoinBoostFactor();
    // The boost counts in whole steps: 1.5 acts as 1, 2.9 as 2.
    int32_t factor = std::isfinite(boost) && std::abs(boost) < 2e9f ? static_cast<int32_t>(boost) : 1;
    SaveData& save = _saveDirector->GetSaveDate();
    BigInteger earned = bigInteger * factor;
    save.allGold = save.allGold + earned;
    _saveDirector->ChangeUpdateSaveData();
    // The gold is already added by now; without the feedback object just the display and the sound
    // are left out.
    if (IncomeFeedback* feedback = IncomeFeedback::Of(engine())) {
        GameObject* point = _pointStorage.Get();
        Vec2 at = (point ? point->Position().xy() : gameObject().Position().xy()) + Vec2{0.3f, 0.9f};
        feedback->ShowIncome(at, earned, IncomeFeedback::Kind::Gold);
        // An empty delivery still shows its 0, but sends no coins and plays the delivery sound
        // instead of the coin.
        if (earned.Sign() > 0) feedback->FlyCoins(at, 4);
        GameSounds::Play(engine(), earned.Sign() > 0 ? TypeSound::Coin : TypeSound::Delivery);
    }
}

// One selected manager is enough. The save is read on each call, so a waiting transporter notices
// a new selection at its next check.
bool StorageController::IsMoveCharacterToStorageManager() const {
    for (const Manager& manager : _saveDirector->GetSaveDate().managerStorage.managers)
        if (manager.isSelectManager) return true;
    return false;
}

void StorageController::AnimationManager() { StorageManagerArrived(); }

void StorageController::AnimationElevatorController(bool isAnimation) {
    _elevatorController->AnimationHouseElevator(isAnimation);
}

const BigInteger& StorageController::GetAllCountCargoToFarmElevator() const {
    return _elevatorController->GetAllCountCargoToFarmElevator();
}

void StorageController::UpdateAllCountCargoToFarmElevator(const BigInteger& countLeft) {
    _elevatorController->UpdateAllCountCargoToFarmElevator(countLeft);
}

void StorageController::TutorCheckCharacterStorage() {
    // The tutorial component is optional, and without it these calls do nothing. It receives a
    // pointer to the controller's own list, not a copy.
    if (auto* tutor = gameObject().GetComponent<StorageTutorDirector>()) tutor->CheckCharacterStorage(&_storageCharacters);
}

void StorageController::TutorClickToCharacterStorageMove() {
    if (auto* tutor = gameObject().GetComponent<StorageTutorDirector>()) tutor->ClickToCharacterStorageMove();
}

void StorageController::TutorCompleteMoveCharacterToStorage() {
    if (auto* tutor = gameObject().GetComponent<StorageTutorDirector>()) tutor->CompleteMoveCharacterToStorage();
}

void StorageController::ClickToMoveTutor() { TutorClickToCharacterStorageMove(); }
void StorageController::CompleteMoveCharacterToStorage() { TutorCompleteMoveCharacterToStorage(); }

// Transporters that no longer exist are skipped, so the report can be shorter than the list. The
// cargo goes out as text, which keeps amounts too large for a JSON number exact.
void StorageController::ReportState(nlohmann::json& state) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Ref<StorageCharacter>& each : _storageCharacters)
        if (const StorageCharacter* character = each.Get())
            list.push_back({{"cargo", character->cargo().ToString()},
                        {"phase", StorageCharacter::PhaseName(character->phase())}});
    state["transporters"] = std::move(list);
}

}  // namespace slime
