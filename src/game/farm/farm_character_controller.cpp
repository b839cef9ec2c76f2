#include "game/farm/farm_character_controller.h"

#include "game/tutor/farm_tutorial_director.h"

#include "engine/game_object.h"
#include "game/farm/farm.h"
#include "game/farm/farm_character.h"
#include "game/manager/farm_manager.h"
#include "game/manager/manager_director.h"
#include "game/save/save_records.h"

namespace slime {

void FarmCharacterController::SetFarmNew(Farm& farm) { _farm = farm.Handle<Farm>(); }

void FarmCharacterController::CalculateCharacter(int countCharacter) {
    if (static_cast<int>(_farmCharacters.size()) >= countCharacter) return;
    if (IsRoutineRunning(_creation)) return;
    _creation = StartRoutine(ICalculateCharacter());
}

Routine FarmCharacterController::ICalculateCharacter() {
    for (;;) {
        // 1. The record may have changed while this routine waited.
        int count = static_cast<int>(_farmCharacters.size());
        if (count >= RecordCountCharacter()) co_return;

        // 2. A new worker at its standing place beside the drop point.
        Vec3 stand = _standStep * float(_standSlots > 0 ? count % _standSlots : 0);
        GameObject* pointFarm = _pointFarm.Get();
        GameObject* pointElevation = _pointElevation.Get();
        Vec3 at = gameObject().TransformPoint((pointElevation ? pointElevation->localPosition : Vec3{}) + stand);
        GameObject& object = engine().Instantiate(_farmCharacter, &gameObject(), at);
        object.SetName("Worker " + std::to_string(count + 1));
        auto* character = object.GetComponent<FarmCharacter>();

        // 3. What it needs to know.
        character->SetFarmCharacterController(*this);
        character->SetFarmSelectType(_farmSelectType);
        character->SetFarmAnimationSlimeToPaddock(_farmAnimationSlimeToPaddock);
        if (pointFarm && pointElevation) character->SetPoints(*pointFarm, *pointElevation, stand);
        if (Farm* farm = _farm.Get()) {
            _indexFarmOfWorkers = farm->GetIndexFarmSaveData();
            character->SetIndexFarm(_indexFarmOfWorkers);
        }

        // 4. Off to work.
        character->StartMove();
        _farmCharacters.push_back(character->Handle<FarmCharacter>());

        // 5.
        co_await WaitSeconds(kTimeCreateCharacter);
    }
}

const FarmSaveData* FarmCharacterController::GetFarmSaveData() const {
    Farm* farm = _farm.Get();
    return farm ? farm->GetFarmSaveData() : nullptr;
}

int FarmCharacterController::RecordCountCharacter() const {
    const FarmSaveData* record = GetFarmSaveData();
    return record ? record->countFarmCharacter : 0;
}

bool FarmCharacterController::IsMoveCharacterToFarmManager() const {
    return _managerPermissionForced || IsManagerAssigned();
}

// The farm's manager seat answers: true while a hired manager is assigned to this farm.
bool FarmCharacterController::IsManagerAssigned() const {
    FarmManager* seat = _farmManager.Get();
    return seat && seat->IsMoveCharacterToFarmManager();
}

// The farm's manager reacts to a worker reaching the paddock.
void FarmCharacterController::AnimationManager() {
    if (FarmManager* seat = _farmManager.Get()) seat->AnimationManager();
}

void FarmCharacterController::UpdateCountFarmToCharacter() {
    if (Farm* farm = _farm.Get()) farm->UpdateCountFarmToCharacter();
}

void FarmCharacterController::ListenManagerEffects() {
    // The new worker read the factors of now, which may not be those last passed on.
    _factorsShared = false;
    if (_managerEffects) return;
    if (ManagerDirector* director = ManagerDirector::Instance.Get())
        _managerEffects = director->onChangeManagerEffect.Connect([this] { ChangeManagerEffect(); });
}

void FarmCharacterController::ChangeManagerEffect() {
    FarmCharacter::ManagerFactors factors = FarmCharacter::ReadManagerFactors(_indexFarmOfWorkers);
    if (_factorsShared && factors.SameAs(_factors)) return;
    _factors = factors;
    _factorsShared = true;
    for (const Ref<FarmCharacter>& each : _farmCharacters)
        if (FarmCharacter* character = each.Get()) character->HearManagerFactors(factors);
}

// The farm tutorial hears here of a worker's finished trip.
void FarmCharacterController::CharacterCompleteMoveToPaddockTutor() {
    if (FarmTutorialDirector* tutor = Tutor()) tutor->CharacterCompleteMoveToPaddockTutor();
}

// The farm tutorial hears here of a tap on a worker.
void FarmCharacterController::ClickToCharacterTutor() {
    if (FarmTutorialDirector* tutor = Tutor()) tutor->ClickToCharacterTutor();
}

FarmTutorialDirector* FarmCharacterController::Tutor() {
    if (FarmTutorialDirector* tutor = _tutor.Get()) return tutor;
    // Components are only ever added to an object: while their count stays
    // what it was at a search that found none, there is none (a mine built
    // without the tutorial would otherwise search at every delivery).
    const size_t components = gameObject().components().size();
    if (components == _componentsWithoutTutor) return nullptr;
    auto* tutor = gameObject().GetComponent<FarmTutorialDirector>();
    if (tutor) _tutor = tutor->Handle<FarmTutorialDirector>();
    _componentsWithoutTutor = tutor ? kNotSearched : components;
    return tutor;
}

}  // namespace slime
