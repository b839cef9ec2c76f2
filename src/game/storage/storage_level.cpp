/*
 * Writes the saved storage level into the sign's label and passes a release on the sign, by way of
 * the press animation, to the upgrade panel.
 */
#include "game/storage/storage_level.h"

#include <string>

#include "game/camera/animation_button_controller.h"
#include "game/camera/detect_ui_element.h"
#include "game/save/save_director.h"
#include "game/ui/upgrade/ui_upgrade.h"

namespace slime {

void StorageLevel::OnCreate() {
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] { UpdateLevelText(); });
    UpdateLevelText();
}

void StorageLevel::UpdateLevelText() {
    if (auto* label = _textLevel.Get()) label->text = std::to_string(_saveDirector->GetSaveDate().storage.levelStorage);
}

void StorageLevel::OnPointerUpAsButton() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    // The callback may run after the sign is gone, so it holds a handle rather than `this`; a null
    // Get() then opens nothing.
    Ref<StorageLevel> self = Handle<StorageLevel>();
    AnimationButtonController::AnimationButton(gameObject(), [self] {
        if (auto* level = self.Get()) level->OpenStorageUpgrade();
    });
}

void StorageLevel::OpenStorageUpgrade() { _uiUpgrade->OpenUpgrade(TypeUpgrade::Storage); }

}  // namespace slime
