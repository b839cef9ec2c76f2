#pragma once
// The storage's step: the transporters appear, under an arrow, after
// _indexActivateStorageCharacter, and the first load added to the storage
// moves on. The transporters are kept from the storage controller's first call.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/tutor/abstract_tutor.h"
#include "game/tutor/activate_objects_to_step_tutor.h"

namespace slime {

class StorageCharacter;

class StorageTutorDirector : public AbstractTutor {
public:
    int32_t _indexActivateStorageCharacter = 2;

    template <class V>
    void EditorFields(V& v) {
        AbstractTutor::EditorFields(v);
        v("_indexActivateStorageCharacter", _indexActivateStorageCharacter);
    }
    std::vector<ActivateObjectsToStepTutor> _activateObjects;
    void ControlledObjects(std::vector<GameObject*>& out) const override;

    void CheckCharacterStorage(const std::vector<Ref<StorageCharacter>>* list);
    void CompleteMoveCharacterToStorage();
    void ClickToCharacterStorageMove();

protected:
    void ChangeStepTutor() override;

private:
    std::optional<std::vector<Ref<StorageCharacter>>> _storageCharacters;
};

}  // namespace slime
