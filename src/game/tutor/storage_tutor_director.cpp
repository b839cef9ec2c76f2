/*
 * Applies the tutorial step to the storage's transporters and turns a finished load into progress.
 * Step changes and the arrival of the transporter list both lead to CheckCharacterStorage, so
 * visibility is right whichever comes first.
 */
#include "game/tutor/storage_tutor_director.h"

#include "engine/game_object.h"
#include "game/storage/storage_character.h"

namespace slime {

void StorageTutorDirector::ChangeStepTutor() {
    AbstractTutor::ChangeStepTutor();
    ApplyStepObjects(_activateObjects, _currentStepTutor);
    // Null means that no new list is offered and the kept one is to be used.
    if (_currentStepTutor <= _stepCompleteCurrentTutorDirector) CheckCharacterStorage(nullptr);
}

void StorageTutorDirector::CheckCharacterStorage(const std::vector<Ref<StorageCharacter>>* list) {
    // 1.
    if (_currentStepTutor > _stepCompleteCurrentTutorDirector) return;
    // 2.
    if (!_storageCharacters) {
        // A step change can come before the first list; there is nothing to switch yet.
        if (!list) return;
        _storageCharacters = *list;
    }
    // 3.
    bool visible = _currentStepTutor > _indexActivateStorageCharacter;
    // With the default index of 2 the transporters are hidden up to step 2 and appear at step 3.
    for (const Ref<StorageCharacter>& character : *_storageCharacters)
        if (StorageCharacter* c = character.Get()) c->gameObject().SetActive(visible);
    ShowArrow(_tutorialArrow, visible);
}

void StorageTutorDirector::ControlledObjects(std::vector<GameObject*>& out) const {
    CollectStepObjects(_activateObjects, out);
    if (_storageCharacters)
        for (const Ref<StorageCharacter>& character : *_storageCharacters)
            if (StorageCharacter* c = character.Get()) out.push_back(&c->gameObject());
}

void StorageTutorDirector::CompleteMoveCharacterToStorage() {
    if (_currentStepTutor <= _stepCompleteCurrentTutorDirector) NextStep();
}

void StorageTutorDirector::ClickToCharacterStorageMove() {
    if (_currentStepTutor <= _stepCompleteCurrentTutorDirector) ShowArrow(_tutorialArrow, false);
}

}  // namespace slime
