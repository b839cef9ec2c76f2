/*
 * Keeps the sign's number in step with the saved elevator level and leads a tap, by way of the
 * press animation, to the upgrade screen.
 */
#include "game/elevator/elevator_level.h"

#include <string>

#include "game/camera/animation_button_controller.h"
#include "game/camera/detect_ui_element.h"
#include "game/save/save_director.h"
#include "game/ui/upgrade/ui_upgrade.h"

namespace slime {

void ElevatorLevel::OnCreate() {
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] { UpdateLevelText(); });
    UpdateLevelText();
}

void ElevatorLevel::UpdateLevelText() {
    if (auto* label = _textCountLevel.Get())
        label->text = std::to_string(_saveDirector->GetSaveDate().elevatorSaveDate.levelElevator);
}

void ElevatorLevel::OnPointerUpAsButton() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    // The callback may run after this component has gone, so it holds a Ref and checks it instead
    // of capturing this.
    Ref<ElevatorLevel> self = Handle<ElevatorLevel>();
    AnimationButtonController::AnimationButton(gameObject(), [self] {
        if (auto* level = self.Get()) level->OpenElevatorUpgrade();
    });
}

void ElevatorLevel::OpenElevatorUpgrade() { _uiUpgrade->OpenUpgrade(TypeUpgrade::Elevator); }

}  // namespace slime
